/*
 * Drives a car along a two-way road and checks its turn at the end and how it behaves when the
 * walked dog stands in its way. Road builds the waypoints, the car and the dog by hand, without
 * the town scene. Each test then moves the dog, lets time pass and reads the car's position, its
 * IsCanMove flag and the dog's Is_Hit and energy.
 */
#include "game/world/randomPath.hpp"

#include <gtest/gtest.h>

#include "engine/physics/Collider.hpp"
#include "game/dog/PlayerInfo.hpp"
#include "game/world/PlayerOutDoorManager.hpp"
#include "game/world/PlayerOutMove.hpp"
#include "game/world/WayPoint.hpp"
#include "game/world/WaypointCluster.hpp"
#include "support/TestWorld.hpp"

namespace game {
namespace {

// A road from x = 0 to x = 40 and back, a car setting off along it at 4 units a second, and the
// walked dog standing in the road at x = 12.
struct Road {
    eng::test::TestWorld w;
    WayPoint* west = nullptr;
    WayPoint* east = nullptr;
    eng::Object* car = nullptr;
    randomPath* mover = nullptr;
    eng::Object* dog = nullptr;

    Road() {
        eng::Object& root = w->createObject("Road");
        auto& graph = root.addComponent<WaypointCluster>();
        graph.cluster = &root;
        west = &graph.CreateWaypoint({0, 0, 0});
        east = &graph.CreateWaypoint({40, 0, 0});
        WaypointCluster::link(*west, *east);
        WaypointCluster::link(*east, *west);

        car = &w->createObject("Car");
        auto& eye = car->addComponent<eng::BoxCollider>();
        eye.isTrigger = true;
        eye.size = {3.4f, 1.4f, 2};
        mover = &car->addComponent<randomPath>();
        mover->target = east;
        mover->speed = 4;

        dog = &w->createObject("DogA");
        dog->transform().setPosition({12, 0, 0});
        dog->addComponent<PlayerInfo>();
        auto& seen = dog->addComponent<eng::BoxCollider>();
        seen.isTrigger = true;
        seen.size = {0.8f, 0.55f, 0.4f};
        dog->addComponent<PlayerOutMove>();
        dog->setLayer("Player");
        eng::Object& managerObject = w->createObject("PlayerOutDoorManager");
        // The walked dog is assigned by hand before the first step, as no scene load sets it up
        // here.
        managerObject.addComponent<PlayerOutDoorManager>()._current_player = dog->getComponent<PlayerOutMove>();
        w.step();
    }
    float carX() const { return car->transform().position().x; }
    bool dogDown() const { return dog->getComponent<PlayerOutMove>()->Is_Hit; }
};

TEST(randomPath, DrivesOnByTheLinksAndTurnsTowardTheNextWaypoint) {
    Road road;
    road.dog->transform().setPosition({12, 0, 30}); // off the road
    road.w.advance(5);
    EXPECT_NEAR(road.carX(), 20, 0.1f);
    // In 10.5 seconds at 4 units a second the car could cover 42 units, so it has passed the end
    // at 40 and taken the link back.
    road.w.advance(5.5);
    EXPECT_EQ(road.mover->target.get(), road.west) << "back the way it came";
    road.w.advance(0.5);
    EXPECT_LT(road.car->transform().forward().x, -0.99f) << "turned round within 0.4 seconds";
    EXPECT_LT(road.carX(), 40);
}

TEST(randomPath, StopsForTheDogWhileItStaysAndDrivesOn3SecondsAfterItLeaves) {
    Road road;
    PlayerInfo& info = *road.dog->getComponent<PlayerInfo>();
    const float energy = info.Energy();
    // Three seconds at full speed would bring the car to x = 12, right onto the dog, so a smaller
    // x shows that it stopped short.
    road.w.advance(3);
    EXPECT_FALSE(road.mover->IsCanMove) << "stopped at the dog";
    EXPECT_TRUE(road.dogDown()) << "and knocked it down";
    EXPECT_NEAR(info.Energy(), energy - 10, 1e-4f);
    const float stoppedAt = road.carX();
    EXPECT_LT(stoppedAt, 12);

    // Six seconds outlast both the 2.5 the dog lies down and the 3 the car waits, so only the
    // dog's presence can still hold the car.
    road.w.advance(6); // the dog is up again but still in the way
    EXPECT_FALSE(road.dogDown());
    EXPECT_EQ(road.carX(), stoppedAt);
    EXPECT_NEAR(info.Energy(), energy - 10, 1e-4f) << "one knock per meeting";

    road.dog->transform().setPosition({12, 0, 6});
    road.w.advance(2.9);
    EXPECT_EQ(road.carX(), stoppedAt);
    road.dog->transform().setPosition({12, 0, 0}); // back in the way before it set off
    road.w.advance(4);
    EXPECT_EQ(road.carX(), stoppedAt) << "the count starts again when the dog leaves again";
    road.dog->transform().setPosition({12, 0, 6});
    // If the earlier 2.9 seconds still counted, the car would have left after 0.1. It has to wait
    // the full 3 again: still standing at 2.95, free at 3.05.
    road.w.advance(2.95);
    EXPECT_EQ(road.carX(), stoppedAt);
    road.w.advance(0.1);
    EXPECT_TRUE(road.mover->IsCanMove);
    road.w.advance(0.5);
    EXPECT_GT(road.carX(), stoppedAt + 1);
}

} // namespace
} // namespace game
