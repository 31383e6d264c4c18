/*
 * Turns a touch on a treat into a stat gain and a saved flag. The collider is traced to its dog,
 * Consume applies the gain for the treat's type, then clears the flag and hands the effect and
 * sound to CoinReward. The spin is separate and runs only while the treat is visible.
 */
#include "game/care/SpecilFood.hpp"

#include "engine/core/World.hpp"
#include "engine/physics/Collider.hpp"
#include "game/care/CoinReward.hpp"
#include "game/dog/PlayerInfo.hpp"
#include "game/frame/ScreenRequests.hpp"

namespace game {

namespace {
constexpr float kFull = 100;
constexpr float kGain = 10;

// The collider may sit on a child of the dog, so the search climbs the parents; null when none has
// a PlayerInfo.
PlayerInfo* dogOf(eng::Object* o) {
    for (; o; o = o->parent())
        if (auto* info = o->getComponent<PlayerInfo>()) return info;
    return nullptr;
}
} // namespace

void SpecilFood::onTriggerEnter(eng::Collider& other) { Consume(dogOf(&other.object())); }

void SpecilFood::Consume(PlayerInfo* dog) {
    if (!object().activeInHierarchy()) return;
    if (dog) {
        using Type = CoinReward::RewardType;
        switch (static_cast<Type>(curentType)) {
        case Type::Energy:
            // A full stat returns before the flag is cleared, so the treat stays for later.
            if (dog->GetEnergy() >= kFull) return;
            dog->SetEnergy(kGain);
            StatPrompted.raise(ScreenRequests::kEnergyStat, static_cast<int>(kGain));
            break;
        case Type::Agility:
            if (dog->GetAgility() >= kFull) return;
            dog->SetAgility(kGain);
            StatPrompted.raise(ScreenRequests::kAgilityStat, static_cast<int>(kGain));
            break;
        case Type::Power:
            if (dog->GetPower() >= kFull) return;
            dog->SetPower(kGain);
            StatPrompted.raise(ScreenRequests::kPowerStat, static_cast<int>(kGain));
            break;
        default: break;
        }
    }
    SetIsUnLock(false);
    CoinReward::Collected(object(), Effect, EfectClip);
}

void SpecilFood::SaveData(const std::string& name, bool value) {
    world().prefs().setInt(kKeyPrefix + name, value ? 1 : 0);
}

// A name never saved reads 0, so that treat is unavailable.
bool SpecilFood::getSaveData(const std::string& name) { return world().prefs().getInt(kKeyPrefix + name, 0) == 1; }

void SpecilFood::onBecameVisible() {
    // The check keeps a second spin from stacking on a running one; at 90 degrees per second a
    // turn takes 360 / 90 = 4 seconds.
    if (!eng::tween::isTweening(object()))
        spin_ = eng::tween::rotateBy(object(), {0, 360, 0}, 360 / spinDegreesPerSecond,
                                     {.ease = eng::Ease::Linear, .loop = eng::TweenLoop::Restart});
}

void SpecilFood::onBecameInvisible() { spin_.kill(); }

} // namespace game
