/*
 * Steps towards `route[i]` each update and moves `i` on once close; a waypoint that is gone costs
 * one update, and an `i` past the last leaves the mover standing.
 */
#include "game/world/predefinedPath.hpp"

#include "engine/core/World.hpp"
#include "game/world/PathStep.hpp"
#include "game/world/WayPoint.hpp"

namespace game {

void predefinedPath::onUpdate() {
    if (i < 0 || i >= static_cast<int>(route.size())) return;
    WayPoint* to = route[static_cast<std::size_t>(i)].get();
    if (!to) {
        ++i;
        return;
    }
    const eng::Vec3 goal = to->transform().position();
    const float d = glm::length(goal - t->position());
    t->setPosition(stepToward(t->position(), goal, speed * world().time().delta()));
    if (d < kWaypointReached) ++i;
}

} // namespace game
