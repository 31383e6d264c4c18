/*
 * Checks which widget answers for a point on screen, and whether a pointer or touch counts as
 * being over the UI. Layouts and test points are written in window pixels with y down, and
 * inputPoint flips each point into the y-up input pixels that UiSystem takes. HitScene supplies
 * overlapping layers for the ordering and built-in family tests, while the transform and touch
 * tests build their own worlds.
 */
#include <gtest/gtest.h>

#include "engine/ui/UiButton.hpp"
#include "engine/ui/UiLabel.hpp"
#include "engine/ui/UiScrollList.hpp"
#include "tests/engine/ui/UiTestScene.hpp"

namespace eng {
namespace {

using test::inputPoint;
using test::makeCanvas;
using test::makeWidget;

// Two canvases: "back" (sort 0) with a panel and an overlapping later sibling, "front"
// (sort 5, created first) with a small panel, a label without raycasting and a built-in card.
struct HitScene {
    // Owns the widgets that the raw pointers below refer to, so those pointers are good only while
    // the scene lives.
    test::TestWorld w;
    UiPanel* backPanel;
    UiPanel* overlap;
    UiPanel* front;
    UiLabel* label;
    UiPanel* builtInCard;
    UiPanel* builtInChild;

    HitScene() {
        UiCanvas& frontCanvas = makeCanvas(w.world(), "Front", 5);
        UiCanvas& backCanvas = makeCanvas(w.world(), "Back", 0);
        backPanel = &makeWidget<UiPanel>(backCanvas.object(), "BackPanel", {100, 100, 400, 300});
        overlap = &makeWidget<UiPanel>(backCanvas.object(), "Overlap", {300, 200, 300, 300});
        // Spans 350..400 by 250..300, inside both back panels, so three widgets lie under (375,
        // 275) and the canvas sort order has to decide.
        front = &makeWidget<UiPanel>(frontCanvas.object(), "Front", {350, 250, 50, 50});
        label = &makeWidget<UiLabel>(frontCanvas.object(), "Label", {120, 120, 100, 40});
        builtInCard = &makeWidget<UiPanel>(frontCanvas.object(), "Card", {800, 100, 200, 200});
        builtInCard->builtIn = true;
        // Placed relative to the card: 800 + 10 and 100 + 10 give a window rectangle from (810,
        // 110) to (860, 160), which holds the test point (820, 120).
        builtInChild = &makeWidget<UiPanel>(builtInCard->object(), "CardChild", {10, 10, 50, 50});
        w.step();
    }
    UiWidget* hit(Vec2 screen) { return UiSystem::of(w.world()).hitTest(inputPoint(w.world(), screen)); }
};

TEST(UiHitTest, TopmostWidgetBySortOrderSiblingOrderAndFlags) {
    HitScene s;
    struct Case {
        const char* what;
        Vec2 at;
        UiWidget* expected;
    };
    const Case cases[] = {
        {"only the back panel", {150, 350}, s.backPanel},
        {"the later sibling covers the earlier", {450, 350}, s.overlap},
        {"a higher canvas wins though created first", {375, 275}, s.front},
        {"a label without raycasting lets the panel below answer", {150, 130}, s.backPanel},
        {"a child of the card (in the card's space)", {820, 120}, s.builtInChild},
        {"nothing", {1200, 700}, nullptr},
    };
    for (const Case& c : cases) EXPECT_EQ(s.hit(c.at), c.expected) << c.what;

    // Peels the stack at (375, 275) from the top, so each query must fall through to the next
    // layer. No frame is stepped in between: the flags have to count at once.
    s.front->object().setActive(false);
    EXPECT_EQ(s.hit({375, 275}), s.overlap) << "a hidden widget is not hit";
    s.overlap->raycastTarget = false;
    EXPECT_EQ(s.hit({375, 275}), s.backPanel) << "nor one that is not a raycast target";
    s.w->find("Back")->setActive(false);
    EXPECT_EQ(s.hit({375, 275}), nullptr) << "nor anything on a hidden canvas";
}

TEST(UiHitTest, BuiltInFamilyIsAskedSeparately) {
    HitScene s;
    UiSystem& ui = UiSystem::of(s.w.world());
    auto at = [&](Vec2 p) { return inputPoint(s.w.world(), p); };
    EXPECT_TRUE(ui.pointerOverUi(at({150, 350})));
    EXPECT_FALSE(ui.pointerOverBuiltIn(at({150, 350}))) << "the back panel is not in the family";
    EXPECT_TRUE(ui.pointerOverBuiltIn(at({900, 250})));
    EXPECT_TRUE(ui.pointerOverBuiltIn(at({820, 120}))) << "children inherit the family";
    EXPECT_FALSE(ui.pointerOverUi(at({1200, 700})));

    // Sort order -1 puts this canvas under Back (0), and its panel spans 140..160 by 340..360
    // around (150, 350). hitTest still returns the back panel, whereas pointerOverBuiltIn must
    // look past the topmost widget.
    UiCanvas& family = makeCanvas(s.w.world(), "Family", -1);
    family.builtIn = true;
    makeWidget<UiPanel>(family.object(), "Under", {140, 340, 20, 20});
    EXPECT_EQ(ui.hitTest(at({150, 350})), s.backPanel) << "a lower canvas stays under";
    EXPECT_TRUE(ui.pointerOverBuiltIn(at({150, 350}))) << "but answers for its family";
}

TEST(UiHitTest, TransformedAndClippedWidgets) {
    test::TestWorld w;
    UiCanvas& canvas = makeCanvas(w.world());
    UiPanel& rotated = makeWidget<UiPanel>(canvas.object(), "Rotated", {500, 300, 200, 20});
    rotated.setRotation(90); // now a tall thin bar around (600, 310)
    UiPanel& scaled = makeWidget<UiPanel>(canvas.object(), "Scaled", {100, 500, 100, 100});
    scaled.setScale({2, 2}); // about its centre (150, 550): spans 50..250
    UiScrollList& list = makeWidget<UiScrollList>(canvas.object(), "List", {900, 100, 200, 200});
    // Keeps the list itself from answering, so hits inside its viewport have to come from its
    // children.
    list.raycastTarget = false;
    UiPanel& inside = makeWidget<UiPanel>(list.object(), "Inside", {0, 0, 200, 150});
    // Lies at window y 350..500 before scrolling, wholly below the viewport, which ends at y 300.
    UiPanel& below = makeWidget<UiPanel>(list.object(), "Below", {0, 250, 200, 150});
    w.step();
    UiSystem& ui = UiSystem::of(w.world());
    auto hit = [&](Vec2 p) { return ui.hitTest(inputPoint(w.world(), p)); };
    // Inside the turned bar (590..610 by 210..410) but above the unturned one (y 300..320); the
    // next point is the reverse case.
    EXPECT_EQ(hit({600, 230}), &rotated);
    EXPECT_EQ(hit({520, 310}), nullptr) << "outside the rotated bar";
    // Left of the unscaled edge at x = 100, so this hits only if the scale is applied.
    EXPECT_EQ(hit({60, 510}), &scaled);
    EXPECT_EQ(hit({1000, 150}), &inside);
    EXPECT_EQ(hit({1000, 360}), nullptr) << "the part of a list child outside the viewport is clipped";
    // Moves the lower panel up to y 250..400, so its first 50 pixels enter the viewport and (1000,
    // 280) lands on it.
    list.scrollTo(100);
    EXPECT_FLOAT_EQ(list.scroll(), 100) << "the measured content is 400 tall in a 200 viewport";
    EXPECT_EQ(hit({1000, 280}), &below);
    // The content ends at 250 + 150 = 400, so the furthest offset is 400 - 200 = 200 and the
    // request is clamped to it.
    list.scrollTo(1000);
    EXPECT_FLOAT_EQ(list.scroll(), 200) << "scrolling stops at the end of the content";
}

TEST(UiHitTest, TouchesThatBeginOverUiStayOverUiForTheirLife) {
    test::TestWorld w;
    UiCanvas& canvas = makeCanvas(w.world());
    makeWidget<UiPanel>(canvas.object(), "Panel", {0, 0, 300, 300});
    w.step();
    UiSystem& ui = UiSystem::of(w.world());
    Input& in = w->input();
    auto at = [&](Vec2 p) { return inputPoint(w.world(), p); };

    // Finger 1 starts on the panel and slides into the room; finger 2 starts in the room and
    // slides over the panel. Real fingers are reported with ids offset by the input.
    in.fingerDown(1, at({100, 100}));
    in.fingerDown(2, at({800, 500}));
    const int first = in.touches()[0].fingerId, second = in.touches()[1].fingerId;
    EXPECT_TRUE(ui.touchOverUi(first)) << "asked before the system saw the touch";
    EXPECT_FALSE(ui.touchOverUi(second));
    // Lets the system process both touches where they began. The fingers then swap places, and the
    // answers must still follow the starting points.
    w.step();
    in.fingerMove(1, at({800, 400}));
    in.fingerMove(2, at({100, 100}));
    EXPECT_TRUE(ui.touchOverUi(first));
    EXPECT_FALSE(ui.touchOverUi(second));
    EXPECT_FALSE(ui.touchOverUi(99)) << "an unknown finger";
}

} // namespace
} // namespace eng
