/*
 * Checks the game's display strings: the term list holds no repeats and has a text in German and
 * in English, and after a switch of language lookups return the other language's words without
 * logging an error.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/text/TextTable.hpp"
#include "game/content/GameTexts.hpp"
#include "support/TestWorld.hpp"

namespace game {
namespace {

TEST(GameTexts, EveryTermTheGameUsesExistsInEveryLanguage) {
    eng::test::TestWorld w;
    eng::TextTable& table = GameTexts::of(w.world());
    ASSERT_EQ(table.languages(), (std::vector<std::string>{"de", "en"}));
    // A set drops repeats, so a term listed twice makes it smaller than kTerms.
    std::set<std::string_view> listed(GameTexts::kTerms.begin(), GameTexts::kTerms.end());
    EXPECT_EQ(listed.size(), GameTexts::kTerms.size()) << "a term is listed twice";
    for (const std::string& language : table.languages())
        for (std::string_view term : GameTexts::kTerms)
            EXPECT_TRUE(table.has(language, term)) << language << " lacks " << term;
}

TEST(GameTexts, SwitchingLanguageChangesWhatTheGameShows) {
    eng::test::TestWorld w;
    EXPECT_EQ(GameTexts::text(w.world(), term::MenuPlay), "Play");
    ASSERT_TRUE(GameTexts::of(w.world()).setLanguage("de"));
    EXPECT_EQ(GameTexts::text(w.world(), term::MenuPlay), "Spielen");
    // The results are ignored: looking up the whole list in German makes the error count below
    // cover all of it.
    for (std::string_view t : GameTexts::kTerms) GameTexts::text(w.world(), t);
    EXPECT_EQ(w.log().count(eng::LogLevel::Error), 0);
}

} // namespace
} // namespace game
