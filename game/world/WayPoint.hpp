#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "game/world/WaypointCluster.hpp"

namespace game {

class WayPoint;

// One outgoing link of a waypoint and the share of vehicles, in percent, that take it.
struct WayPointPercent {
    WayPointPercent(WayPoint* to, int percent) : probability(percent), waypoint(to) {}
    int probability = 0;
    eng::Ref<WayPoint> waypoint;
};

// A node of the town's road graph. Vehicles leave it by one of its links, picked at random by
// the links' shares.
class WayPoint : public eng::Clonable<WayPoint> {
public:
    eng::Ref<WaypointCluster> parent;
    std::vector<WayPointPercent> outs;
    std::vector<eng::Ref<WayPoint>> ins;
    eng::Color color = eng::Color::rgb(0xFFFFFF);

    // The link a vehicle takes next (the argument is unused); null when the waypoint has no links.
    WayPoint* getNextWaypoint(WayPoint* substract = nullptr);
    // The same choice for a given draw r in 0..99: the first link at which the running sum of
    // shares reaches r. Shares that never reach r give the last link, with an error logged once.
    WayPoint* pickByDraw(int r);

    void addOutWayPoint(WayPoint& waypoint);
    void removeOutWayPoint(WayPoint& waypoint);
    void addInWayPoint(WayPoint& waypoint);
    void removeInWayPoint(WayPoint& waypoint);
    // Equal shares summing to exactly 100, the first ones one higher (three links: 34, 33, 33).
    void setSame();

    void setParent(WaypointCluster* wc) { parent = wc; }
    WaypointCluster* getParent() const { return parent.get(); }
    void setColor(eng::Color c) { color = c; }
    static eng::Color mainColor() { return eng::Color::rgb(0xFFFFFF); }

    int shareSum() const;
    // Each fault of this waypoint goes to the log once, whoever finds it first.
    void ReportNoLinks();
    void ReportShortShares();

private:
    bool shortSumReported_ = false;
    bool noLinksReported_ = false;
};

} // namespace game
