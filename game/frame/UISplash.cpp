/*
 * Opens the main menu at once when ShowSeconds is zero or less, otherwise from a routine that
 * first waits that long.
 */
#include "game/frame/UISplash.hpp"

#include "engine/core/World.hpp"

namespace game {

void UISplash::onStart() {
    if (ShowSeconds <= 0)
        world().loadScene("Scene_Loading");
    else
        startRoutine(loadMenuAfterShowing());
}

eng::Routine UISplash::loadMenuAfterShowing() {
    co_await eng::realSeconds(ShowSeconds);
    world().loadScene("Scene_Loading");
}

} // namespace game
