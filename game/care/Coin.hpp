#pragma once
#include "engine/audio/AudioClip.hpp"
#include "engine/core/Component.hpp"
#include "engine/tween/Tween.hpp"

namespace game {

// A pickup along the walk that the dog runs over: a coin, a food or a water for the house
// stock (types as CoinReward's). It spins while on screen.
class Coin : public eng::Clonable<Coin> {
public:
    int type = 0; // 0 coin, 1 food, 2 water
    float spinDegreesPerSecond = 120;
    eng::Ref<eng::Object> Effect;
    eng::AudioClipPtr clip;

    void onTriggerEnter(eng::Collider& other) override;
    void onBecameVisible() override;
    void onBecameInvisible() override;

private:
    eng::TweenHandle spin_;
};

} // namespace game
