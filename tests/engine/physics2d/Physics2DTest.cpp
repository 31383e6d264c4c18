/*
 * Runs the 2D physics in small worlds and checks what a game sees of it: repeatable motion,
 * contact events, point queries and rays. The motion tests build objects in a fresh TestWorld,
 * step it, then read back positions, velocities or the lines a ContactLog gathered. The query
 * tests share the still board laid out by the Board2D fixture and compare the names of the
 * colliders found. Expected numbers follow from the sizes and positions in the setup, so the two
 * must change together.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "engine/physics2d/Body2D.hpp"
#include "engine/physics2d/Collider2D.hpp"
#include "engine/physics2d/Physics2D.hpp"
#include "support/TestWorld.hpp"

namespace eng {
namespace {

// A walled 10 x 6 box with no gravity and a few lively balls in it, as the brick breaker has.
std::vector<Body2D*> buildBouncyBox(World& w) {
    Physics2D::of(w).setGravity({0, 0});
    auto& walls = w.createObject("Walls").addComponent<EdgeCollider2D>();
    walls.points = {{-5, -3}, {-5, 3}, {5, 3}, {5, -3}}; // clockwise: the walls face inwards
    // Four points make three sides; the loop adds the fourth, from (5, -3) back to (-5, -3),
    // without which the box has no bottom.
    walls.loop = true;
    std::vector<Body2D*> balls;
    for (int i = 0; i < 5; ++i) {
        Object& ball = w.createObject("Ball" + std::to_string(i));
        ball.transform().localPosition = {-3.0f + 1.3f * static_cast<float>(i), 0.4f * static_cast<float>(i % 3), 0};
        auto& shape = ball.addComponent<CircleCollider2D>();
        shape.radius = 0.3f;
        shape.restitution = 1;
        shape.friction = 0;
        auto& body = ball.addComponent<Body2D>();
        body.bullet = true;
        body.startVelocity = {7.0f - 2.5f * static_cast<float>(i), 4.0f + static_cast<float>(i)};
        balls.push_back(&body);
    }
    return balls;
}

// Returns four floats per ball, x, y and the velocity's x and y, in the order the balls were made;
// the energy sum below relies on that layout with 4 * i + 2 and 4 * i + 3. The world is local, so
// nothing carries over from one run to the next.
std::vector<float> runBouncyBox(int frames) {
    test::TestWorld w;
    auto balls = buildBouncyBox(w.world());
    w.step(frames);
    std::vector<float> out;
    for (Body2D* b : balls) {
        const Vec3 p = b->transform().position();
        out.insert(out.end(), {p.x, p.y, b->velocity().x, b->velocity().y});
        EXPECT_LT(std::abs(p.x), 5.0f) << b->name() << " left the box";
        EXPECT_LT(std::abs(p.y), 3.0f) << b->name() << " left the box";
    }
    return out;
}

TEST(Physics2D, BallsBounceTheSameInEveryRun) {
    const auto first = runBouncyBox(600);
    const auto second = runBouncyBox(600);
    ASSERT_EQ(first.size(), second.size());
    // Bytes are compared, not values within a tolerance: one differing bit after 600 frames fails
    // the test.
    EXPECT_EQ(std::memcmp(first.data(), second.data(), first.size() * sizeof(float)), 0);
    // Elastic walls and balls of one mass: the energy of the lot stays what it was.
    float start = 0, end = 0;
    for (int i = 0; i < 5; ++i) {
        // Repeats the start velocities of buildBouncyBox. Their squares sum to 65 + 45.25 + 40 +
        // 49.25 + 73 = 272.5, so the end may be off by about 13.6. Equal masses and the factor one
        // half would scale both sums alike, so they are left out.
        start += std::pow(7.0f - 2.5f * static_cast<float>(i), 2.0f) + std::pow(4.0f + static_cast<float>(i), 2.0f);
        end += first[4 * i + 2] * first[4 * i + 2] + first[4 * i + 3] * first[4 * i + 3];
    }
    EXPECT_NEAR(end, start, start * 0.05f);
}

struct ContactLog {
    std::vector<std::string> lines;
    // The callbacks keep a pointer to this log, so it must stay in place while the world steps.
    // One log can watch several bodies, since each line starts with the body's own side.
    void watch(Body2D& body) {
        body.contactBegan.add([this](const Contact2D& c) {
            lines.push_back("begin " + c.self->name() + " " + (c.other ? c.other->name() : "-"));
        });
        // The other collider may be gone by the time a contact ends; "-" then stands in for its
        // name.
        body.contactEnded.add([this](const Contact2D& c) {
            lines.push_back("end " + c.self->name() + " " + (c.other ? c.other->name() : "-"));
        });
    }
};

TEST(Physics2D, ContactReportedOncePerBeginAndEnd) {
    test::TestWorld w;
    Physics2D::of(w.world()).setGravity({0, 0});
    Object& gate = w->createObject("Gate");
    gate.transform().localPosition = {3, 0, 0};
    gate.addComponent<BoxCollider2D>().isSensor = true;
    gate.addComponent<Body2D>().type = Body2D::Type::Static;
    Object& ball = w->createObject("Ball");
    ball.addComponent<CircleCollider2D>().radius = 0.25f;
    auto& body = ball.addComponent<Body2D>();
    body.startVelocity = {5, 0};
    ContactLog log;
    log.watch(body);
    log.watch(*gate.getComponent<Body2D>());

    w.advance(2.0); // passes through the sensor gate
    // Sorted, so the test does not depend on which of the two bodies is told first.
    std::sort(log.lines.begin(), log.lines.end());
    EXPECT_EQ(log.lines,
              (std::vector<std::string>{"begin Ball Gate", "begin Gate Ball", "end Ball Gate", "end Gate Ball"}));
    EXPECT_GT(ball.transform().position().x, 4.0f) << "a sensor never pushes";
}

TEST(Physics2D, RestingContactStaysOneTouchUntilTheOtherSideGoes) {
    test::TestWorld w;
    Object& floor = w->createObject("Floor");
    auto& plank = floor.addComponent<BoxCollider2D>();
    plank.size = {10, 1};
    floor.addComponent<Body2D>().type = Body2D::Type::Static;
    Object& ball = w->createObject("Ball");
    ball.transform().localPosition = {0, 2, 0};
    ball.addComponent<CircleCollider2D>().radius = 0.5f;
    auto& body = ball.addComponent<Body2D>();
    ContactLog log;
    log.watch(body);

    w.advance(3.0); // falls, settles and rests
    EXPECT_EQ(log.lines, std::vector<std::string>{"begin Ball Floor"});
    // The plank's top is at 0.5 and the ball's radius is 0.5, so at rest the centre is at 1.0.
    EXPECT_NEAR(ball.transform().position().y, 1.0f, 0.05f);

    w->destroy(floor);
    w.step(3);
    EXPECT_EQ(log.lines, (std::vector<std::string>{"begin Ball Floor", "end Ball -"}));
    w.advance(0.5);
    EXPECT_LT(ball.transform().position().y, 0.5f) << "with the floor gone the ball falls";
}

// A board of two overlapping tiles, a round piece, a sensor and a tile on the ignored layer.
class Board2D : public ::testing::Test {
protected:
    // Left covers x from -1 to 1 and Right from 0.5 to 2.5, so they share the strip from 0.5 to 1.
    // All shapes but the rail are centred on y = 0, where one horizontal ray meets them in turn.
    Board2D() {
        tile("Left", {0, 0}).size = {2, 2};
        tile("Right", {1.5f, 0}).size = {2, 2};
        Object& coin = w->createObject("Coin");
        coin.transform().localPosition = {5, 0, 0};
        coin.setLayer("Toy");
        coin.addComponent<CircleCollider2D>().radius = 0.5f;
        tile("Zone", {-4, 0}).isSensor = true;
        Object& ghost = w->createObject("Ghost");
        ghost.transform().localPosition = {-6, 0, 0};
        ghost.setLayer(Layers::kIgnoreRaycast);
        ghost.addComponent<BoxCollider2D>();
        auto& rail = w->createObject("Rail").addComponent<EdgeCollider2D>();
        rail.points = {{-10, 3}, {10, 3}};
    }
    BoxCollider2D& tile(const char* name, Vec2 at) {
        Object& o = w->createObject(name);
        o.transform().localPosition = {at.x, at.y, 0};
        return o.addComponent<BoxCollider2D>();
    }
    static std::vector<std::string> names(const std::vector<Collider2D*>& hits) {
        std::vector<std::string> out;
        for (auto* c : hits) out.push_back(c->name());
        return out;
    }
    test::TestWorld w;
};

TEST_F(Board2D, PointQueryFindsEveryShapeUnderThePoint) {
    auto& physics = Physics2D::of(w.world());
    using Names = std::vector<std::string>;
    EXPECT_EQ(names(physics.pointQuery({0.75f, 0.5f})), (Names{"Left", "Right"}));
    EXPECT_EQ(names(physics.pointQuery({-0.5f, 0})), Names{"Left"});
    EXPECT_EQ(names(physics.pointQuery({5.3f, 0.3f})), Names{"Coin"});
    // An offset of 0.45 both ways is 0.64 from the centre, beyond the radius of 0.5; the 0.3 both
    // ways above is 0.42 and hits.
    EXPECT_EQ(names(physics.pointQuery({5.45f, 0.45f})), Names{}) << "inside the coin's box, outside the coin";
    EXPECT_EQ(names(physics.pointQuery({5, 0}, w->layers().mask({"Default"}))), Names{});
    EXPECT_EQ(names(physics.pointQuery({-4, 0})), Names{"Zone"});
    EXPECT_EQ(names(physics.pointQuery({0, 3})), Names{}) << "a line has no inside";
}

TEST_F(Board2D, RayStopsAtTheNearestSolidShape) {
    auto& physics = Physics2D::of(w.world());
    const auto right = physics.raycast({-8, 0}, {1, 0});
    ASSERT_TRUE(right);
    EXPECT_EQ(right->collider->name(), "Left") << "the ghost and the sensor are passed";
    EXPECT_NEAR(right->distance, 7.0f, 1e-4f);
    EXPECT_NEAR(right->point.x, -1.0f, 1e-4f);
    EXPECT_NEAR(right->normal.x, -1.0f, 1e-4f);

    // The last argument lets the sensor at -4 count. The ghost at -6 is nearer, but stays passed
    // even with kAllLayers.
    const auto sensed = physics.raycast({-8, 0}, {1, 0}, 100, kAllLayers, true);
    ASSERT_TRUE(sensed);
    EXPECT_EQ(sensed->collider->name(), "Zone");

    const auto left = physics.raycast({10, 0}, {-2, 0});
    ASSERT_TRUE(left);
    EXPECT_EQ(left->collider->name(), "Coin");
    // The direction has length 2, yet the distance is in world units: from 10 to the coin's edge
    // at 5.5.
    EXPECT_NEAR(left->distance, 4.5f, 1e-4f);

    const auto up = physics.raycast({0, 0.5f}, {0, 1}, 10, w->layers().mask({"Default"}));
    ASSERT_TRUE(up) << "a ray from inside a box passes out of it";
    EXPECT_EQ(up->collider->name(), "Rail");
    EXPECT_NEAR(up->distance, 2.5f, 1e-4f);

    EXPECT_FALSE(physics.raycast({10, 0}, {1, 0}));
    EXPECT_FALSE(physics.raycast({10, 0}, {-1, 0}, 2.0f)) << "the coin is beyond reach";
    // A zero direction gives no hit, though the start lies inside Left.
    EXPECT_FALSE(physics.raycast({0, 0}, {0, 0}));
}

} // namespace
} // namespace eng
