/*
 * Checks the course objects and the camera around the runner's dog: the springboard, the bridge,
 * the idle poses and the flight view. Touches are made by handing a collider straight to a trigger
 * handler, so no test has to run the dog into anything. The tests share the runner world fixture,
 * and some results are read from static members of the player and the camera.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/input/InputScript.hpp"
#include "engine/render/Camera.hpp"
#include "game/runner/BridgeController.hpp"
#include "game/runner/DoubleJumpMover.hpp"
#include "game/runner/PlayerCamera.hpp"
#include "tests/game/runner/RunnerWorld.hpp"

namespace game {
namespace {

using test::RunnerWorld;

// The springboard throws the dog into a power jump once, then its collider is spent.
TEST(RunnerPad, ThrowsTheDogUpOnce) {
    RunnerWorld r;
    r.quietCourse();
    r.w.advance(0.5);
    // Placed 40 ahead so that the dog does not reach it by itself; the touch comes from the direct
    // call below.
    eng::Collider& pad = r.thing("Undefined", r.dog().transform().position() + eng::Vec3(0, 0, 40), true);
    auto& mover = pad.object().addComponent<DoubleJumpMover>();
    r.w.step();
    mover.onTriggerEnter(*r.dog().getComponent<eng::BoxCollider>());
    EXPECT_TRUE(PlayerController::doubleJump);
    EXPECT_FALSE(pad.enabled());
    const float y0 = r.dog().transform().position().y;
    float top = y0;
    for (int i = 0; i < 60; ++i) {
        r.w.step();
        top = std::max(top, r.dog().transform().position().y);
    }
    // The rise is the speed squared over twice the gravity: 11 * 11 / 40 = 3.03. The tolerance
    // allows for the height being sampled once a frame.
    EXPECT_NEAR(top - y0, 3.03f, 0.15f); // upward speed 8 + 3 under gravity 20
    EXPECT_FALSE(PlayerController::doubleJump);
    EXPECT_EQ(r.prefs().getInt("MissionJumpCount", 0), 0) << "a pad's jump is no jump of the player's";
}

TEST(RunnerBridge, ClearsCourseObjectsOffItsPlanks) {
    RunnerWorld r(false);
    eng::Collider& keeper = r.thing("", {0, 0, 500}, true);
    auto& bridge = keeper.object().addComponent<BridgeController>();
    eng::Collider& group = r.thing("Destroy", {0, 0, 500});
    eng::Collider& coin = r.thing("Coin", {0, 0, 500});
    // These references turn empty when their object is destroyed, so they can still be tested
    // after the step, when the plain collider references may no longer be used.
    eng::Ref<eng::Object> groupRef = &group.object(), coinRef = &coin.object();
    bridge.onTriggerEnter(group);
    bridge.onTriggerEnter(coin);
    r.w.step();
    // Both objects get the same touch at the same place, so only the tag decides: "Destroy" goes
    // and "Coin" stays.
    EXPECT_FALSE(groupRef);
    EXPECT_TRUE(coinRef);
}

// An idle dog tapped on: it barks and takes the next of its four poses.
TEST(RunnerIdleDog, TapsCycleItsPoses) {
    RunnerWorld r;
    r.quietCourse();
    r.w.advance(0.5);
    r.dog().CurrentState = PlayerStates::Idle;
    r.w.step(2);
    eng::Camera* camera = eng::Camera::main(r.w.world());
    ASSERT_NE(camera, nullptr);
    // The tap must land on the dog itself, so its place on the screen is worked out from the
    // camera that draws it.
    const eng::Vec3 screen = camera->worldToScreenPoint(r.dog().transform().position());
    const eng::Vec2 at{screen.x, r.w->input().screenSize().y - screen.y}; // scripts count y down
    auto script = std::make_shared<eng::InputScript>();
    // The second tap comes at frame 20, after the first check at 10 frames and before the second
    // at 30, so each check sees exactly one more pose.
    script->tap(1, at).tap(20, at);
    r.w->setInputScript(script);
    r.w.step(10);
    EXPECT_EQ(r.dog().animTag, 1);
    EXPECT_EQ(r.dog().animState(), "Base Layer.Fight");
    EXPECT_TRUE(r.w.log().contains("animTag = 1"));
    r.w.step(20);
    EXPECT_EQ(r.dog().animTag, 2);
    EXPECT_EQ(r.dog().animState(), "Base Layer.Sleep");
}

// The camera keeps behind the dog running, and climbs and drops back while it flies.
TEST(RunnerCamera, FollowsRunningAndFlying) {
    RunnerWorld r;
    r.quietCourse();
    r.w.advance(2);
    PlayerCamera& cam = *PlayerCamera::Static;
    const eng::Vec3 dog = r.dog().transform().position();
    EXPECT_EQ(cam.currentCam, PlayerCamera::Cam::NormalCam);
    EXPECT_NEAR(cam.transform().position().z, dog.z - 6.5f, 1.0f);
    EXPECT_NEAR(cam.transform().position().y, dog.y + cam.offset.y, 0.3f);
    r.dog().onTriggerEnter(r.thing("FlyMode", dog + eng::Vec3(0, 0, 60), true));
    // The camera is given time to settle at its flying distance before it is measured.
    r.w.advance(4);
    const eng::Vec3 flying = r.dog().transform().position();
    EXPECT_EQ(cam.currentCam, PlayerCamera::Cam::flyModeCam);
    // In flight the camera falls back by the fly offset on top of the usual 6.5 behind the dog.
    EXPECT_NEAR(cam.transform().position().z, flying.z - 6.5f - cam.flyModeOffset.z, 1.0f);
    EXPECT_GT(cam.transform().position().y, flying.y + cam.flyModeOffset.y);
    r.dog().JetPackPowerReset();
    // The camera mode changes within the reset call itself, as no frame is stepped in between.
    EXPECT_EQ(cam.currentCam, PlayerCamera::Cam::NormalCam);
}

} // namespace
} // namespace game
