/*
 * Applies the effects of a pet in two steps. The petted dog gains its happiness, prompt and heart
 * at once, while the energy is taken after a wait from whichever dog is current by then. The two
 * can therefore be different dogs.
 */
#include "game/dog/Petting.hpp"

#include "engine/core/World.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/tween/Tween.hpp"
#include "game/dog/PLayerIndoorAI.hpp"
#include "game/dog/PlayerIndoorManager.hpp"
#include "game/dog/PlayerInfo.hpp"
#include "game/frame/GameSaveManager.hpp"
#include "game/frame/ScreenRequests.hpp"
#include "game/frame/Singleton.hpp"

namespace game {

namespace {
constexpr float kHappyGain = 5;
constexpr float kEnergyDelay = 1.0f;
constexpr float kHeartLift = 0.75f;
constexpr float kHeartAhead = 0.35f; // over the head, clear of the mood face over the back
constexpr float kHeartRise = 0.35f;
constexpr float kHeartSeconds = 1.1f;
constexpr int kPromptEnergy = 1;
constexpr int kPromptHappy = 2;

PlayerInfo* currentInfo() {
    const PlayerIndoorManager* roster = PlayerIndoorManager::instance.get();
    PLayerBase* dog = roster ? roster->GetCurrentPlayer() : nullptr;
    return dog ? dog->getComponent<PlayerInfo>() : nullptr;
}

void floatHeart(PLayerBase& dog) {
    auto* ai = dog.getComponent<PLayerIndoorAI>();
    // The heart template sits on the indoor AI component, so a dog without that component, or with
    // no template set, is petted without a heart.
    if (!ai || !ai->_heart) return;
    eng::World& world = dog.world();
    const eng::Vec3 at =
        dog.transform().position() + dog.transform().forward() * kHeartAhead + eng::Vec3{0, kHeartLift, 0};
    eng::Object& heart = world.instantiate(*ai->_heart, at, eng::Quat{1, 0, 0, 0});
    eng::tween::moveTo(heart, at + eng::Vec3{0, kHeartRise, 0}, kHeartSeconds);
    // Removed at the moment the rise ends: the heart climbs from 0.75 to 1.1 above the dog's
    // position in 1.1 seconds.
    world.destroy(heart, kHeartSeconds);
}

eng::Routine takeTouchEnergyLater() {
    co_await eng::seconds(kEnergyDelay);
    // Looked up after the wait rather than passed in, so no pointer to a dog is held across it.
    // With no current dog, no energy is taken and no prompt appears.
    PlayerInfo* info = currentInfo();
    if (!info) co_return;
    const GameSaveManager* save = Singleton<GameSaveManager>::Instance();
    // SetEnergy takes a change, not a new value, hence the minus sign. Without a save manager the
    // cost is 1.
    info->SetEnergy(-(save ? save->EnergyTouchReduce : 1.0f));
    ScreenRequests::StatPrompt.raise(kPromptEnergy, -1);
}
} // namespace

void PetDog(eng::Component& owner, PlayerInfo& petted) {
    PlayerInfo* info = &petted;
    info->SetHappy(kHappyGain);
    ScreenRequests::StatPrompt.raise(kPromptHappy, kHappyGain);
    if (auto* dog = info->getComponent<PLayerBase>()) floatHeart(*dog);
    // Each pet starts its own wait, so two quick pets take energy twice.
    owner.startRoutine(takeTouchEnergyLater());
}

} // namespace game
