/*
 * Checks the draw commands that a step produces from canvases and from immediate-mode Gui calls.
 * Widgets are laid out in canvas units, scaled to window pixels and written in order, a parent
 * before its children and a lower sort order before a higher one. Alpha, tint and text wrapping
 * are already worked into the commands, so the tests read colours, rectangles and text there and
 * need no real drawing. A change to a widget shows up in the list after the next step.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/World.hpp"
#include "engine/ui/Gui.hpp"
#include "engine/ui/UiButton.hpp"
#include "engine/ui/UiLabel.hpp"
#include "tests/engine/ui/UiTestScene.hpp"

namespace eng {
namespace {

using test::makeCanvas;
using test::makeWidget;

void expectRect(const UiRect& actual, const UiRect& expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, 0.01f) << what;
    EXPECT_NEAR(actual.y, expected.y, 0.01f) << what;
    EXPECT_NEAR(actual.w, expected.w, 0.01f) << what;
    EXPECT_NEAR(actual.h, expected.h, 0.01f) << what;
}

// A card (rounded, shadowed) with a centred title, and a badge pinned to the top-right corner.
TEST(UiDrawList, SmallCanvasAtTwoWindowSizes) {
    struct Size {
        Vec2 window;
        UiCanvas::ScaleMode mode;
        float scale; // pixels per UI unit
    };
    // Fit takes the smaller of width / 1280 and height / 720: for 1920 by 800 that is min(1.5,
    // 1.111) = 1.111. Match here gives the geometric mean of the two: sqrt(1 * 1.422) = 1.193.
    const Size sizes[] = {
        {{1280, 720}, UiCanvas::ScaleMode::Fit, 1.0f},
        {{640, 360}, UiCanvas::ScaleMode::Fit, 0.5f},
        {{1280, 1024}, UiCanvas::ScaleMode::Fit, 1.0f}, // the extra height is below
        {{1920, 800}, UiCanvas::ScaleMode::Fit, 800.0f / 720.0f},
        {{1280, 1024}, UiCanvas::ScaleMode::Match, std::sqrt(1024.0f / 720.0f)}, // half width, half height
    };
    for (const Size& size : sizes) {
        const std::string what = std::to_string(int(size.window.x)) + "x" + std::to_string(int(size.window.y));
        test::TestWorld w;
        HeadlessBackend backend(size.window);
        w->setBackend(&backend);
        UiCanvas& canvas = makeCanvas(w.world());
        canvas.scaleMode = size.mode;
        UiPanel& card = makeWidget<UiPanel>(canvas.object(), "Card", {100, 50, 400, 300});
        card.color = Color::rgb(0xfff6e5);
        card.cornerRadius = 12;
        card.shadowSoftness = 10;
        card.shadowOffset = {0, 4};
        UiLabel& title = card.object().world().createObject("Title", &card.object()).addComponent<UiLabel>();
        // The last inset is the bottom one: 300 - 240 leaves a height of 60.
        title.stretch(0, 0, 0, 240); // the top 60 units of the card
        title.text = "Hello";
        title.fontSize = 24;
        title.align = TextAlign::Center;
        UiPanel& badge = makeWidget<UiPanel>(canvas.object(), "Badge", {0, 0, 60, 60});
        // Anchor and pivot are both the top-right corner, so the position is the offset between
        // the two: 20 units in from the right and 20 down.
        badge.setAnchor({1, 0});
        badge.pivot = {1, 0};
        badge.setPosition({-20, 20});
        w.step();

        const auto& lists = UiSystem::of(w.world()).drawLists();
        ASSERT_EQ(lists.size(), 1u) << what;
        const auto& cmds = lists[0].commands;
        ASSERT_EQ(cmds.size(), 3u) << what;
        const float s = size.scale;
        EXPECT_EQ(cmds[0].kind, UiDrawCommand::Kind::Rect);
        expectRect(cmds[0].rect, {100 * s, 50 * s, 400 * s, 300 * s}, what + " card");
        EXPECT_NEAR(cmds[0].cornerRadius, 12 * s, 1e-3f);
        EXPECT_NEAR(cmds[0].shadowSoftness, 10 * s, 1e-3f);
        EXPECT_NEAR(cmds[0].shadowOffset.y, 4 * s, 1e-3f);
        EXPECT_EQ(cmds[0].color, card.color);
        EXPECT_EQ(cmds[1].kind, UiDrawCommand::Kind::Text);
        EXPECT_EQ(cmds[1].text, "Hello");
        EXPECT_EQ(cmds[1].align, TextAlign::Center);
        EXPECT_NEAR(cmds[1].fontSize, 24 * s, 1e-3f);
        expectRect(cmds[1].rect, {100 * s, 50 * s, 400 * s, 60 * s}, what + " title");
        // Canvas width in units, for example 1920 / 1.111 = 1728. The badge's left edge is 20 + 60
        // = 80 units short of that.
        const float canvasWidth = size.window.x / s;
        expectRect(cmds[2].rect, {(canvasWidth - 80) * s, 20 * s, 60 * s, 60 * s}, what + " badge");
        w->setBackend(nullptr);
    }
}

TEST(UiDrawList, AlphaRotationClipAndOrder) {
    test::TestWorld w;
    // The canvas with the higher order is made first, so the check below can tell sort order from
    // creation order.
    UiCanvas& top = makeCanvas(w.world(), "Top", 2);
    UiCanvas& bottom = makeCanvas(w.world(), "Bottom", 1);
    UiPanel& parent = makeWidget<UiPanel>(top.object(), "Parent", {0, 0, 200, 200});
    parent.alpha = 0.5f;
    UiPanel& child = makeWidget<UiPanel>(parent.object(), "Child", {50, 50, 100, 20});
    child.color = {1, 0, 0, 0.8f};
    child.setRotation(30);
    UiPanel& gone = makeWidget<UiPanel>(top.object(), "Gone", {0, 0, 10, 10});
    gone.alpha = 0;
    makeWidget<UiPanel>(bottom.object(), "Below", {0, 0, 10, 10});
    UiButton& disabled = makeWidget<UiButton>(bottom.object(), "Disabled", {300, 0, 100, 40});
    disabled.interactable = false;
    UiLabel& caption = makeWidget<UiLabel>(disabled.object(), "Caption", {0, 0, 100, 40});
    caption.text = "Off";
    caption.color = {1, 1, 1, 1};
    w.step();

    // The reference stays bound to the system's own lists, so the checks after the later steps see
    // the rebuilt commands.
    const auto& lists = UiSystem::of(w.world()).drawLists();
    ASSERT_EQ(lists.size(), 2u);
    ASSERT_EQ(lists[0].commands.size(), 3u) << "the lower sort order comes first";
    EXPECT_EQ(lists[0].commands[1].color, disabled.disabledColor);
    // The caption is white, so tinting it gives the tint itself.
    disabled.disabledChildTint = {0.5f, 0.5f, 0.5f, 0.6f};
    w.step();
    EXPECT_EQ(lists[0].commands[2].color, Color(0.5f, 0.5f, 0.5f, 0.6f)) << "a disabled button tints its caption";
    disabled.interactable = true;
    w.step();
    EXPECT_EQ(lists[0].commands[2].color, caption.color);
    ASSERT_EQ(lists[1].commands.size(), 2u) << "a widget at alpha 0 draws nothing";
    const UiDrawCommand& c = lists[1].commands[1];
    // The parent's 0.5 times the 0.8 in the child's own colour gives 0.4.
    EXPECT_NEAR(c.color.a, 0.4f, 1e-5f) << "alpha multiplies down the tree";
    EXPECT_NEAR(c.rotationDegrees, -30, 1e-3f) << "30 counter-clockwise is -30 in the draw list's clockwise angles";
    expectRect(c.rect, {50, 50, 100, 20}, "rotation keeps the rect about its centre");
}

TEST(UiLabel, WrapsAndShrinksWithTheFontMetrics) {
    test::TestWorld w;
    UiCanvas& canvas = makeCanvas(w.world());
    // The built-in metrics give 0.6 em per character: 12 units at size 20.
    UiLabel& wrapped = makeWidget<UiLabel>(canvas.object(), "Wrapped", {0, 0, 100, 200});
    wrapped.text = "one two three four";
    wrapped.fontSize = 20;
    // At 12 units a character, 100 units hold 8: "one two" takes 7, while "three four" would take
    // 10 and is split.
    wrapped.wrap = true;
    wrapped.verticalAlign = VerticalAlign::Top;
    // Eleven characters need 132 units at size 20, twice the width of 66, so the size must come
    // down to 10 or less.
    UiLabel& shrunk = makeWidget<UiLabel>(canvas.object(), "Shrunk", {0, 300, 66, 40});
    shrunk.text = "Hello world";
    shrunk.fontSize = 20;
    shrunk.shrinkToFit = true;
    w.step();
    const auto& cmds = UiSystem::of(w.world()).drawLists()[0].commands;
    ASSERT_EQ(cmds.size(), 4u);
    EXPECT_EQ(cmds[0].text, "one two");
    EXPECT_EQ(cmds[1].text, "three");
    EXPECT_EQ(cmds[2].text, "four");
    EXPECT_NEAR(cmds[1].rect.y - cmds[0].rect.y, 20 * 1.17f, 1e-3f);
    EXPECT_LE(cmds[3].fontSize, 10.0f + 1e-3f);
    EXPECT_GE(cmds[3].fontSize, shrunk.minFontSize - 1e-3f);
    // Still 132: the preferred width goes by the size that was set, not by the shrunk one.
    EXPECT_NEAR(shrunk.preferredWidth(), 11 * 12, 1e-3f);
}

// Draws a fade and a button every frame, the way the immediate-mode screens do.
class Overlay : public Clonable<Overlay> {
public:
    int clicks = 0;
    float fade = 0.5f;
    // Gui calls take effect only during the pass that runs this hook. The button call both draws
    // the control and returns whether it was clicked, so clicks is counted here and not in a
    // listener.
    void onGui() override {
        const Vec2 screen = Gui::screenSize();
        Gui::rect({0, 0, screen.x, screen.y}, {0, 0, 0, fade});
        if (Gui::button({100, 100, 200, 60}, "Go")) ++clicks;
    }
};

TEST(Gui, ImmediatePassDrawsAndAnswersTheFirstTouch) {
    test::TestWorld w;
    Overlay& overlay = w->createObject("Overlay").addComponent<Overlay>();
    UiSystem& ui = UiSystem::of(w.world());
    w.step();
    const UiDrawList& list = ui.guiDrawList();
    ASSERT_EQ(list.commands.size(), 3u) << "fade, button, caption";
    expectRect(list.commands[0].rect, {0, 0, 1280, 720}, "fade");
    EXPECT_FLOAT_EQ(list.commands[0].color.a, 0.5f);
    EXPECT_EQ(list.commands[2].text, "Go");

    ui.setGuiEveryFrame(true);
    // The button spans 100 to 300 by 100 to 160. The first tap is inside it, the drag lets go at x
    // = 600 and the last tap is outside, which leaves one click.
    test::play(w, InputScript().tap(0, {200, 130}).drag(5, {200, 130}, {600, 130}, 5).tap(12, {600, 600}));
    w.step(20);
    EXPECT_EQ(overlay.clicks, 1) << "only the tap released inside";
    EXPECT_TRUE(ui.pointerOverUi(test::inputPoint(w.world(), {200, 130}))) << "a Gui control counts as UI";
    // The fade covers this point as well, so a plain Gui::rect does not count as UI; the button
    // does.
    EXPECT_FALSE(ui.pointerOverUi(test::inputPoint(w.world(), {600, 600})));
    Gui::rect({0, 0, 1, 1}, {1, 1, 1, 1}); // outside the pass: ignored
    EXPECT_EQ(ui.guiDrawList().commands.size(), 3u);
}

} // namespace
} // namespace eng
