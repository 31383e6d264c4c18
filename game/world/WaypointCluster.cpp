/*
 * Builds, edits and checks a graph of waypoints. Each new waypoint is a scene object whose
 * reference goes into `waypoints`, and both removal and the check walk that list, skipping entries
 * whose object is gone. A link is recorded on both of its ends, so removing a waypoint has to
 * clear both sides everywhere.
 */
#include "game/world/WaypointCluster.hpp"

#include <algorithm>

#include "engine/core/World.hpp"
#include "game/world/WayPoint.hpp"

namespace game {

WayPoint& WaypointCluster::CreateWaypoint(const eng::Vec3& point) {
    // The counter only goes up here, so removing a waypoint does not free its name for the next
    // one.
    eng::Object& o = world().createObject(std::to_string(currentID), cluster.get());
    ++currentID;
    o.transform().setPosition(point);
    auto& w = o.addComponent<WayPoint>();
    waypoints.emplace_back(&w);
    w.setParent(this);
    return w;
}

void WaypointCluster::remove(WayPoint& w) {
    for (const auto& other : waypoints)
        eng::ifLive(other, [&](WayPoint& o) {
            o.removeOutWayPoint(w);
            o.removeInWayPoint(w);
        });
    std::erase_if(waypoints, [&](const eng::Ref<WayPoint>& r) { return r.get() == &w; });
    // Comes last, because the unlinking and the address comparison above still use `w`.
    world().destroy(w.object());
}

void WaypointCluster::link(WayPoint& source, WayPoint& destiny) {
    source.addOutWayPoint(destiny);
    destiny.addInWayPoint(source);
}

void WaypointCluster::onStart() { ReportBadWaypoints(); }

int WaypointCluster::ReportBadWaypoints() {
    int reported = 0;
    for (const auto& ref : waypoints) {
        WayPoint* w = ref.get();
        if (!w) continue;
        if (w->outs.empty()) {
            w->ReportNoLinks();
            ++reported;
            continue;
        }
        if (w->shareSum() < 100) {
            w->ReportShortShares();
            ++reported;
            continue;
        }
        // One direct link from a listed waypoint is enough, even if that one cannot be reached
        // itself.
        if (std::none_of(waypoints.begin(), waypoints.end(), [&](const eng::Ref<WayPoint>& from) {
                return from.get() && std::any_of(from->outs.begin(), from->outs.end(),
                                                 [&](const auto& l) { return l.waypoint.get() == w; });
            })) {
            world().log().error("Waypoint " + w->name() + " cannot be reached by any road.");
            ++reported;
        }
    }
    return reported;
}

} // namespace game
