#pragma once
#include <string>

#include "engine/audio/AudioClip.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Event.hpp"
#include "engine/tween/Tween.hpp"

namespace game {

class PlayerInfo;

// A treat along the walk: the dog running into it gains 10 Energy, Power or Agility (none
// while that stat is 100 or more, and the treat stays). Used up, it stays gone until the
// daily refill; its state is saved under its object's name.
class SpecilFood : public eng::Clonable<SpecilFood> {
public:
    // Keys of the treats' flags begin with this, so no treat name can overwrite another save.
    static constexpr const char* kKeyPrefix = "SpecilFood.";
    // A stat went up: the prompt tag (1 Energy, 4 Agility, 5 Power) and the gain.
    static inline eng::Event<int, int> StatPrompted;

    int curentType = 3; // 3 Energy, 4 Power, 5 Agility
    float spinDegreesPerSecond = 90;
    eng::Ref<eng::Object> Effect;
    eng::AudioClipPtr EfectClip;

    void onTriggerEnter(eng::Collider& other) override;
    void onBecameVisible() override;
    void onBecameInvisible() override;

    // `dog` is the walking dog, or none: the treat is used up either way.
    void Consume(PlayerInfo* dog);

    void SetIsUnLock(bool available) { SaveData(object().name(), available); }
    bool IsUnLock() { return getSaveData(object().name()); }
    void SaveData(const std::string& name, bool value);
    bool getSaveData(const std::string& name);

private:
    eng::TweenHandle spin_;
};

} // namespace game
