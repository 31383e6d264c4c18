/*
 * Pays a pickup into the save by its type, then plays the collect sound and effect and hides it.
 * Pay and Collected are static and keep no state, so the walk's coins call them too, while Click
 * adds the room's own check before them.
 */
#include "game/care/CoinReward.hpp"

#include "game/frame/AudioManager.hpp"
#include "game/frame/GameSaveManager.hpp"
#include "game/frame/ObjectPoolManager.hpp"

namespace game {

namespace {
constexpr float kEffectLift = 0.5f;
} // namespace

void CoinReward::Pay(int type) {
    GameSaveManager* save = Singleton<GameSaveManager>::Instance();
    // Without a save nothing is credited and no coin event is raised, yet the caller still goes on
    // to hide the pickup.
    if (!save) return;
    switch (static_cast<RewardType>(type)) {
    case RewardType::Water: save->AddCurrentWater(1); break;
    case RewardType::Eat: save->AddCurrentEat(1); break;
    case RewardType::Coin:
        // Only coins are announced; food and water go straight to the stock.
        CoinPickedUp.raise(1);
        save->AddCurrentCoin(1);
        break;
    default: break;
    }
}

void CoinReward::Collected(eng::Object& pickup, const eng::Ref<eng::Object>& effect, const eng::AudioClipPtr& clip) {
    if (clip) AudioManager::PlaySound(clip);
    const eng::Transform& t = pickup.transform();
    if (effect) ObjectPoolManager::Spawn(effect.get(), t.position() + eng::Vec3{0, kEffectLift, 0}, t.rotation());
    // Hiding is what makes a pickup count as collected: Click and Coin's trigger both test for an
    // active object before they pay.
    pickup.setActive(false);
}

void CoinReward::Click() {
    // Only a pickup on offer pays; a second tap on one already collected does nothing.
    if (!object().activeInHierarchy()) return;
    Pay(static_cast<int>(curentType));
    Collected(object(), Effect, EfectClip);
}

void CoinReward::onBecameVisible() {
    // Coming back into view must not start a second spin on top of a running one.
    if (!eng::tween::isTweening(object()))
        spin_ = eng::tween::rotateBy(object(), {0, 360, 0}, 360 / spinDegreesPerSecond,
                                     {.ease = eng::Ease::Linear, .loop = eng::TweenLoop::Restart});
}

void CoinReward::onBecameInvisible() { spin_.kill(); }

} // namespace game
