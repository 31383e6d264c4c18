/*
 * Checks the rules of the saved game: stock sums, levels earned by nights, the exit stamp and the
 * minutes since it, and what survives a reopen. Tests that touch stored values build a fresh
 * TestWorld first and then go through `save()`, so they start from the defaults. Sums and stamps
 * run from case tables, while the last test opens the same store file in two Worlds, one after the
 * other.
 */
#include "game/frame/GameSaveManager.hpp"

#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "game/frame/PrefsKey.hpp"
#include "game/frame/StoreFile.hpp"
#include "support/TestWorld.hpp"

namespace game {
namespace {

constexpr int kIntMax = std::numeric_limits<int>::max();
constexpr int kIntMin = std::numeric_limits<int>::min();

// Looks the singleton up on each call; every caller here has built its World beforehand.
GameSaveManager& save() { return *Singleton<GameSaveManager>::Instance(); }

TEST(GameSaveManager, FreshInstallReadsTheDefaults) {
    eng::test::TestWorld w;
    GameSaveManager& s = save();
    EXPECT_EQ(s.getCurrentCoin(), 200);
    EXPECT_EQ(s.getCurrentDayNum(), 0);
    EXPECT_EQ(s.getCurrentLevel(), 0);
    EXPECT_EQ(s.getCurrentEat(), 10);
    EXPECT_EQ(s.getCurrentWater(), 10);
    EXPECT_TRUE(s.GetIsSound());
    EXPECT_TRUE(s.GetIsMusic());
    EXPECT_EQ(s.getPLayerName(), "Parrot");
    EXPECT_EQ(s.getExitTime(), "");
    EXPECT_FALSE(s.getGoodsIsBuy("DogB"));
    EXPECT_EQ(s.getGoodsSelectTag("X"), 0);
    EXPECT_TRUE(s.getGoodsIsSelect("X", 0)); // the default tag is 0
    EXPECT_FALSE(s.getGoodsIsSelect("X", 1));
    EXPECT_FLOAT_EQ(GameSaveManager::getCurrentExpreience(), 0.0f);
    // Called without an argument this reads the setting; with one, as in the reopen test, it
    // writes it.
    EXPECT_EQ(PrefsKey::WeatherID(), 11);
    EXPECT_TRUE(PrefsKey::IsAutoWeather());
    EXPECT_EQ(w.log().count(eng::LogLevel::Error), 0);
}

// Coins and the food and water stock clamp at 0; sums saturate instead of wrapping.
struct StockCase {
    const char* name;
    int stored;
    int change;
    int expected;
};

class StockSums : public ::testing::TestWithParam<StockCase> {};

TEST_P(StockSums, ClampAtZeroAndSaturate) {
    eng::test::TestWorld w;
    GameSaveManager& s = save();
    const StockCase& c = GetParam();
    // The three stocks get the same numbers because they share one rule. The value is stored as
    // given, even when negative, and the clamp applies to the sum.
    s.SaveCurrentCoin(c.stored);
    s.SaveCurrentEat(c.stored);
    s.SaveCurrentWater(c.stored);
    s.AddCurrentCoin(c.change);
    s.AddCurrentEat(c.change);
    s.AddCurrentWater(c.change);
    EXPECT_EQ(s.getCurrentCoin(), c.expected);
    EXPECT_EQ(s.getCurrentEat(), c.expected);
    EXPECT_EQ(s.getCurrentWater(), c.expected);
}

// NegativeStoredRecovers gives -30 + 10 = -20, which clamps to 0; raising the stored -30 to 0
// first would give 10 instead. OverflowSaturates would pass the int range by 990 and stops at the
// maximum.
INSTANTIATE_TEST_SUITE_P(GameSaveManager, StockSums,
                         ::testing::Values(StockCase{"Gain", 200, 50, 250}, StockCase{"Spend", 200, -150, 50},
                                           StockCase{"SpendAll", 200, -200, 0}, StockCase{"Overspend", 200, -500, 0},
                                           StockCase{"HugeLoss", 0, kIntMin, 0},
                                           StockCase{"OverflowSaturates", kIntMax - 10, 1000, kIntMax},
                                           StockCase{"NegativeStoredRecovers", -30, 10, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(GameSaveManager, LevelIsNotClampedButSaturates) {
    eng::test::TestWorld w;
    GameSaveManager& s = save();
    // A fresh level is 0, so the sum is -3 and stays there: unlike the stocks, the level has no
    // floor.
    s.AddCurrentLevel(-3);
    EXPECT_EQ(s.getCurrentLevel(), -3);
    s.SaveCurrentLevel(kIntMax);
    s.AddCurrentLevel(1);
    EXPECT_EQ(s.getCurrentLevel(), kIntMax);
}

TEST(GameSaveManager, DaysPerLevel) {
    // Pairs of level and the days it needs. The levels sit on both sides of each step, such as 10
    // with 5 days and 11 with 6, and negative levels count like level 0.
    const std::pair<int, int> table[] = {{-5, 2}, {0, 2},  {1, 2},  {2, 3},  {3, 3},  {4, 4},  {5, 4},
                                         {6, 5},  {10, 5}, {11, 6}, {20, 6}, {21, 7}, {25, 7}, {kIntMax, 7}};
    for (const auto& [level, days] : table)
        EXPECT_EQ(GameSaveManager::GetMaxExpreience(level), days) << "level " << level;
}

TEST(GameSaveManager, NightsFillLevelsAndDropTheSurplus) {
    eng::test::TestWorld w;
    GameSaveManager& s = save();
    s.AddCurrentDayNum(1);
    EXPECT_EQ(s.getCurrentDayNum(), 1);
    EXPECT_EQ(s.getCurrentLevel(), 0);
    EXPECT_FLOAT_EQ(GameSaveManager::getCurrentExpreience(), 0.5f);
    // Level 0 needs 2 days, so the first night gives 1/2 = 0.5 and this second one completes the
    // level and sets the day count back to 0.
    s.AddCurrentDayNum(1);
    EXPECT_EQ(s.getCurrentDayNum(), 0);
    EXPECT_EQ(s.getCurrentLevel(), 1);
    EXPECT_FLOAT_EQ(GameSaveManager::getCurrentExpreience(), 0.0f);

    // One night at a time from level 1: 2 + 3 + 3 + 4 + 4 + 5 x 5 days reach level 11.
    int nights = 0;
    while (s.getCurrentLevel() < 11) {
        s.AddCurrentDayNum(1);
        ++nights;
        // Ends the loop if the level ever stops rising; the expected count is 41.
        ASSERT_LT(nights, 100);
    }
    EXPECT_EQ(nights, 2 + 3 + 3 + 4 + 4 + 5 * 5);
    EXPECT_EQ(s.getCurrentDayNum(), 0);

    // A jump of several days levels up once and loses what is left over.
    s.SaveCurrentDayNum(4); // level 11 needs 6 days
    // 4 + 5 = 9 days against the 6 needed: one level is gained and the surplus 3 are dropped.
    // Level 12 needs 6 days as well, so the 3 nights added next give 0.5.
    s.AddCurrentDayNum(5);
    EXPECT_EQ(s.getCurrentLevel(), 12);
    EXPECT_EQ(s.getCurrentDayNum(), 0);
    s.AddCurrentDayNum(3);
    EXPECT_EQ(s.getCurrentDayNum(), 3);
    EXPECT_FLOAT_EQ(GameSaveManager::getCurrentExpreience(), 0.5f);
}

TEST(GameSaveManager, StampIsMonthSecondsAndYear) {
    eng::test::TestWorld w;
    w->clock().set({2024, 5, 5, 23, 0, 7});
    save().SaveCurrentTime();
    // The day of the month is multiplied as it stands, without taking one off, so the 5th at
    // 23:00:07 becomes 432000 + 82800 + 7 = 514807 seconds.
    EXPECT_EQ(save().getExitTime(), "5-" + std::to_string(5 * 86400 + 23 * 3600 + 7) + "-2024");
    EXPECT_EQ(GameSaveManager::timeChangeToSecond(31, 23, 59, 59), 31 * 86400 + 86399);
}

// Minutes since a stamp: saved at one local time (or a raw stamp text), read at another.
struct StampCase {
    const char* name;
    eng::DateTime saved; // used when `raw` is null
    const char* raw;     // a stamp text stored as it is; "" stores nothing
    eng::DateTime read;
    int minutes;
};

class SurplusTime : public ::testing::TestWithParam<StampCase> {};

TEST_P(SurplusTime, MinutesSinceTheStamp) {
    eng::test::TestWorld w;
    const StampCase& c = GetParam();
    // With a null `raw` the stamp is written by `SaveCurrentTime`, so the case covers writing and
    // reading together. A raw text goes in directly, which lets malformed stamps reach the reader.
    if (!c.raw) {
        w->clock().set(c.saved);
        save().SaveCurrentTime();
    } else if (*c.raw) {
        save().SaveExitTime(c.raw);
    }
    w->clock().set(c.read);
    EXPECT_EQ(save().getSurplusTimeCount(), c.minutes);
    // A malformed stamp counts as 0 minutes and must not log an error either.
    EXPECT_EQ(w.log().count(eng::LogLevel::Error), 0);
}

constexpr eng::DateTime kNoon6th{2024, 5, 6, 12, 0, 0};
// "5-<seconds of the 6th at 11:00>" as a stamp of the old two-field form.
const std::string kOldStamp = "5-" + std::to_string(6 * 86400 + 11 * 3600);

// LateEveningToEarlyMorning subtracts 514800 from 522000 seconds: 7200 s, or 120 minutes. Another
// month or year gives a flat 10000, even when only 90 minutes have passed, as in AnotherMonth.
// Division truncates towards zero, so 90 s is 1 minute and -59 s is 0. An old stamp has no year,
// so only its month is compared. The broken stamps built on 518400 would give 720 minutes if their
// good part were used; the expected 0 shows that the whole stamp is refused.
INSTANTIATE_TEST_SUITE_P(
    GameSaveManager, SurplusTime,
    ::testing::Values(StampCase{"NoStamp", {}, "", kNoon6th, 0},
                      StampCase{
                          "LateEveningToEarlyMorning", {2024, 5, 5, 23, 0, 0}, nullptr, {2024, 5, 6, 1, 0, 0}, 120},
                      StampCase{"FullDay", {2024, 5, 5, 12, 0, 0}, nullptr, kNoon6th, 1440},
                      StampCase{"PartMinutesTruncate", {2024, 5, 6, 11, 58, 30}, nullptr, kNoon6th, 1},
                      StampCase{"AnotherMonth", {2024, 4, 30, 23, 0, 0}, nullptr, {2024, 5, 1, 0, 30, 0}, 10000},
                      StampCase{"SameMonthAnotherYear", {2023, 5, 6, 12, 0, 0}, nullptr, kNoon6th, 10000},
                      StampCase{"ClockSetBack", {2024, 5, 6, 13, 0, 0}, nullptr, kNoon6th, -60},
                      StampCase{"ClockSetBackUnderAMinute", {2024, 5, 6, 12, 0, 59}, nullptr, kNoon6th, 0},
                      StampCase{"OldStampSameMonth", {}, kOldStamp.c_str(), kNoon6th, 60},
                      StampCase{"OldStampAnotherMonth", {}, kOldStamp.c_str(), {2024, 6, 6, 12, 0, 0}, 10000},
                      StampCase{"NotANumber", {}, "abc", kNoon6th, 0}, StampCase{"OneField", {}, "5", kNoon6th, 0},
                      StampCase{"EmptySeconds", {}, "5-", kNoon6th, 0},
                      StampCase{"EmptyMonth", {}, "-518400", kNoon6th, 0},
                      StampCase{"TrailingLetters", {}, "5-518400x", kNoon6th, 0},
                      StampCase{"SecondsOverflow", {}, "5-99999999999", kNoon6th, 0},
                      StampCase{"BadYear", {}, "5-518400-20x4", kNoon6th, 0},
                      StampCase{"TooManyFields", {}, "5-518400-2024-1", kNoon6th, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(GameSaveManager, EveryChangeIsInTheStoreAfterAReopen) {
    // Declared outside the block so that the file outlives the first World and the second can open
    // it.
    test::StoreFile file;
    {
        eng::test::TestWorld w(file.path());
        GameSaveManager& s = save();
        s.AddCurrentCoin(-77);
        s.AddCurrentDayNum(1);
        s.AddCurrentLevel(4);
        s.AddCurrentEat(-3);
        s.AddCurrentWater(5);
        s.SaveIsSound(false);
        s.SaveIsMusic(false);
        s.SavePlayerName("Rex");
        s.SaveGoodsIsBuy("Ball", true);
        s.SavePlayerIsBuy("DogC", true);
        s.SaveGoodsIsSelect("Kennel", 3);
        s.SaveExitTime("5-518400-2024");
        PrefsKey::WeatherID(4);
        PrefsKey::IsAutoWeather(false);
        w.step();
    }
    eng::test::TestWorld w(file.path());
    GameSaveManager& s = save();
    // The expected numbers start from the defaults: 200 - 77 = 123 coins here, then 10 - 3 = 7
    // food and 10 + 5 = 15 water.
    EXPECT_EQ(s.getCurrentCoin(), 123);
    EXPECT_EQ(s.getCurrentDayNum(), 1);
    EXPECT_EQ(s.getCurrentLevel(), 4);
    EXPECT_EQ(s.getCurrentEat(), 7);
    EXPECT_EQ(s.getCurrentWater(), 15);
    EXPECT_FALSE(s.GetIsSound());
    EXPECT_FALSE(s.GetIsMusic());
    EXPECT_EQ(s.getPLayerName(), "Rex");
    EXPECT_TRUE(s.getGoodsIsBuy("Ball"));
    EXPECT_TRUE(s.getPlayerIsBuy("DogC"));
    EXPECT_TRUE(s.getGoodsIsBuy("DogC")); // one key under both names
    EXPECT_TRUE(s.getGoodsIsSelect("Kennel", 3));
    EXPECT_EQ(s.getExitTime(), "5-518400-2024");
    EXPECT_EQ(PrefsKey::WeatherID(), 4);
    EXPECT_FALSE(PrefsKey::IsAutoWeather());
    // The fallback of -1 makes a missing key fail the check; the 1 is what turning automatic
    // weather off has stored.
    EXPECT_EQ(w->prefs().getInt("IsAutoWeather", -1), 1); // stored inverted
}

} // namespace
} // namespace game
