/*
 * Records the picked level and starts the game scene for it.
 */
#include "game/minigames/drawlines/TableLevel.hpp"

#include "engine/core/World.hpp"
#include "game/minigames/drawlines/GameDrawLineData.hpp"
#include "game/minigames/drawlines/Mission.hpp"
#include "game/minigames/drawlines/UIEvents.hpp"

namespace game::drawlines {

void TableLevel::onStart() {
    // An ID of -1 asks for the number in the object's name; another value is kept.
    if (ID == -1) ID = Mission::IdFromName(name());
}

void TableLevel::OnClick() {
    wantedLevel = *this;
    Mission* mission = Mission::wantedMission.get();
    if (!mission || mission->isLocked) return;
    // The index counts from 0, so mission 1 gives 0. Both values are set before the scene load is
    // requested.
    GameDrawLineData::Current_Big_Level = mission->ID - 1;
    GameDrawLineData::Wantlevel_id = ID;
    eng::ifLive(UIEvents::instance, [](UIEvents& events) { events.LoadGameScene(); });
}

} // namespace game::drawlines
