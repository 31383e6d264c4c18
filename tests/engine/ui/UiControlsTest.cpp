/*
 * Plays scripted pointers against buttons, drag items, a scroll list, a toggle and a slider, and
 * checks what their events report. The tests place widgets on a canvas by rectangle, add listeners
 * that write into locals, play a script and step the world past its last frame. Script frames
 * count from the call to play, so a later script can start at 0 again. Widgets also compete for a
 * pointer: a panel on top or a list that starts to scroll keeps a button from clicking.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/UiButton.hpp"
#include "engine/ui/UiDragItem.hpp"
#include "engine/ui/UiImage.hpp"
#include "engine/ui/UiLabel.hpp"
#include "engine/ui/UiScrollList.hpp"
#include "engine/ui/UiSlider.hpp"
#include "engine/ui/UiToggle.hpp"
#include "tests/engine/ui/UiTestScene.hpp"

namespace eng {
namespace {

using test::centreOf;
using test::makeCanvas;
using test::makeWidget;

constexpr UiRect kButton{500, 300, 200, 80};

struct ButtonCase {
    const char* what;
    InputScript script;
    int clicks;
};

TEST(UiButton, ClickFiresOnceOnReleaseInside) {
    const Vec2 c = centreOf(kButton);
    const ButtonCase cases[] = {
        {"a tap", InputScript().tap(0, c), 1},
        {"a long press", InputScript().hold(0, c, 40), 1},
        {"a press that wanders inside", InputScript().drag(0, c, c + Vec2(60, 20), 10), 1},
        {"released outside", InputScript().drag(0, c, {100, 100}, 10), 0},
        {"began outside, released inside", InputScript().drag(0, {100, 100}, c, 10), 0},
        {"two taps", InputScript().tap(0, c).tap(5, c), 2},
    };
    // A new world for each case, so no press or count carries over.
    for (const auto& tc : cases) {
        test::TestWorld w;
        UiCanvas& canvas = makeCanvas(w.world());
        UiButton& button = makeWidget<UiButton>(canvas.object(), "Button", kButton);
        // The caption covers the whole button, 200 by 80; the expected clicks show that a label
        // lets the press through to its parent.
        makeWidget<UiLabel>(button.object(), "Caption", {0, 0, 200, 80}).text = "OK";
        int clicks = 0, systemClicks = 0;
        button.onClick.add([&] { ++clicks; });
        UiSystem::of(w.world()).buttonClicked.add([&](UiButton& b) { systemClicks += &b == &button; });
        test::play(w, tc.script);
        w.step(60);
        EXPECT_EQ(clicks, tc.clicks) << tc.what;
        EXPECT_EQ(systemClicks, tc.clicks) << tc.what;
    }
}

TEST(UiButton, PressLookAndScaleFollowThePointerAndNothingFiresWhenCoveredOrDisabled) {
    test::TestWorld w;
    UiCanvas& canvas = makeCanvas(w.world());
    UiButton& button = makeWidget<UiButton>(canvas.object(), "Button", kButton);
    int clicks = 0;
    button.onClick.add([&] { ++clicks; });
    const Vec2 c = centreOf(kButton);
    // A 30-frame press: pressed look while held, the click on release.
    test::play(w, InputScript().hold(0, c, 30));
    w.step(10);
    EXPECT_TRUE(button.isPressed());
    EXPECT_LT(button.visualScale(), 0.97f) << "a held button shrinks";
    EXPECT_GT(button.visualScale(), 0.9f);
    // Brings the count to 40 frames, past the release at 30; the 30 after that give the spring
    // time to settle.
    w.step(30);
    EXPECT_EQ(clicks, 1);
    w.step(30);
    EXPECT_FALSE(button.isPressed());
    EXPECT_NEAR(button.visualScale(), 1.0f, 1e-3f) << "and springs back";

    button.interactable = false;
    test::play(w, InputScript().tap(0, c));
    w.step(5);
    EXPECT_EQ(clicks, 1) << "a disabled button does not click";

    // Made clickable again, so that only the cover can account for the missing click. The cover
    // spans 450 to 750 by 250 to 450, which takes in the whole button.
    button.interactable = true;
    makeWidget<UiPanel>(canvas.object(), "Cover", {450, 250, 300, 200});
    test::play(w, InputScript().tap(0, c));
    w.step(5);
    EXPECT_EQ(clicks, 1) << "a panel over the button takes the tap";
}

TEST(UiButton, ListenersOnDestroyedTargetsAreSkipped) {
    struct Counter : Clonable<Counter> {
        int hits = 0;
        // The name is bound here because the second listener below finds the method by the string
        // "Hit".
        Counter() { bind("Hit", &Counter::Hit); }
        void Hit() { ++hits; }
    };
    test::TestWorld w;
    UiCanvas& canvas = makeCanvas(w.world());
    UiButton& button = makeWidget<UiButton>(canvas.object(), "Button", kButton);
    Counter& byMethod = w->createObject("A").addComponent<Counter>();
    Counter& byName = w->createObject("B").addComponent<Counter>();
    button.addListener(byMethod, &Counter::Hit);
    button.addListener(byName.object(), "Hit");
    button.click();
    EXPECT_EQ(byMethod.hits, 1);
    EXPECT_EQ(byName.hits, 1);
    w->destroy(byMethod.object());
    w->destroy(byName.object());
    w.step();
    button.click(); // must not touch the destroyed components
    // The two Counter references can no longer be read once their objects are destroyed, so the
    // check is that the click logged no error.
    EXPECT_EQ(w.log().count(LogLevel::Error), 0);
}

TEST(UiDragItem, HooksRunInOrderWithPointerPositions) {
    test::TestWorld w;
    UiCanvas& canvas = makeCanvas(w.world());
    UiPanel& target = makeWidget<UiPanel>(canvas.object(), "Bowl", {800, 400, 200, 200});
    UiImage& image = makeWidget<UiImage>(canvas.object(), "Bone", {100, 100, 80, 80});
    UiDragItem& drag = image.object().addComponent<UiDragItem>();
    std::vector<std::string> calls;
    Vec2 lastMove{0};
    UiWidget* droppedOn = nullptr;
    UiPointer end;
    drag.onDragStart.add([&](const UiPointer&) { calls.push_back("start"); });
    drag.onDragMove.add([&](const UiPointer& p) {
        // Folds a run of moves into one entry. back() needs a non-empty vector, which holds
        // because a start comes before the first move.
        if (calls.back() != "move") calls.push_back("move");
        lastMove = p.screen;
    });
    drag.onDragEnd.add([&](const UiPointer& p) {
        calls.push_back("end");
        // The pointer ends at (900, 500), inside the bowl's 800 to 1000 by 400 to 600. The item is
        // there too, yet the drop must name the bowl, not the item.
        droppedOn = p.over.get();
        end = p;
    });
    // The press lands on the image's centre, 100 + 80 / 2 = 140, so the item's final position can
    // be compared with the pointer's.
    test::play(w, InputScript().drag(0, {140, 140}, {900, 500}, 20));
    w.step(30);
    EXPECT_EQ(calls, (std::vector<std::string>{"start", "move", "end"}));
    EXPECT_EQ(lastMove, Vec2(900, 500));
    EXPECT_EQ(droppedOn, &target) << "the drop reports the widget under the item";
    EXPECT_EQ(end.screen, Vec2(900, 500));
    EXPECT_EQ(end.position, Vec2(900, 720 - 500)) << "input pixels are y up";
    EXPECT_NEAR(image.position().x, 900, 1e-3) << "the item followed the pointer";
    EXPECT_NEAR(image.position().y, 500, 1e-3);

    // A press that never moves past the threshold is no drag; returnOnRelease puts it back.
    calls.clear();
    drag.returnOnRelease = true;
    test::play(w, InputScript().tap(0, {900, 500}).drag(10, {900, 500}, {300, 300}, 10));
    w.step(30);
    EXPECT_EQ(calls, (std::vector<std::string>{"start", "move", "end"}));
    EXPECT_NEAR(image.position().x, 900, 1e-3);
}

// Reports mouse-wheel notches during the frame, as the desktop backend does.
struct WheelBackend : Backend {
    float wheel = 0;
    void pollInput(Input& in) override {
        in.addWheel(wheel);
        // Cleared after one poll, so the notches a test sets count for a single frame.
        wheel = 0;
    }
    void render(World&) override {}
    Vec2 screenSize() const override { return {1280, 720}; }
};

TEST(UiScrollList, DragScrollsAndTakesOverAPressOnAButtonInside) {
    test::TestWorld w;
    WheelBackend backend;
    w->setBackend(&backend);
    UiCanvas& canvas = makeCanvas(w.world());
    UiScrollList& list = makeWidget<UiScrollList>(canvas.object(), "List", {100, 100, 300, 400});
    // With inertia the list could coast on after the release, and the scroll would not equal the
    // 250 dragged.
    list.inertia = false;
    std::vector<UiButton*> rows;
    int clicks = 0;
    for (int i = 0; i < 10; ++i) {
        rows.push_back(&makeWidget<UiButton>(list.object(), "Row" + std::to_string(i), {0, i * 100.0f, 300, 100}));
        rows.back()->onClick.add([&] { ++clicks; });
    }
    w.step();
    // Ten rows of 100 make 1000 units in a list 400 high, so 600 can be scrolled.
    EXPECT_FLOAT_EQ(list.maxScroll(), 600);
    // Drag up by 250 from the middle of row 2: the list scrolls, the row never clicks.
    test::play(w, InputScript().drag(0, {250, 345}, {250, 95}, 20));
    w.step(30);
    EXPECT_EQ(clicks, 0);
    EXPECT_NEAR(list.scroll(), 250, 1.0);
    // A tap now lands on the row scrolled under the pointer (row 4 sits at 400-490 in the list).
    int row4 = 0;
    rows[4]->onClick.add([&] { ++row4; });
    // List top 100, plus the middle of row 4 at 450, less the scroll of 250, gives screen y 300.
    test::play(w, InputScript().tap(0, {250, 100 + 450 - 250}));
    w.step(5);
    EXPECT_EQ(row4, 1);
    // The wheel scrolls too, within the ends.
    backend.wheel = -20;
    w.step();
    EXPECT_FLOAT_EQ(list.scroll(), 600);
    backend.wheel = 2;
    w.step();
    EXPECT_FLOAT_EQ(list.scroll(), 600 - 2 * list.wheelStep);
    // backend is destroyed before w, being declared after it, so the world lets go of it here.
    w->setBackend(nullptr);
}

TEST(UiControls, ToggleAndSliderFollowThePointer) {
    test::TestWorld w;
    UiCanvas& canvas = makeCanvas(w.world());
    UiToggle& toggle = makeWidget<UiToggle>(canvas.object(), "Toggle", {100, 100, 80, 40});
    UiSlider& slider = makeWidget<UiSlider>(canvas.object(), "Slider", {100, 300, 440, 40});
    std::vector<bool> flips;
    std::vector<float> values;
    toggle.onValueChanged.add([&](bool on) { flips.push_back(on); });
    slider.onValueChanged.add([&](float v) { values.push_back(v); });
    // The knob (40 wide) travels 400 units: x = 120 is 0, x = 520 is 1.
    test::play(w, InputScript().tap(0, {140, 120}).tap(4, {140, 120}).drag(10, {220, 320}, {620, 320}, 10));
    w.step(30);
    EXPECT_EQ(flips, (std::vector<bool>{true, false}));
    ASSERT_FALSE(values.empty());
    // (220 - 120) / 400 = 0.25; the drag then ends at 620, which would be 1.25, and is held to 1.
    EXPECT_NEAR(values.front(), 0.25f, 1e-3f) << "pressing on the track jumps there";
    EXPECT_FLOAT_EQ(slider.value(), 1.0f) << "dragging past the end stops at 1";
}

} // namespace
} // namespace eng
