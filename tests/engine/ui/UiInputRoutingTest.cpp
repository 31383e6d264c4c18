#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/UiButton.hpp"
#include "engine/ui/UiControlPad.hpp"
#include "tests/engine/ui/FingerBackend.hpp"
#include "tests/engine/ui/UiTestScene.hpp"

namespace eng {
namespace {

using test::centreOf;
using test::makeCanvas;
using test::makeWidget;

constexpr UiRect kButton{500, 300, 200, 80};
constexpr UiRect kPad{60, 460, 200, 200};

// Game code as the room has it: it looks at every touch it is given, in its update.
class RoomToucher : public Clonable<RoomToucher> {
public:
    std::vector<int> fingersSeen;
    int pointerDowns = 0;
    void onUpdate() override {
        const Input& in = world().input();
        for (const Touch& t : in.touches())
            if (t.phase == TouchPhase::Began) fingersSeen.push_back(t.fingerId);
        pointerDowns += in.pointerDown();
    }
};

// A tap on a button clicks it and never reaches the game, for the whole life of the touch (also
// when the finger slides off the button); a tap beside it reaches the game and clicks nothing.
TEST(UiInputRouting, TouchesTakenByWidgetsNeverReachGameCode) {
    struct Case {
        const char* what;
        InputScript script;
        int clicks;
        int gameTouches;
    };
    const Vec2 c = centreOf(kButton);
    const Case cases[] = {
        {"a tap on the button", InputScript().tap(0, c), 1, 0},
        {"a press that slides off the button", InputScript().drag(0, c, {100, 100}, 10), 0, 0},
        {"a tap on the room", InputScript().tap(0, {100, 100}), 0, 1},
        {"a drag from the room onto the button", InputScript().drag(0, {100, 100}, c, 10), 0, 1},
    };
    for (const Case& tc : cases) {
        test::TestWorld w;
        UiButton& button = makeWidget<UiButton>(makeCanvas(w.world()).object(), "Button", kButton);
        int clicks = 0;
        button.onClick.add([&] { ++clicks; });
        auto& room = w->createObject("Room").addComponent<RoomToucher>();
        test::play(w, tc.script);
        w.step(30);
        EXPECT_EQ(clicks, tc.clicks) << tc.what;
        EXPECT_EQ(static_cast<int>(room.fingersSeen.size()), tc.gameTouches) << tc.what;
        EXPECT_EQ(room.pointerDowns, tc.gameTouches) << tc.what << ": the pointer button follows its touch";
    }
}

// One finger holds the pad while another taps a button: both work, and neither finger reaches
// the game; a third finger on the room does.
TEST(UiInputRouting, PadHeldByOneFingerAndButtonPressedByAnother) {
    test::TestWorld w;
    test::FingerBackend fingers;
    w->setBackend(&fingers);
    UiCanvas& canvas = makeCanvas(w.world());
    UiControlPad& pad = makeWidget<UiControlPad>(canvas.object(), "Pad", kPad);
    UiButton& button = makeWidget<UiButton>(canvas.object(), "Button", kButton);
    int clicks = 0;
    button.onClick.add([&] { ++clicks; });
    auto& room = w->createObject("Room").addComponent<RoomToucher>();
    auto at = [&](Vec2 screen) { return test::inputPoint(w.world(), screen); };
    const Vec2 padCentre = centreOf(kPad);

    fingers.next([&](Input& in) { in.fingerDown(0, at(padCentre)); });
    fingers.next([&](Input& in) { in.fingerMove(0, at(padCentre + Vec2(0, -95))); });
    w.step(3);
    ASSERT_TRUE(pad.held());
    EXPECT_NEAR(w->input().controllerDirection().y, 1.0f, 1e-4f);

    fingers.next([&](Input& in) { in.fingerDown(1, at(centreOf(kButton))); });
    fingers.next([&](Input& in) { in.fingerUp(1, at(centreOf(kButton))); });
    fingers.next([&](Input& in) { in.fingerDown(2, at({1100, 100})); });
    w.step(4);
    EXPECT_EQ(clicks, 1) << "the button clicks while the pad is held";
    EXPECT_TRUE(pad.held()) << "and the pad keeps its finger";
    EXPECT_NEAR(w->input().controllerDirection().y, 1.0f, 1e-4f);
    ASSERT_EQ(room.fingersSeen.size(), 1u) << "only the finger on the room reaches the game";
    EXPECT_EQ(w->input().touchCount(), 1);
    EXPECT_EQ(w->input().allTouches().size(), 2u);

    fingers.next([&](Input& in) {
        in.fingerUp(0, at(padCentre + Vec2(0, -95)));
        in.fingerUp(2, at({1100, 100}));
    });
    w.step(2);
    EXPECT_FALSE(pad.held());
    EXPECT_EQ(w->input().controllerDirection(), Vec2(0));
    w->setBackend(nullptr);
}

} // namespace
} // namespace eng
