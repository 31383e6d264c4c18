/*
 * Checks path finding and agent movement on a mesh built from the surfaces and obstacles of a
 * scene. NavSystem is added before the scene loads, and the mesh is ready once loadNow returns.
 * The first test follows a path round a wall and then lets an agent walk it; the second has no
 * floor and therefore no mesh.
 */
#include <gtest/gtest.h>

#include "engine/nav/NavAgent.hpp"
#include "engine/nav/NavSystem.hpp"
#include "support/TestWorld.hpp"

namespace eng {
namespace {

// A 10 x 10 m room with a wall across the middle (z = 0) that leaves a 2 m gap at x > 3.
void buildRoom(World& world) {
    auto& floor = world.createObject("Floor").addComponent<NavSurface>();
    floor.size = {10, 0.2f, 10};
    // Half the thickness of 0.2 puts the top of the floor at y = 0, the height of the agent and
    // its destinations.
    floor.center = {0, -0.1f, 0};
    Object& wall = world.createObject("Wall");
    // 8 m wide around x = -1, the wall covers x from -5 to 3 and leaves 3 to 5 open.
    wall.transform().localPosition = {-1, 0.5f, 0};
    wall.addComponent<NavObstacle>().size = {8, 1, 0.4f};
    Object& dog = world.createObject("Dog");
    dog.transform().localPosition = {-3, 0, -3};
    dog.addComponent<NavAgent>().speed = 2.0f;
}

TEST(Navigation, AgentsPathAroundFurniture) {
    test::TestWorld w;
    w->addSystem<NavSystem>();
    w->scenes().add("Room", buildRoom);
    w.loadNow("Room");
    const NavMesh* mesh = w->system<NavSystem>()->mesh();
    ASSERT_NE(mesh, nullptr) << "the mesh is built when the scene starts";

    auto path = mesh->findPath({-3, 0, -3}, {-3, 0, 3});
    ASSERT_TRUE(path);
    // Start, at least one bend and the end make three points.
    ASSERT_GE(path->size(), 3u) << "a straight line would cross the wall";
    float length = 0;
    for (std::size_t i = 1; i < path->size(); ++i) length += glm::distance((*path)[i - 1], (*path)[i]);
    // Round the corner at (3, 0) each half is about 6.7 m, so roughly 13.4 m in all.
    EXPECT_GT(length, 6.0f + 4.0f) << "the way round the wall's end is longer than the 6 m straight line";
    for (const Vec3& corner : *path)
        EXPECT_FALSE(corner.x < 3.0f && std::abs(corner.z) < 0.2f) << "no corner inside the wall";

    auto* agent = w->find("Dog")->getComponent<NavAgent>();
    ASSERT_TRUE(agent->setDestination({-3, 0, 3}));
    // Distance over speed gives the walking time. The agent must be moving at half of it and have
    // arrived 0.1 s after the whole.
    const float expected = agent->remainingDistance() / agent->speed;
    w.advance(expected * 0.5);
    EXPECT_GT(glm::length(agent->desiredVelocity()), 0.0f);
    w.advance(expected * 0.5 + 0.1);
    EXPECT_NEAR(agent->transform().position().x, -3.0f, 0.05f);
    EXPECT_NEAR(agent->transform().position().z, 3.0f, 0.05f);
    EXPECT_FALSE(agent->hasPath());
    EXPECT_EQ(glm::length(agent->desiredVelocity()), 0.0f);
}

TEST(Navigation, NoFloorMeansNoMeshAndAgentsStandStill) {
    test::TestWorld w;
    w->addSystem<NavSystem>();
    w->scenes().add("Void", [](World& world) { world.createObject("Dog").addComponent<NavAgent>(); });
    w.loadNow("Void");
    EXPECT_EQ(w->system<NavSystem>()->mesh(), nullptr);
    auto* agent = w->find("Dog")->getComponent<NavAgent>();
    EXPECT_FALSE(agent->setDestination({1, 0, 1}));
    w.step(10);
    EXPECT_EQ(agent->transform().position(), Vec3(0));
}

} // namespace
} // namespace eng
