#include "game/care/DirtyManager.hpp"

#include "game/care/DirtyReaction.hpp"
#include "game/dog/PLayerBase.hpp"
#include "game/dog/PlayerIndoorManager.hpp"
#include "game/dog/PlayerInfo.hpp"
#include "game/frame/ScreenRequests.hpp"

namespace game {

namespace {
PlayerInfo* profileOf(const PLayerBase* dog) {
    if (!dog) return nullptr;
    return dog->info ? dog->info.get() : dog->getComponent<PlayerInfo>();
}

PlayerInfo* currentDog() {
    const PlayerIndoorManager* roster = PlayerIndoorManager::instance.get();
    return roster ? profileOf(roster->GetCurrentPlayer()) : nullptr;
}
} // namespace

void DirtyManager::onCreate() { initRoutine_ = startRoutine(InitData()); }

void DirtyManager::ResetData() {
    floorPaid_ = false;
    stopRoutine(initRoutine_);
    initRoutine_ = startRoutine(InitData());
}

PlayerInfo* DirtyManager::owner() const {
    const PlayerIndoorManager* roster = PlayerIndoorManager::instance.get();
    return roster ? profileOf(roster->GetCurrentPlayer(Current_Tag - 1)) : nullptr;
}

eng::Routine DirtyManager::InitData() {
    co_await eng::seconds(kAppearAfter);
    const PlayerInfo* dog = owner();
    const bool dirty = dog && !dog->IsCleanFloor();
    for (const eng::Ref<DirtyReaction>& spot : _dirtyreaction)
        eng::ifLive(spot, [&](DirtyReaction& s) { s.object().setActive(dirty); });
}

void DirtyManager::ChangeDityManager() {
    bool anyLeft = false;
    for (const eng::Ref<DirtyReaction>& spot : _dirtyreaction)
        if (const DirtyReaction* s = spot.get(); s && s->object().activeSelf()) {
            anyLeft = true;
            break;
        }
    if (PlayerInfo* dog = currentDog()) dog->SetClean(dityaddvalue);
    ScreenRequests::StatPrompt.raise(kPromptClean, dityaddvalue);
    if (!anyLeft) ChangePlayCleanFloor();
}

// The floor of this dirt's dog is clean for the day from here on, whoever did the cleaning,
// so its dirt does not come back (and pay again) when the room is opened again today; within
// the day the reward is paid once.
void DirtyManager::ChangePlayCleanFloor() {
    if (PlayerInfo* dirtOwner = owner()) dirtOwner->SetIsCleanFloor(true);
    PlayerInfo* dog = currentDog();
    if (!dog) return;
    dog->SetIsCleanFloor(true);
    if (floorPaid_) return;
    floorPaid_ = true;
    eng::ifLive(PlayerIndoorManager::instance, [](PlayerIndoorManager& r) { r.ShowReward(); });
}

} // namespace game
