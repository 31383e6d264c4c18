/*
 * Keeps a waypoint's links and picks the next one for a vehicle. Adding or removing an outgoing
 * link resets the shares to equal parts, so custom shares must be set after the links are
 * complete. The ins list is separate: linking two waypoints takes a call on each of them.
 */
#include "game/world/WayPoint.hpp"

#include <algorithm>

#include "engine/core/World.hpp"

namespace game {

WayPoint* WayPoint::getNextWaypoint(WayPoint*) { return pickByDraw(world().random().range(0, 100)); }

WayPoint* WayPoint::pickByDraw(int r) {
    if (outs.empty()) {
        ReportNoLinks();
        return nullptr;
    }
    int sum = 0;
    for (const WayPointPercent& link : outs) {
        sum += link.probability;
        // Reaching r is enough, so with shares 34, 33, 33 draws 0 to 34 take the first link, 35 to
        // 67 the second and 68 to 99 the third.
        if (sum >= r) return link.waypoint.get();
    }
    ReportShortShares();
    return outs.back().waypoint.get();
}

void WayPoint::ReportNoLinks() {
    if (noLinksReported_) return;
    noLinksReported_ = true;
    world().log().error("Waypoint " + name() + " has no way on; a vehicle that reaches it stops there.");
}

// Once: a vehicle passes a badly shared waypoint again and again.
void WayPoint::ReportShortShares() {
    if (shortSumReported_) return;
    shortSumReported_ = true;
    world().log().error("Last waypoint was returned on waypoint " + name() +
                        ". Check that the probabilities correctly sum at least 100 on that waypoint.");
}

int WayPoint::shareSum() const {
    int sum = 0;
    for (const WayPointPercent& link : outs) sum += link.probability;
    return sum;
}

void WayPoint::setSame() {
    if (outs.empty()) return; // no links, no shares
    const int n = static_cast<int>(outs.size());
    // The remainder goes to the first links: six links get 17, 17, 17, 17, 16, 16.
    for (int i = 0; i < n; ++i) outs[static_cast<std::size_t>(i)].probability = 100 / n + (i < 100 % n ? 1 : 0);
}

void WayPoint::addOutWayPoint(WayPoint& waypoint) {
    // Links to itself and duplicates are refused, leaving the shares untouched.
    if (&waypoint == this) return;
    if (std::any_of(outs.begin(), outs.end(), [&](const WayPointPercent& l) { return l.waypoint.get() == &waypoint; }))
        return;
    outs.emplace_back(&waypoint, 0);
    setSame();
}

void WayPoint::removeOutWayPoint(WayPoint& waypoint) {
    std::erase_if(outs, [&](const WayPointPercent& l) { return l.waypoint.get() == &waypoint; });
    setSame();
}

void WayPoint::addInWayPoint(WayPoint& waypoint) {
    if (&waypoint == this) return;
    if (std::any_of(ins.begin(), ins.end(), [&](const eng::Ref<WayPoint>& w) { return w.get() == &waypoint; })) return;
    ins.emplace_back(&waypoint);
}

void WayPoint::removeInWayPoint(WayPoint& waypoint) {
    std::erase_if(ins, [&](const eng::Ref<WayPoint>& w) { return w.get() == &waypoint; });
}

} // namespace game
