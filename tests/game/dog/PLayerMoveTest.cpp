/*
 * Checks how the pad's input becomes movement, turning, power use and camera motion while the
 * player steers a dog. A SteeredRoom starts with the dog already under the player's control; push
 * holds the pad in a position until the next push, and the world is then stepped in frames of a
 * sixtieth of a second. The first frame after a push from rest only starts the movement, speed
 * builds up over later frames and stopping is delayed, so several tests step once or wait before
 * they start measuring.
 */
#include "game/dog/PLayerMove.hpp"

#include <gtest/gtest.h>

#include "engine/ui/UiControlPad.hpp"
#include "game/dog/PLayerIndoorAI.hpp"
#include "game/dog/PlayerInfo.hpp"
#include "tests/engine/ui/FingerBackend.hpp"
#include "tests/game/dog/SteeredRoom.hpp"

namespace game {
namespace {

using State = PLayerMoveBase::PlayerState;
using test::SteeredRoom;
using test::turned;

// Distance over the floor only; height is dropped so that settling onto the ground does not count
// as movement.
float flat(const eng::Vec3& a, const eng::Vec3& b) { return glm::length(eng::Vec2(a.x - b.x, a.z - b.z)); }

TEST(PLayerMove, SteeringTakesTheDogFromItsAgentAndShowsTheRigAndThePad) {
    SteeredRoom room;
    eng::Object& dog = room.dog();
    EXPECT_FALSE(dog.getComponent<eng::NavAgent>()->enabled());
    EXPECT_TRUE(dog.getComponent<eng::CharacterController>()->enabled());
    EXPECT_FALSE(dog.getComponent<PLayerIndoorAI>()->enabled());
    EXPECT_EQ(room.move()._current_state, State::Idle);
    EXPECT_TRUE(room.rig().IsLive());
    EXPECT_TRUE(room.rig().camera->enabled());
    EXPECT_TRUE(room.w->find("ControlPad")) << "the pad shows while the player steers";

    // Back to the selected dog: the overview camera is the only one again and the pad goes.
    room.roster().SetCurrentPlayerScriptsEnable(false, true);
    // Going back to the slot freezes the dog for about 0.2 s before its agent is switched on
    // again, so the checks wait a little longer than that.
    room.w.advance(0.3);
    EXPECT_FALSE(room.rig().IsLive());
    EXPECT_FALSE(room.rig().camera->enabled());
    EXPECT_EQ(room.w->find("ControlPad"), nullptr);
    EXPECT_TRUE(dog.getComponent<eng::NavAgent>()->enabled());
}

TEST(PLayerMove, FullPushForwardReachesWalkingSpeedIn15FramesAndLettingGoIdlesHalfASecondLater) {
    SteeredRoom room;
    PLayerMove& move = room.move();
    room.push({0, 1});
    room.w.step();
    EXPECT_EQ(move._current_state, State::Move);
    EXPECT_TRUE(ThirdPersonCameraRig::is_moving);
    // The first frame only entered the Move state. Each later frame adds 0.1, so these 14 give 1.4
    // and the next one reaches 1.5.
    room.w.step(14);
    EXPECT_NEAR(move.current_walk_speed, 1.4f, 1e-4f);
    room.w.step();
    EXPECT_FLOAT_EQ(move.current_walk_speed, 1.5f);
    room.w.step(10);
    EXPECT_FLOAT_EQ(move.current_walk_speed, 1.5f) << "the top walking speed";
    EXPECT_EQ(move.current_run_speed, 0.0f);
    EXPECT_EQ(room.playing(), "Walk");

    // A second at the top speed goes 1.5 units along the dog's heading.
    const eng::Vec3 from = room.dog().transform().position();
    const eng::Vec3 heading = room.dog().transform().forward();
    room.w.advance(1.0);
    const eng::Vec3 moved = room.dog().transform().position() - from;
    EXPECT_NEAR(glm::dot(moved, heading), 1.5f, 0.05f);
    EXPECT_NEAR(room.dog().transform().position().y, 0.0f, 0.06f) << "on the floor";

    room.push({0, 0});
    // Half a second is 30 frames: the dog still counts as moving after 29, and the thirtieth frame
    // makes it idle and clears the speed.
    room.w.step(29);
    EXPECT_EQ(move._current_state, State::Move);
    EXPECT_TRUE(ThirdPersonCameraRig::is_moving);
    room.w.step();
    EXPECT_EQ(move._current_state, State::Idle);
    EXPECT_FALSE(ThirdPersonCameraRig::is_moving);
    EXPECT_EQ(move.current_walk_speed, 0.0f);
    EXPECT_NE(room.playing(), "Walk") << "an idle animation";
}

TEST(PLayerMove, RunningGoesTwiceAsFast) {
    SteeredRoom room;
    room.roster().SetCurrentPlayerRunOrWalk(true);
    room.push({0, 1});
    room.w.step(40);
    // Walking and running keep their speed in separate fields, and the one not in use has to stay
    // at 0.
    EXPECT_FLOAT_EQ(room.move().current_run_speed, 3.0f);
    EXPECT_EQ(room.move().current_walk_speed, 0.0f);
    EXPECT_EQ(room.playing(), "Run");
}

TEST(PLayerMove, PullingBackBacksUpAtThreeQuartersOfAUnitPerSecondWithoutTurning) {
    for (const bool running : {false, true}) {
        SCOPED_TRACE(running ? "in run mode" : "in walk mode");
        SteeredRoom room;
        room.roster().SetCurrentPlayerRunOrWalk(running);
        const float yaw = room.yaw();
        // Pushed forward, the sideways part would turn the dog; here it shows that turning is
        // ignored while backing.
        room.push({0.6f, -1}); // back and a little to the right
        // The backing speed settles during this half second, so the two seconds measured below run
        // at a constant -0.75 and cover 1.5 units against the heading.
        room.w.advance(0.5);
        EXPECT_EQ(room.playing(), "WalkBack");
        const eng::Vec3 from = room.dog().transform().position();
        const eng::Vec3 heading = room.dog().transform().forward();
        room.w.advance(2.0);
        const eng::Vec3 moved = room.dog().transform().position() - from;
        EXPECT_NEAR(glm::dot(moved, heading), -1.5f, 0.03f);
        EXPECT_NEAR(turned(yaw, room.yaw()), 0.0f, 1e-3f) << "no turning while backing";
        // Backing uses the same speed in both modes, stored as a negative number in the field of
        // the active mode.
        EXPECT_FLOAT_EQ(running ? room.move().current_run_speed : room.move().current_walk_speed, -0.75f);
    }
}

TEST(PLayerMove, AFullSidewaysPushTurnsSixtyDegreesASecondOnTheSpot) {
    struct Case {
        const char* what;
        float x;
        float degrees;
    } const cases[] = {{"right", 1, 60}, {"left", -1, -60}};
    for (const auto& tc : cases) {
        SCOPED_TRACE(tc.what);
        SteeredRoom room;
        room.push({tc.x, 0});
        room.w.step(); // starts moving
        const float yaw = room.yaw();
        const eng::Vec3 at = room.dog().transform().position();
        // Sixty frames are one second, so each frame turns the dog by one degree, positive to the
        // right and negative to the left.
        room.w.step(60);
        EXPECT_NEAR(turned(yaw, room.yaw()), tc.degrees, 0.05f);
        EXPECT_LT(flat(at, room.dog().transform().position()), 0.01f);
        EXPECT_NEAR(room.dog().transform().eulerAngles().x, 0.0f, 1e-3f);
        EXPECT_NEAR(turned(0, room.dog().transform().eulerAngles().z), 0.0f, 1e-3f);
    }
}

// One way of moving, how long it lasts and the power points it should use up.
struct PowerCase {
    const char* what;
    bool run;
    double seconds;
    float cost;
};

TEST(PLayerMove, RunningCostsAPowerPointEachSecondAndWalkingOneEveryFive) {
    // Three seconds of walking are free because the first point is taken only after five; running
    // has paid three points by then.
    const PowerCase cases[] = {
        {"running 3 s", true, 3.0, 3},
        {"walking 3 s", false, 3.0, 0},
        {"walking 5 s", false, 5.0, 1},
    };
    for (const auto& tc : cases) {
        SCOPED_TRACE(tc.what);
        SteeredRoom room;
        PlayerInfo& info = *room.dog().getComponent<PlayerInfo>();
        room.roster().SetCurrentPlayerRunOrWalk(tc.run);
        const float before = info.GetPower();
        room.push({0, 1});
        // This starting frame is kept out of the measured time, so that tc.seconds are spent
        // moving in full and the last charge is not missed by one frame.
        room.w.step(); // starts moving
        room.w.advance(tc.seconds);
        EXPECT_FLOAT_EQ(before - info.GetPower(), tc.cost);
    }
}

TEST(PLayerMove, TheCameraSwingsBackBehindTheDogOnceItStops) {
    SteeredRoom room;
    eng::test::FingerBackend fingers;
    room.w->setBackend(&fingers);
    ThirdPersonCameraRig& rig = room.rig();
    room.push({0, 1});
    room.w.step(5);

    // While steering, one finger dragging over the room does not turn the camera: it is the one
    // on the pad. A second finger does.
    const eng::Vec2 a{900, 400}, b{1000, 300};
    // The callbacks are queued first and the world is then stepped once for each of them: two
    // here, three further down.
    fingers.next([&](eng::Input& in) { in.fingerDown(0, a); });
    fingers.next([&](eng::Input& in) { in.fingerMove(0, a + eng::Vec2(200, 0)); });
    room.w.step(2);
    EXPECT_NEAR(rig.MotorYaw(), 0.0f, 0.5f);
    fingers.next([&](eng::Input& in) { in.fingerDown(1, b); });
    fingers.next([&](eng::Input& in) { in.fingerMove(1, b + eng::Vec2(200, 0)); });
    // Both fingers are lifted before the dog stops, so nothing but the swing back moves the camera
    // afterwards.
    fingers.next([&](eng::Input& in) {
        in.fingerUp(0, a + eng::Vec2(200, 0));
        in.fingerUp(1, b + eng::Vec2(200, 0));
    });
    room.w.step(3);
    const float dragged = rig.MotorYaw();
    EXPECT_GT(dragged, 40.0f) << "200 pixels to the right swing the view round";

    room.push({0, 0});
    // Thirty frames are just enough for the dog to become idle. The swing back is then under way
    // but not finished, so the yaw must lie between 1 and the dragged angle.
    room.w.step(30);
    ASSERT_EQ(room.move()._current_state, State::Idle);
    EXPECT_TRUE(room.move().is_check_toback);
    EXPECT_GT(rig.MotorYaw(), 1.0f) << "still on its way back";
    EXPECT_LT(rig.MotorYaw(), dragged);
    room.w.advance(1.5);
    // The cast cuts off the fraction, so a yaw between -1 and 1 counts as back behind the dog.
    EXPECT_EQ(static_cast<int>(rig.MotorYaw()), 0);
    EXPECT_FALSE(room.move().is_check_toback);
    EXPECT_FALSE(rig.HasTarget());
    EXPECT_NEAR(rig.MotorPitch(), 20.0f, 0.01f) << "the pitch stays where it was";
    // The backend is declared after the room and so is destroyed first; without this call the
    // world would keep a pointer to a dead object during its own teardown.
    room.w->setBackend(nullptr);
}

TEST(PLayerMove, TurningLeavesTheViewBehindUntilTheSwingCatchesUp) {
    SteeredRoom room;
    room.push({1, 1});
    room.w.advance(0.3);
    EXPECT_LT(room.rig().MotorYaw(), -1.0f) << "the dog turned right, the view lags to its left";
    // Each side has its own catch-up speed; a right turn may raise only the right one.
    EXPECT_GT(room.move().cameraspeedright, 0.0f);
    EXPECT_EQ(room.move().cameraspeedleft, 0.0f);
    room.w.advance(2.0);
    EXPECT_GT(room.rig().MotorYaw(), -1.0f) << "at full swing speed the view keeps up";
    // The camera looks over the dog's back: it is behind it and above it.
    const eng::Transform& cam = room.rig().camera->transform();
    const eng::Transform& dog = room.dog().transform();
    const eng::Vec3 toDog = dog.position() - cam.position();
    // A positive product means that the dog lies ahead of the camera along its own heading, so the
    // camera is behind it.
    EXPECT_GT(glm::dot(toDog, dog.forward()), 0.3f);
    EXPECT_GT(cam.position().y, dog.position().y + 0.5f);
}

} // namespace
} // namespace game
