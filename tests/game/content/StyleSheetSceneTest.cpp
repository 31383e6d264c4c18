/*
 * Checks the look of the game at three levels: the style sheet scene as a whole, the painted
 * icons, and the colours and font sizes. The scene is loaded into a test world, run, and judged by
 * its log, its draw commands and a scripted tap. The icon test needs no world and reads pixels
 * straight from a freshly built atlas, while the style test only compares computed numbers with
 * fixed limits.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/SpriteAtlas.hpp"
#include "engine/ui/UiSystem.hpp"
#include "engine/ui/UiToggle.hpp"
#include "game/content/Icons.hpp"
#include "game/content/Style.hpp"
#include "game/content/StyleSheetScene.hpp"
#include "support/TestWorld.hpp"

namespace game {
namespace {

TEST(StyleSheetScene, BuildsRunsAndDrawsOnlyKnownSprites) {
    eng::test::TestWorld w;
    w->scenes().add("StyleSheet", buildStyleSheetScene);
    w.loadNow("StyleSheet");
    w.advance(10);
    EXPECT_EQ(w.log().count(eng::LogLevel::Error), 0);

    const auto* atlas = w->service<eng::SpriteAtlas>();
    ASSERT_NE(atlas, nullptr);
    const auto& lists = eng::UiSystem::of(w.world()).drawLists();
    // Stops the test here if it fails, because lists[0] is read next.
    ASSERT_EQ(lists.size(), 1u);
    int sprites = 0;
    for (const auto& c : lists[0].commands)
        if (c.kind == eng::UiDrawCommand::Kind::Sprite) {
            ++sprites;
            EXPECT_TRUE(atlas->has(c.sprite)) << c.sprite;
        }
    // Repeated sprites and ones that are not icons count too, so the number of icons is a lower
    // bound, not an exact total.
    EXPECT_GE(sprites, static_cast<int>(Icons::kNames.size())) << "every icon is on the sheet";

    // The sheet's controls work: tapping the "off" toggle turns it on.
    auto* toggle = w->find("ToggleOff")->getComponent<eng::UiToggle>();
    ASSERT_NE(toggle, nullptr);
    const eng::UiRect r = toggle->screenBounds();
    // The tap lands in the middle of the toggle; the steps that follow let the script play and the
    // toggle react.
    w->setInputScript(std::make_shared<eng::InputScript>(eng::InputScript().tap(0, {r.x + r.w / 2, r.y + r.h / 2})));
    w.step(5);
    EXPECT_TRUE(toggle->isOn());
}

TEST(Icons, EveryIconIsPaintedAndCovered) {
    const auto atlas = Icons::buildAtlas();
    for (std::string_view name : Icons::kNames) {
        const auto* r = atlas->find(name);
        ASSERT_NE(r, nullptr) << name;
        int opaque = 0, partial = 0;
        for (int y = r->y; y < r->y + r->h; ++y)
            for (int x = r->x; x < r->x + r->w; ++x) {
                const auto a = atlas->pixel(x, y)[3];
                opaque += a == 255;
                partial += a > 0 && a < 255;
            }
        // Integer limits: an icon of 64 by 64 has an area of 4096, so it needs more than 409 and
        // fewer than 3686 fully opaque pixels. Half-transparent pixels are counted apart and help
        // with neither limit.
        const int area = r->w * r->h;
        EXPECT_GT(opaque, area / 10) << name << " is visible";
        EXPECT_LT(opaque, area * 9 / 10) << name << " is a shape, not a block";
        EXPECT_GT(partial, 0) << name << " has anti-aliased edges";
        EXPECT_EQ(atlas->pixel(r->x, r->y)[3], 0) << name << " keeps a transparent margin";
    }
    std::uint8_t scratch[4 * 4 * 4] = {};
    EXPECT_FALSE(Icons::paint("no_such_icon", scratch, 16, 4, 4));
}

TEST(Style, TextColoursAreReadable) {
    using namespace style;
    struct Pair {
        const char* what;
        eng::Color text, back;
        float minimum; // 4.5 for body text, 3 for large or bold text
    };
    const Pair pairs[] = {
        {"ink on cream", palette::ink, palette::background, 7},
        {"ink on cards", palette::ink, palette::surface, 7},
        {"soft ink on cream", palette::inkSoft, palette::background, 4.5f},
        {"white on primary buttons", palette::white, palette::primary, 3},
        {"white on pressed primary", palette::white, palette::primaryPressed, 3},
        {"white on accent buttons", palette::white, palette::accent, 3},
        {"white on danger buttons", palette::white, palette::danger, 3},
        {"white on success", palette::white, palette::success, 3},
        {"ink on secondary buttons", palette::ink, palette::surfaceAlt, 4.5f},
    };
    for (const Pair& p : pairs) EXPECT_GE(contrast(p.text, p.back), p.minimum) << p.what;
    // Pins the scale of the formula at its top end: white on black gives (1 + 0.05) / (0 + 0.05) =
    // 21.
    EXPECT_NEAR(contrast(palette::white, eng::Color::rgb(0)), 21.0f, 0.01f);
    EXPECT_FLOAT_EQ(fontSize(TextRole::Caption), 14);
    EXPECT_FLOAT_EQ(fontSize(TextRole::Display), 48);
}

} // namespace
} // namespace game
