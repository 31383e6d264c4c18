#pragma once
#include "engine/audio/AudioClip.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Event.hpp"
#include "engine/tween/Tween.hpp"

namespace game {

// A room pickup: offered by CoinRewardManager, collected by a tap. It pays by its type and
// spins while it is on screen.
class CoinReward : public eng::Clonable<CoinReward> {
public:
    enum class RewardType : int { Coin = 0, Eat = 1, Water = 2, Energy = 3, Power = 4, Agility = 5 };

    // A coin was picked up (room or walk); the walk's panel shows "+n" while it is on show.
    static inline eng::Event<int> CoinPickedUp;

    RewardType curentType = RewardType::Coin;
    float spinDegreesPerSecond = 120; // the spin shown while visible
    eng::Ref<eng::Object> Effect;     // the collect effect's template, from the pool
    eng::AudioClipPtr EfectClip;

    void Click();

    void onBecameVisible() override;
    void onBecameInvisible() override;

    // What a pickup of this type pays; Energy, Power and Agility pay nothing in the room.
    static void Pay(int type);
    // The collect sound and effect, then the pickup goes.
    static void Collected(eng::Object& pickup, const eng::Ref<eng::Object>& effect, const eng::AudioClipPtr& clip);

private:
    eng::TweenHandle spin_;
};

} // namespace game
