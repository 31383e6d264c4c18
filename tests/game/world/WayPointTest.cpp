#include "game/world/WayPoint.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/world/WaypointCluster.hpp"
#include "game/world/findPath.hpp"
#include "game/world/randomPath.hpp"
#include "support/TestWorld.hpp"

namespace game {
namespace {

// A graph of numbered waypoints, 4 units apart along x, under one cluster.
struct Graph {
    eng::test::TestWorld w;
    WaypointCluster* cluster = nullptr;
    std::vector<WayPoint*> at;

    explicit Graph(int count) {
        eng::Object& root = w->createObject("WaypointCluster");
        cluster = &root.addComponent<WaypointCluster>();
        cluster->cluster = &root;
        for (int i = 0; i < count; ++i) at.push_back(&cluster->CreateWaypoint({4.0f * static_cast<float>(i), 0, 0}));
    }
    void link(int from, int to) { WaypointCluster::link(*at[from], *at[to]); }
    std::vector<int> shares(int i) const {
        std::vector<int> out;
        for (const auto& l : at[i]->outs) out.push_back(l.probability);
        return out;
    }
    int indexOf(const WayPoint* p) const {
        for (std::size_t i = 0; i < at.size(); ++i)
            if (at[i] == p) return static_cast<int>(i);
        return -1;
    }
    std::vector<int> route(int from, int to) const {
        std::vector<int> out;
        for (const auto& r : findPath::Route(*at[from], *at[to])) out.push_back(indexOf(r.get()));
        return out;
    }
};

TEST(WayPoint, NewWaypointsAreNumberedAndLinksShareEquallyTo100) {
    Graph g(5);
    EXPECT_EQ(g.at[3]->name(), "3");
    EXPECT_EQ(g.cluster->currentID, 5u);
    EXPECT_EQ(g.at[2]->getParent(), g.cluster);

    g.link(0, 1);
    EXPECT_EQ(g.shares(0), (std::vector<int>{100}));
    g.link(0, 2);
    g.link(0, 3);
    EXPECT_EQ(g.shares(0), (std::vector<int>{34, 33, 33}));
    g.link(0, 2); // already linked
    g.link(0, 0); // itself
    EXPECT_EQ(g.shares(0), (std::vector<int>{34, 33, 33}));
    EXPECT_EQ(g.at[2]->ins.size(), 1u);
    g.at[0]->outs[0].probability = 80; // a custom share is reset by the next change
    g.at[0]->removeOutWayPoint(*g.at[2]);
    EXPECT_EQ(g.shares(0), (std::vector<int>{50, 50}));
    g.link(0, 4);
    g.link(0, 2);
    g.link(1, 0);
    EXPECT_EQ(g.shares(0), (std::vector<int>{25, 25, 25, 25}));

    // No links, no shares: nothing divides by zero.
    g.at[1]->removeOutWayPoint(*g.at[0]);
    EXPECT_TRUE(g.at[1]->outs.empty());
    g.at[1]->setSame();
    EXPECT_TRUE(g.at[1]->outs.empty());
}

TEST(WayPoint, TheDrawTakesTheFirstLinkWhoseRunningShareReachesIt) {
    Graph g(4);
    g.link(0, 1);
    g.link(0, 2);
    struct Case {
        int r;
        int expected;
    };
    for (const Case c : {Case{0, 1}, Case{37, 1}, Case{50, 1}, Case{51, 2}, Case{99, 2}})
        EXPECT_EQ(g.indexOf(g.at[0]->pickByDraw(c.r)), c.expected) << "draw " << c.r;

    g.at[0]->outs[0].probability = 0; // a 0 % first link is still taken on a draw of 0
    g.at[0]->outs[1].probability = 100;
    EXPECT_EQ(g.indexOf(g.at[0]->pickByDraw(0)), 1);
    EXPECT_EQ(g.indexOf(g.at[0]->pickByDraw(1)), 2);
    EXPECT_EQ(g.w.log().count(eng::LogLevel::Error), 0);

    // Shares of 60 and 30: a draw above 90 falls through to the last link, logged once.
    g.at[0]->outs[0].probability = 60;
    g.at[0]->outs[1].probability = 30;
    EXPECT_EQ(g.indexOf(g.at[0]->pickByDraw(90)), 2);
    EXPECT_EQ(g.w.log().count(eng::LogLevel::Error), 0);
    for (int r : {91, 95, 99}) EXPECT_EQ(g.indexOf(g.at[0]->pickByDraw(r)), 2);
    ASSERT_EQ(g.w.log().count(eng::LogLevel::Error), 1);
    EXPECT_TRUE(g.w.log().contains("Last waypoint was returned on waypoint 0. Check that the probabilities "
                                   "correctly sum at least 100 on that waypoint."));

    // The random draw covers the whole 0-99 range: both links come up.
    g.at[0]->setSame();
    int first = 0;
    for (int i = 0; i < 400; ++i) first += g.at[0]->getNextWaypoint() == g.at[1];
    EXPECT_GT(first, 150);
    EXPECT_LT(first, 250);
}

TEST(WayPoint, ABadGraphIsReportedOnceAndAVehicleParksAtADeadEnd) {
    Graph g(4);
    g.link(0, 1);
    g.link(1, 2); // 2 is a dead end, 3 is linked from nowhere
    g.link(3, 0);
    g.link(1, 3);
    g.at[1]->outs[0].probability = 0; // and 1 shares out nothing at all
    g.at[1]->outs[1].probability = 0;
    // One car drives into the dead end and parks there; another goes round and round through
    // the zero-share waypoint.
    eng::Object& parked = g.w->createObject("Parked");
    parked.transform().setPosition(g.at[1]->transform().position());
    auto& toDeadEnd = parked.addComponent<randomPath>();
    toDeadEnd.target = g.at[2];
    toDeadEnd.speed = 8;
    eng::Object& roaming = g.w->createObject("Roaming");
    auto& round = roaming.addComponent<randomPath>();
    round.target = g.at[3];
    round.speed = 8;
    g.w.step();
    EXPECT_EQ(g.w.log().count(eng::LogLevel::Error), 2) << "the zero-share waypoint and the dead end";

    g.w.advance(20);
    EXPECT_EQ(toDeadEnd.target.get(), nullptr);
    EXPECT_NEAR(glm::length(parked.transform().position() - g.at[2]->transform().position()), 0, 0.11f);
    EXPECT_NE(round.target.get(), nullptr);
    EXPECT_EQ(g.w.log().count(eng::LogLevel::Error), 2) << "each fault once, however often it is met";

    Graph lonely(3);
    lonely.link(0, 1);
    lonely.link(1, 0);
    lonely.link(2, 0);
    EXPECT_EQ(lonely.cluster->ReportBadWaypoints(), 1);
    EXPECT_TRUE(lonely.w.log().contains("Waypoint 2 cannot be reached by any road."));
}

TEST(findPath, BreadthFirstInLinkOrder) {
    Graph g(6);
    // 0 -> 1 -> 2 -> 5, and 0 -> 3 -> 5: the shorter wins; 4 only leads to 0.
    g.link(0, 1);
    g.link(1, 2);
    g.link(2, 5);
    g.link(0, 3);
    g.link(3, 5);
    g.link(4, 0);
    struct Case {
        int from, to;
        std::vector<int> route;
    };
    const Case cases[] = {
        {0, 0, {0}},          // start = end: one point
        {0, 5, {0, 3, 5}},    // fewest links
        {0, 2, {0, 1, 2}},    // along the links
        {4, 5, {4, 0, 3, 5}}, //
        {5, 0, {}},           // nothing leaves 5
        {0, 4, {}},           // nothing leads to 4
    };
    for (const Case& c : cases) EXPECT_EQ(g.route(c.from, c.to), c.route) << c.from << " to " << c.to;

    // Two routes of the same length: the first link in the list wins.
    Graph tie(4);
    tie.link(0, 2);
    tie.link(0, 1);
    tie.link(1, 3);
    tie.link(2, 3);
    EXPECT_EQ(tie.route(0, 3), (std::vector<int>{0, 2, 3}));
}

TEST(findPath, DrivesTheRouteAndStopsAtItsEndOrStaysWhenThereIsNone) {
    Graph g(3);
    g.link(0, 1);
    g.link(1, 2);
    eng::Object& car = g.w->createObject("Car");
    auto& mover = car.addComponent<findPath>();
    mover.start = g.at[0];
    mover.end = g.at[2];
    mover.speed = 4;
    g.w.advance(4);
    EXPECT_EQ(mover.route.size(), 3u);
    EXPECT_NEAR(car.transform().position().x, 8.0f, 1e-3f);
    EXPECT_EQ(mover.i, 3);

    eng::Object& stuck = g.w->createObject("Stuck");
    stuck.transform().setPosition({1, 0, 1});
    auto& lost = stuck.addComponent<findPath>();
    lost.start = g.at[2];
    lost.end = g.at[0];
    g.w.advance(1);
    EXPECT_TRUE(lost.route.empty());
    EXPECT_EQ(stuck.transform().position(), eng::Vec3(1, 0, 1));
    EXPECT_TRUE(g.w.log().contains("No road leads from waypoint 2 to waypoint 0"));
}

} // namespace
} // namespace game
