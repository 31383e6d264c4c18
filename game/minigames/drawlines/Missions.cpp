/*
 * Initialises the game data, then carries the lock state of the records over to the mission
 * buttons, matching them by ID. The data comes first because ApplyLocks reads its list.
 */
#include "game/minigames/drawlines/Missions.hpp"

#include "engine/core/World.hpp"
#include "engine/ui/UiButton.hpp"
#include "game/minigames/drawlines/DataManager.hpp"
#include "game/minigames/drawlines/Mission.hpp"

namespace game::drawlines {

namespace {
// Keeps the flag, the button's response and the lock picture in agreement; a missing button or
// "Lock" child is skipped.
void showLock(Mission& mission, bool locked) {
    mission.isLocked = locked;
    if (auto* button = mission.getComponent<eng::UiButton>()) button->interactable = !locked;
    if (eng::Object* lock = mission.object().findChild("Lock")) lock->setActive(locked);
}
} // namespace

void Missions::onStart() {
    eng::ifLive(DataManager::instance, [](DataManager& data) { data.InitGameData(); });
    ApplyLocks();
}

void Missions::ApplyLocks() {
    const std::vector<Mission*> missions = world().findObjectsOfType<Mission>();
    if (!enableLockFeature) {
        for (Mission* m : missions) showLock(*m, false);
        return;
    }
    DataManager* data = DataManager::instance.get();
    if (!data) return;
    // A mission without a record keeps the lock state it had.
    for (const MissionData& record : data->filterdMissionsData)
        for (Mission* m : missions)
            if (m->ID == record.ID) showLock(*m, record.isLocked);
}

} // namespace game::drawlines
