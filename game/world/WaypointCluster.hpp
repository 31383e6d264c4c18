#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"

namespace game {

class WayPoint;

// The town's road graph: every waypoint, and the object new ones are put under. When the scene
// starts it checks the graph once and logs each waypoint a vehicle could get stuck on.
class WaypointCluster : public eng::Clonable<WaypointCluster> {
public:
    std::vector<eng::Ref<WayPoint>> waypoints;
    eng::Ref<eng::Object> cluster;
    unsigned currentID = 0;

    // A new waypoint at `point`, named by the next number, under `cluster`.
    WayPoint& CreateWaypoint(const eng::Vec3& point);
    void remove(WayPoint& w);
    // A one-way road from source to destiny (and its note on destiny's incoming side).
    static void link(WayPoint& source, WayPoint& destiny);

    void onStart() override;
    // Logs every waypoint without links, whose shares fall short of 100, or that no link leads
    // to; returns how many it logged.
    int ReportBadWaypoints();
};

} // namespace game
