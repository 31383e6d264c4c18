/*
 * Checks language switching and the fallback for terms a language lacks. The fixture loads two
 * small languages, and each test changes or reads the table, then looks at the returned text and
 * the captured error lines.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.hpp"
#include "engine/text/TextTable.hpp"

namespace eng {
namespace {

class TextTableTest : public ::testing::Test {
protected:
    TextTableTest() : capture(log), table(log) {
        log.setEchoToStderr(false);
        table.add("en", {{"menu.play", "Play"}, {"menu.quit", "Quit"}});
        // "de" has no menu.quit, which gives the fallback test a term that only "en" can supply.
        table.add("de", {{"menu.play", "Spielen"}});
    }
    // Must stay ahead of the two members below: members are built in declaration order, and both
    // constructors take the log.
    Log log;
    LogCapture capture;
    TextTable table;
};

TEST_F(TextTableTest, SwitchChangesTheTextAndTellsTheScreens) {
    int changes = 0;
    table.languageChanged.add([&] { ++changes; });
    EXPECT_EQ(table.text("menu.play"), "Play");
    EXPECT_TRUE(table.setLanguage("de"));
    EXPECT_EQ(table.text("menu.play"), "Spielen");
    EXPECT_TRUE(table.setLanguage("de")) << "already the language: no second change";
    EXPECT_FALSE(table.setLanguage("xx"));
    EXPECT_EQ(table.language(), "de");
    EXPECT_TRUE(table.setLanguage("en"));
    EXPECT_EQ(table.text("menu.play"), "Play");
    // Counts en to de and de to en; the repeated "de" and the unknown "xx" add nothing.
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(capture.count(LogLevel::Error), 0);
}

TEST_F(TextTableTest, MissingTermFallsBackToEnglishThenTheTermLoggedOnce) {
    table.setLanguage("de");
    EXPECT_EQ(table.text("menu.quit"), "Quit");
    EXPECT_EQ(table.text("menu.quit"), "Quit");
    EXPECT_EQ(table.text("menu.nowhere"), "menu.nowhere");
    EXPECT_EQ(table.text("menu.nowhere"), "menu.nowhere");
    EXPECT_EQ(capture.lines(LogLevel::Error),
              (std::vector<std::string>{"no \"de\" text for the term \"menu.quit\"",
                                        "no \"de\" text for the term \"menu.nowhere\""}));
}

} // namespace
} // namespace eng
