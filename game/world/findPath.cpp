/*
 * Finds a route over the waypoint links when the component starts, then follows it a step per
 * update. `i` is the waypoint being driven to, beginning with the start itself, and an `i` equal
 * to the route's size means there is nothing left to do.
 */
#include "game/world/findPath.hpp"

#include <algorithm>
#include <deque>
#include <unordered_map>

#include "engine/core/World.hpp"
#include "game/world/PathStep.hpp"
#include "game/world/WayPoint.hpp"

namespace game {

std::vector<eng::Ref<WayPoint>> findPath::Route(WayPoint& from, WayPoint& to) {
    std::unordered_map<WayPoint*, WayPoint*> cameFrom{{&from, nullptr}};
    std::deque<WayPoint*> open{&from};
    while (!open.empty() && !cameFrom.contains(&to)) {
        WayPoint* w = open.front();
        open.pop_front();
        for (const WayPointPercent& link : w->outs) {
            WayPoint* next = link.waypoint.get();
            if (!next || cameFrom.contains(next)) continue;
            // Marked when queued, so a waypoint with several links in is queued once, by its
            // shortest way.
            cameFrom.emplace(next, w);
            open.push_back(next);
        }
    }
    std::vector<eng::Ref<WayPoint>> out;
    if (!cameFrom.contains(&to)) return out;
    // Runs backwards until the start's null entry: a route 1, 2, 3 is collected as 3, 2, 1.
    for (WayPoint* w = &to; w; w = cameFrom.at(w)) out.emplace_back(w);
    std::reverse(out.begin(), out.end());
    return out;
}

void findPath::onStart() {
    t = &transform();
    i = 0;
    route.clear();
    if (!start || !end) return;
    route = Route(*start, *end);
    if (route.empty())
        world().log().error("No road leads from waypoint " + start->name() + " to waypoint " + end->name() + "; " +
                            name() + " stays where it is.");
}

void findPath::onUpdate() {
    if (i < 0 || i >= static_cast<int>(route.size())) return;
    WayPoint* to = route[static_cast<std::size_t>(i)].get();
    if (!to) {
        ++i;
        return;
    }
    const eng::Vec3 goal = to->transform().position();
    // Measured before the move, so arriving is noticed on the next update.
    const float d = glm::length(goal - t->position());
    t->setPosition(stepToward(t->position(), goal, speed * world().time().delta()));
    if (d < kWaypointReached) ++i;
}

} // namespace game
