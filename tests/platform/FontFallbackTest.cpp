/*
 * Checks how text setup copes with missing font files and how text is measured and placed. A
 * typesetter takes lists of regular and bold paths, tries the next path when one is missing, and
 * logs a single warning. With no font at all it still answers, with zero widths and no glyphs.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.hpp"
#include "platform/Typesetter.hpp"
#include "support/TestWorld.hpp"

namespace {

TEST(FontFallback, MissingFaceFallsBackToTheNextPathWithOneWarning) {
    eng::test::TestWorld w;
    const auto defaults = platform::FontLibrary::defaultRegularPaths();
    std::vector<std::string> regular{"/nonexistent/Nope.ttf"};
    regular.insert(regular.end(), defaults.begin(), defaults.end());
    platform::Typesetter text(regular, platform::FontLibrary::defaultBoldPaths());
    ASSERT_TRUE(text.fonts.available());
    // Holds only where the first default path exists on the machine.
    EXPECT_EQ(text.fonts.regularPath(), defaults.front());
    EXPECT_EQ(w.log().count(eng::LogLevel::Warning), 1);
    EXPECT_GT(text.layout.width("Hello", 20, false), 30.0f);
}

TEST(FontFallback, NoFontAtAllDrawsNothingAndNeverCrashes) {
    eng::test::TestWorld w;
    platform::Typesetter text({"/nonexistent/A.ttf"}, {"/nonexistent/B.ttf"});
    EXPECT_FALSE(text.fonts.available());
    // Both the regular and the bold face are missing, yet they share one warning.
    EXPECT_EQ(w.log().count(eng::LogLevel::Warning), 1);
    EXPECT_EQ(text.layout.width("Hello", 20, false), 0.0f);
    EXPECT_TRUE(text.layout.layout("Hello\nworld", 20, true, eng::TextAlign::Center).glyphs.empty());
    EXPECT_EQ(w.log().count(eng::LogLevel::Warning), 1); // still just the one
}

TEST(TextLayout, MeasuresWhatItPlacesLineByLine) {
    eng::test::TestWorld w;
    platform::Typesetter text;
    ASSERT_TRUE(text.fonts.available());
    const float one = text.layout.width("Coins", 24, true);
    EXPECT_GT(one, text.layout.width("Coins", 24, false)); // bold is wider
    EXPECT_NEAR(text.layout.width("Coins", 48, true), one * 2, 3.0f);
    // Two lines: as wide as the wider line, twice the line height, right-aligned lines end together.
    const auto block = text.layout.layout("Hi\nCoins", 24, true, eng::TextAlign::Right);
    EXPECT_FLOAT_EQ(block.width, one);
    EXPECT_NEAR(block.height, 2 * text.layout.lineHeight(24, true), 0.01f);
    // Two glyphs for "Hi" and five for "Coins"; the line break adds none.
    EXPECT_EQ(block.glyphs.size(), 7u);
    float rightOfFirstLine = 0;
    // Takes the right edge of the glyphs in the upper half, which are those of "Hi".
    for (const auto& g : block.glyphs)
        if (g.y < block.height / 2 - 4) rightOfFirstLine = std::max(rightOfFirstLine, g.x + g.w);
    EXPECT_NEAR(rightOfFirstLine, block.width, 3.0f);
    // Broken UTF-8 shows replacement glyphs instead of failing.
    EXPECT_EQ(platform::TextLayout::decodeUtf8("a\xC3"), (std::vector<char32_t>{U'a', U'\uFFFD'}));
    // Three bytes make one character: 2 from E2, 1D from 9D and 24 from A4 give 0x2000 + 0x740 +
    // 0x24 = 0x2764.
    EXPECT_EQ(platform::TextLayout::decodeUtf8("\xE2\x9D\xA4!"), (std::vector<char32_t>{U'\u2764', U'!'}));
}

} // namespace
