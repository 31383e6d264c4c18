/*
 * Checks the on-screen pad that turns a held finger into the input's controller direction. Each
 * test places a pad, feeds it presses through a script or a finger backend, steps the world and
 * reads controllerDirection(). Screen offsets count y downwards while the direction counts it
 * upwards, so the sign of y flips between input and expectation. Letting go, hiding the pad and
 * destroying it must each bring the direction back to zero.
 */
#include "engine/ui/UiControlPad.hpp"

#include <gtest/gtest.h>

#include "engine/input/InputScript.hpp"
#include "tests/engine/ui/FingerBackend.hpp"
#include "tests/engine/ui/UiTestScene.hpp"

namespace eng {
namespace {

using test::makeCanvas;
using test::makeWidget;

// Base radius 100 (knob radius 42): the knob's centre travels 79 units from the pad's centre.
constexpr UiRect kPad{100, 400, 200, 200};
const Vec2 kCentre = test::centreOf(kPad);

struct PadCase {
    const char* what;
    Vec2 offset;    // screen pixels from the centre, y down
    Vec2 direction; // what the pad reports, y up
};

TEST(UiControlPad, HeldKnobGivesTheDirectionAndLettingGoGivesZero) {
    // 50 / 79 = 0.633 of full travel; less the 0.08 dead zone and stretched over the remaining
    // 0.92, that is 0.601.
    const float half = (50.0f / 79.0f - 0.08f) / 0.92f; // half a push, past the dead zone
    // An offset of 3 is 0.038 of the travel, under 0.08, so it reads zero. Offsets of 95 and (-90,
    // 90), which is 127 long, pass 79 and are cut to length 1 with their direction kept.
    const PadCase cases[] = {
        {"at the centre", {0, 0}, {0, 0}},
        {"inside the dead zone", {3, 0}, {0, 0}},
        {"half way up", {0, -50}, {0, half}},
        {"past the rim to the right", {95, 0}, {1, 0}},
        {"past the rim down and left", {-90, 90}, {-0.7071f, -0.7071f}},
    };
    for (const auto& tc : cases) {
        SCOPED_TRACE(tc.what);
        test::TestWorld w;
        UiControlPad& pad = makeWidget<UiControlPad>(makeCanvas(w.world()).object(), "Pad", kPad);
        test::play(w, InputScript().hold(1, kCentre + tc.offset, 20));
        w.step(10);
        EXPECT_TRUE(pad.held());
        EXPECT_NEAR(w->input().controllerDirection().x, tc.direction.x, 1e-3f);
        EXPECT_NEAR(w->input().controllerDirection().y, tc.direction.y, 1e-3f);
        w.step(15);
        EXPECT_FALSE(pad.held());
        EXPECT_EQ(w->input().controllerDirection(), Vec2(0));
    }
}

TEST(UiControlPad, KnobFollowsADragAndAPressOutsideDoesNothing) {
    test::TestWorld w;
    UiControlPad& pad = makeWidget<UiControlPad>(makeCanvas(w.world()).object(), "Pad", kPad);
    test::play(w, InputScript().tap(1, {600, 300}).drag(5, kCentre, kCentre + Vec2(0, -200), 20));
    w.step(4);
    EXPECT_FALSE(pad.held()) << "a tap elsewhere on the screen";
    EXPECT_EQ(w->input().controllerDirection(), Vec2(0));
    // The drag moves 200 / 20 = 10 pixels a frame from frame 5, so by frame 12 it is about 70 up,
    // short of the full 79.
    w.step(8);
    const float early = w->input().controllerDirection().y;
    EXPECT_GT(early, 0.0f);
    EXPECT_LT(early, 1.0f);
    w.step(12);
    EXPECT_NEAR(w->input().controllerDirection().y, 1.0f, 1e-4f) << "pulled all the way up";
    w.step(5);
    EXPECT_EQ(w->input().controllerDirection(), Vec2(0));
}

TEST(UiControlPad, ARealFingerDrivesItAndHidingItMidPressLetsGo) {
    test::TestWorld w;
    test::FingerBackend fingers;
    w->setBackend(&fingers);
    UiControlPad& pad = makeWidget<UiControlPad>(makeCanvas(w.world()).object(), "Pad", kPad);
    const Vec2 right = test::inputPoint(w.world(), kCentre + Vec2(120, 0));
    fingers.next([&](Input& in) { in.fingerDown(0, test::inputPoint(w.world(), kCentre)); });
    fingers.next([&](Input& in) { in.fingerMove(0, right); });
    w.step(4);
    EXPECT_TRUE(pad.held());
    EXPECT_NEAR(w->input().controllerDirection().x, 1.0f, 1e-4f);

    // The room leaves steering while the finger is still down.
    pad.object().setActive(false);
    w.step(2);
    EXPECT_FALSE(pad.held());
    EXPECT_EQ(w->input().controllerDirection(), Vec2(0));
    fingers.next([&](Input& in) { in.fingerUp(0, right); });
    w.step(2);
    // fingers is declared after w and so is destroyed first; the world must not keep its address.
    w->setBackend(nullptr);
}

TEST(UiControlPad, DestroyedWhileHeldLeavesNoPushBehind) {
    test::TestWorld w;
    UiControlPad& pad = makeWidget<UiControlPad>(makeCanvas(w.world()).object(), "Pad", kPad);
    test::play(w, InputScript().hold(1, kCentre + Vec2(0, -95), 30));
    w.step(5);
    ASSERT_NEAR(w->input().controllerDirection().y, 1.0f, 1e-4f);
    // The scripted hold runs for 30 frames and only 5 have passed, so the zero comes from the
    // destruction, not from a release. The pad reference must not be used after this.
    w->destroy(pad.object());
    w.step(2);
    EXPECT_EQ(w->input().controllerDirection(), Vec2(0));
}

} // namespace
} // namespace eng
