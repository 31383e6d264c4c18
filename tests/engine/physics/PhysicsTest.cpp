/*
 * Checks ray casts, trigger events and the character controller against small scenes built in
 * code. Each test owns its World, places simple shapes and compares results with positions worked
 * out from their sizes. Ray casts are asked directly and need no step, while triggers and
 * controller movement are observed over repeated steps. Small logging components record the
 * callbacks.
 */
#include <gtest/gtest.h>

#include "engine/physics/Physics.hpp"
#include "support/TestWorld.hpp"

namespace eng {
namespace {

// Distance and normal are compared only when an object is expected; for a miss they are
// placeholders.
struct RayCase {
    const char* name;
    Ray ray;
    LayerMask mask;
    const char* expectedObject; // nullptr: no hit
    float expectedDistance;
    Vec3 expectedNormal;
};

// A box (rotated 90 degrees, scaled), a sphere behind it, a capsule to the side, and a box on
// the ignored layer in front of everything.
class RayScene : public ::testing::TestWithParam<RayCase> {};

TEST_P(RayScene, NearestHitInTheMask) {
    test::TestWorld w;
    Object& box = w->createObject("Box");
    box.setLayer("Player");
    box.transform().localPosition = {0, 0, 5};
    box.transform().setLocalEulerAngles({0, 90, 0});
    box.transform().localScale = {2, 1, 1};
    // Size 1 times scale 2, turned into z, makes the box reach from z = 4 to 6. The BoxFirst
    // distance of 4 therefore depends on both rotation and scale; without the turn it would be
    // 4.5.
    box.addComponent<BoxCollider>().size = {1, 1, 1}; // 2 wide along local x, which now points along -z
    Object& ball = w->createObject("Ball");
    ball.setLayer("Floor");
    ball.transform().localPosition = {0, 0, 10};
    ball.addComponent<SphereCollider>().radius = 1;
    Object& pill = w->createObject("Pill");
    pill.transform().localPosition = {3, 0, 0};
    auto& capsule = pill.addComponent<CapsuleCollider>();
    capsule.radius = 0.5f;
    // The height includes the round caps: the top is at y = 1.5, so a ray down from y = 5 travels
    // 3.5. The straight part ends at y = 1, the height of the CapsuleSide ray.
    capsule.height = 3;
    Object& ghost = w->createObject("Ghost");
    // Ghost stands nearer than Box, so BoxFirst would report it if a ray with kAllLayers did not
    // pass through this layer.
    ghost.setLayer(Layers::kIgnoreRaycast);
    ghost.transform().localPosition = {0, 0, 2};
    ghost.addComponent<BoxCollider>();

    const RayCase& c = GetParam();
    const auto hit = Physics::of(w.world()).raycast(c.ray, 100, c.mask);
    if (!c.expectedObject) {
        EXPECT_FALSE(hit);
        return;
    }
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider->object().name(), c.expectedObject);
    EXPECT_NEAR(hit->distance, c.expectedDistance, 1e-3f);
    EXPECT_NEAR(glm::distance(hit->normal, c.expectedNormal), 0.0f, 1e-3f);
}

// Bit 11 is the layer of Ball, whose front is at 10 - 1 = 9. Behind starts past every shape and
// points away, so it fails if hits at negative distances are counted.
INSTANTIATE_TEST_SUITE_P(
    Physics, RayScene,
    ::testing::Values(RayCase{"BoxFirst", {{0, 0, 0}, {0, 0, 1}}, kAllLayers, "Box", 4.0f, {0, 0, -1}},
                      RayCase{"MaskSkipsTheBox", {{0, 0, 0}, {0, 0, 1}}, Layers::bit(11), "Ball", 9.0f, {0, 0, -1}},
                      RayCase{"CapsuleSide", {{0, 1, 0}, {1, 0, 0}}, kAllLayers, "Pill", 2.5f, {-1, 0, 0}},
                      RayCase{"CapsuleCap", {{3, 5, 0}, {0, -1, 0}}, kAllLayers, "Pill", 3.5f, {0, 1, 0}},
                      RayCase{"Miss", {{0, 0, 0}, {0, 1, 0}}, kAllLayers, nullptr, 0, {0, 0, 0}},
                      RayCase{"Behind", {{0, 0, 20}, {0, 0, 1}}, kAllLayers, nullptr, 0, {0, 0, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

// Keeps the events in order with the name of the other object, so a repeated enter would show up
// as an extra entry.
class TriggerLog : public Clonable<TriggerLog> {
public:
    std::vector<std::string> events;
    void onTriggerEnter(Collider& other) override { events.push_back("enter " + other.object().name()); }
    void onTriggerExit(Collider& other) override { events.push_back("exit " + other.object().name()); }
};

TEST(Physics, TriggersReportEnterAndExitOnceToBothSides) {
    test::TestWorld w;
    Physics::of(w.world());
    Object& bowl = w->createObject("Bowl");
    auto& zone = bowl.addComponent<SphereCollider>();
    zone.isTrigger = true;
    zone.radius = 1;
    auto& bowlLog = bowl.addComponent<TriggerLog>();
    Object& dog = w->createObject("Dog");
    dog.transform().localPosition = {5, 0, 0};
    dog.addComponent<BoxCollider>();
    auto& dogLog = dog.addComponent<TriggerLog>();

    w.step(5);
    EXPECT_TRUE(bowlLog.events.empty());
    dog.transform().localPosition = {1, 0, 0};
    w.step(5);
    // Still inside the zone: moving within it must not add a second enter.
    dog.transform().localPosition = {0.5f, 0, 0};
    w.step(5);
    dog.transform().localPosition = {5, 0, 0};
    w.step(5);
    EXPECT_EQ(bowlLog.events, (std::vector<std::string>{"enter Dog", "exit Dog"}));
    EXPECT_EQ(dogLog.events, (std::vector<std::string>{"enter Bowl", "exit Bowl"}));
}

} // namespace
} // namespace eng

namespace eng {
namespace {

TEST(Physics, RaysSkipDisabledCollidersAndHiddenObjects) {
    test::TestWorld w;
    Object& near = w->createObject("Near");
    near.transform().localPosition = {0, 0, 2};
    auto& nearBox = near.addComponent<BoxCollider>();
    Object& far = w->createObject("Far");
    far.transform().localPosition = {0, 0, 6};
    far.addComponent<BoxCollider>();
    const Ray ray{{0, 0, 0}, {0, 0, 1}};
    auto& physics = Physics::of(w.world());
    EXPECT_EQ(&physics.raycast(ray)->collider->object(), &near);
    // Two ways of taking a shape out are tried: disabling just the collider here, and hiding the
    // whole object below.
    nearBox.setEnabled(false);
    EXPECT_EQ(&physics.raycast(ray)->collider->object(), &far);
    far.setActive(false);
    EXPECT_FALSE(physics.raycast(ray));
    EXPECT_FALSE(physics.raycast(ray, 1.0f)) << "and the distance limit holds";
}

} // namespace
} // namespace eng

#include "engine/physics/CharacterController.hpp"

namespace eng {
namespace {

// last is overwritten by every hit, so it names the most recent thing touched.
class HitLog : public Clonable<HitLog> {
public:
    int hits = 0;
    std::string last;
    void onControllerHit(const ControllerHit& hit) override {
        ++hits;
        last = hit.collider->object().name();
    }
};

// A floor, a wall across the way at x = 2, and a dog-sized capsule dropped from above.
TEST(Physics, ControllerFallsLandsAndSlidesAlongAWall) {
    test::TestWorld w;
    Object& floor = w->createObject("Floor");
    // The floor is 1 thick, so its top lies at y = 0.
    floor.transform().localPosition = {0, -0.5f, 0};
    floor.addComponent<BoxCollider>().size = {20, 1, 20};
    Object& wall = w->createObject("Wall");
    wall.transform().localPosition = {2, 1, 0};
    wall.addComponent<BoxCollider>().size = {0.2f, 2, 20};
    Object& dog = w->createObject("Dog");
    dog.transform().localPosition = {0, 2, 0};
    auto& controller = dog.addComponent<CharacterController>();
    auto& log = dog.addComponent<HitLog>();

    for (int i = 0; i < 120; ++i) {
        // Called every frame even with no speed, because the fall happens through this call too.
        controller.simpleMove({0, 0, 0});
        w.step();
    }
    EXPECT_TRUE(controller.isGrounded());
    EXPECT_NEAR(dog.transform().position().y, 0.0f, 0.02f) << "standing on the floor";
    EXPECT_EQ(log.last, "Floor");

    // Walk diagonally into the wall: blocked along x, still moving along z.
    for (int i = 0; i < 120; ++i) {
        // In 2 s the dog would get 4 m along x, well past the wall, and 2 m along z. The check for
        // 1.5 leaves some room for loss while sliding.
        controller.simpleMove({2, 0, 1});
        w.step();
    }
    const Vec3 p = dog.transform().position();
    // The wall's near face is half its 0.2 thickness before x = 2, and the capsule's centre stops
    // one radius short of that.
    EXPECT_NEAR(p.x, 2 - 0.1f - controller.radius, 0.02f) << "stopped at the wall";
    EXPECT_GT(p.z, 1.5f) << "slid along it";
    EXPECT_NEAR(p.y, 0.0f, 0.03f);
    EXPECT_GT(log.hits, 0);
}

} // namespace
} // namespace eng

namespace eng {
namespace {

TEST(Physics, ControllerNeverEndsInsideARoundObstacle) {
    test::TestWorld w;
    Object& floor = w->createObject("Floor");
    floor.transform().localPosition = {0, -0.5f, 0};
    floor.addComponent<BoxCollider>().size = {20, 1, 20};
    Object& ball = w->createObject("Ball");
    ball.transform().localPosition = {3, 0.5f, 0};
    ball.addComponent<SphereCollider>().radius = 1;
    Object& post = w->createObject("Post");
    post.transform().localPosition = {0, 1, 3};
    auto& postShape = post.addComponent<CapsuleCollider>();
    postShape.radius = 0.4f;
    postShape.height = 2;
    Object& dog = w->createObject("Dog");
    auto& controller = dog.addComponent<CharacterController>();

    // Compares horizontal distance only, with 1 cm of tolerance. Height is ignored, so the
    // controller has to keep the ball's full radius of 1 wherever it touches the ball.
    auto clearOf = [&](const Vec3& centre, float R) {
        const Vec3 p = dog.transform().position() + controller.center;
        return glm::distance(Vec2(p.x, p.z), Vec2(centre.x, centre.z)) >= R + controller.radius - 0.01f;
    };
    // 3 s at 2 m/s is 6 m, enough to carry the dog through the ball at x = 3. Testing after every
    // step also catches an overlap that is gone by the end.
    for (int i = 0; i < 180; ++i) {
        controller.simpleMove({2, 0, 0});
        w.step();
        ASSERT_TRUE(clearOf({3, 0.5f, 0}, 1.0f)) << "frame " << i;
    }
    // Back to the start for a second run, this time along z towards the post.
    dog.transform().localPosition = {0, 0, 0};
    for (int i = 0; i < 180; ++i) {
        controller.simpleMove({0, 0, 2});
        w.step();
        ASSERT_TRUE(clearOf({0, 1, 3}, 0.4f)) << "frame " << i;
    }
    // The dog heads straight for the post's axis and must not get beyond it.
    EXPECT_LT(dog.transform().position().z, 3.0f);
}

} // namespace
} // namespace eng
