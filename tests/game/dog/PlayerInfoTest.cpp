/*
 * Checks how a dog's stats, needs, day count and ownership are loaded from the preference store,
 * changed through the setters and written back. A test opens its own TestWorld, seeds the store if
 * it needs to, and then builds its dogs through makeDog, whose activation step makes the profile
 * read those seeds. The assertions compare the component's fields and getters with the raw stored
 * keys, so a value held only in memory fails. Two tests open a second world on the same StoreFile,
 * after the scope of the first has closed, to see what outlives a run.
 */
#include "game/dog/PlayerInfo.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>

#include "game/frame/GameSaveManager.hpp"
#include "game/frame/StoreFile.hpp"
#include "support/TestWorld.hpp"

namespace game {
namespace {

// A dog as a scene lays it out: the object's name keys the needs, PlayerName keys the stats.
// Fields are set before the profile loads, as a scene builder sets them.
PlayerInfo& makeDog(eng::World& world, const std::string& objectName, const std::string& playerName,
                    const std::function<void(PlayerInfo&)>& setFields = {}) {
    eng::Object& dog = world.createObject(objectName);
    // The stat keys are built from PlayerName, so the object stays inactive until the name and
    // defaults are in place; loading at addComponent would read the wrong keys.
    dog.setActive(false);
    PlayerInfo& info = dog.addComponent<PlayerInfo>();
    info.PlayerName = playerName;
    // An empty std::function converts to false here; calling it would throw
    // std::bad_function_call.
    if (setFields) setFields(info);
    dog.setActive(true);
    return info;
}

GameSaveManager& save() { return *Singleton<GameSaveManager>::Instance(); }

TEST(PlayerInfo, FreshInstallGivesDogAAndDefaults) {
    eng::test::TestWorld w;
    // DogB loads first on an empty store, which proves that the grant does not simply go to
    // whichever dog comes first.
    PlayerInfo& b = makeDog(w.world(), "DogB", "DogB");
    EXPECT_FALSE(b.IsBuy());
    // The -1 is only the fallback, so getting it back means the key is still absent; once the
    // grant is made the key holds 0.
    EXPECT_EQ(w->prefs().getInt("IsFirst", -1), -1); // only DogA takes the grant

    PlayerInfo& a = makeDog(w.world(), "DogA", "DogA");
    EXPECT_TRUE(a.IsInit);
    EXPECT_TRUE(a.IsBuy());
    EXPECT_TRUE(a.s_m_isBuy);
    EXPECT_TRUE(save().getGoodsIsBuy("DogA"));
    EXPECT_EQ(w->prefs().getInt("IsFirst", -1), 0);
    // Checked again after DogA's grant, which must not spill over to a dog that is already loaded.
    EXPECT_FALSE(b.IsBuy());

    EXPECT_FLOAT_EQ(a.energy, 100);
    EXPECT_FLOAT_EQ(a.happy, 100);
    EXPECT_FLOAT_EQ(a.clean, 100);
    EXPECT_FLOAT_EQ(a.agility, 100);
    EXPECT_FLOAT_EQ(a.power, 100);
    EXPECT_EQ(a.day, 1);
    EXPECT_FALSE(a.IsFood() || a.IsWater() || a.IsBirstles() || a.IsCleanFloor());

    // Nothing is stored for DogC, so its getters must start from these defaults, 60 and 80, and
    // not from a fixed 100.
    PlayerInfo& c = makeDog(w.world(), "DogC", "DogC", [](PlayerInfo& p) {
        p.defaulthappy = 60;
        p.defaultenergy = 80;
    });
    EXPECT_FLOAT_EQ(c.Happy(), 60);
    EXPECT_FLOAT_EQ(c.Energy(), 80);
}

TEST(PlayerInfo, FirstDogIsGrantedOncePerInstall) {
    test::StoreFile file;
    {
        // This scope ends the first run, so the second world can know about the grant and the
        // later SetIsBuy(false) only through the file.
        eng::test::TestWorld w(file.path());
        PlayerInfo& a = makeDog(w.world(), "DogA", "DogA");
        ASSERT_TRUE(a.IsBuy());
        a.SetIsBuy(false); // gone again, for instance sold back: a later run must not regrant it
    }
    eng::test::TestWorld w(file.path());
    PlayerInfo& a = makeDog(w.world(), "DogA", "DogA");
    // IsFirst was already 0 when DogA loaded this time, so the stored "not owned" stands.
    EXPECT_FALSE(a.IsBuy());
    EXPECT_EQ(w->prefs().getInt("IsFirst", -1), 0);
}

TEST(PlayerInfo, IsBuyFollowsTheStore) {
    eng::test::TestWorld w;
    PlayerInfo& b = makeDog(w.world(), "DogB", "DogB");
    ASSERT_FALSE(b.IsBuy());
    // Bought through another profile of the same dog (the shop's copy).
    save().SaveGoodsIsBuy("DogB", true);
    // The component read "not owned" before the save manager changed the entry, so a copy kept
    // from loading would be stale here.
    EXPECT_TRUE(b.IsBuy());
    b.SetIsBuy(false);
    EXPECT_FALSE(save().getGoodsIsBuy("DogB"));
}

// Stat changes clamp at 0 and at 100 (Energy at its own maximum).
struct StatCase {
    const char* name;
    float defaultValue;
    // Written to the store before the dog is built, so it reaches the component as a loaded value.
    float start;
    // An amount to add, not a new value: start 10 with change 5 gives 15.
    float change;
    float expected;
};

// Member pointers let one test body run over several stats. The suffix follows PlayerName in the
// stored key, as in "DogAHappy".
struct StatAccess {
    const char* suffix;
    float PlayerInfo::*defaultField;
    void (PlayerInfo::*set)(float);
    float (PlayerInfo::*get)();
};

// Energy has no row because its ceiling is its own default and reaching zero also starts an alarm;
// EnergyChange covers it.
const StatAccess kStats[] = {
    {"Happy", &PlayerInfo::defaulthappy, &PlayerInfo::SetHappy, &PlayerInfo::GetHappy},
    {"Clean", &PlayerInfo::defaultclean, &PlayerInfo::SetClean, &PlayerInfo::GetClean},
    {"Agility", &PlayerInfo::defaultagility, &PlayerInfo::SetAgility, &PlayerInfo::GetAgility},
    {"Power", &PlayerInfo::defaultpower, &PlayerInfo::SetPower, &PlayerInfo::GetPower},
};

class StatClamp : public ::testing::TestWithParam<StatCase> {};

TEST_P(StatClamp, FourStatsClampAtZeroAndHundred) {
    const StatCase& c = GetParam();
    for (const StatAccess& stat : kStats) {
        // The stats share the same assertion lines, so the trace is what tells which one failed.
        SCOPED_TRACE(stat.suffix);
        // A new world for each stat keeps the values of the previous pass out of this one.
        eng::test::TestWorld w;
        w->prefs().setFloat(std::string("DogA") + stat.suffix, c.start);
        PlayerInfo& dog =
            makeDog(w.world(), "DogA", "DogA", [&](PlayerInfo& p) { p.*stat.defaultField = c.defaultValue; });
        (dog.*stat.set)(c.change);
        EXPECT_FLOAT_EQ(w->prefs().getFloat(std::string("DogA") + stat.suffix, -1), c.expected);
        EXPECT_FLOAT_EQ((dog.*stat.get)(), c.expected);
    }
}

// The ceiling is 100 whatever the default: with default 60, 60 + 50 = 110 is stored as 100, and
// with default 150, 120 + 1 = 121 is stored as 100 too. The case names become part of the test
// names, so GoogleTest needs them unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(PlayerInfo, StatClamp,
                         ::testing::Values(StatCase{"RaisedPastTheTop", 100, 80, 50, 100},
                                           StatCase{"LoweredPastZero", 100, 100, -500, 0},
                                           StatCase{"LoweredToExactlyZero", 100, 50, -50, 0},
                                           StatCase{"WithinRange", 100, 10, 5, 15},
                                           StatCase{"TopIsHundredWhateverTheDefault", 60, 60, 50, 100},
                                           StatCase{"DefaultAboveHundredStillClamps", 150, 120, 1, 100}),
                         [](const auto& info) { return std::string(info.param.name); });

struct EnergyCase {
    const char* name;
    // Serves as the ceiling as well: with 60 here, 50 + 20 = 70 is cut to 60.
    float defaultEnergy;
    float start;
    float change;
    float expected;
    // Whether a delayed WaitToShowAlerm call is expected. It follows the resulting level and not
    // the change, so a change of 0 at level 0 raises it as well.
    bool alarm;
};

class EnergyChange : public ::testing::TestWithParam<EnergyCase> {};

TEST_P(EnergyChange, ClampsAndRaisesTheAlarmOneSecondLater) {
    const EnergyCase& c = GetParam();
    eng::test::TestWorld w;
    w->prefs().setFloat("DogAEnergy", c.start);
    PlayerInfo& dog = makeDog(w.world(), "DogA", "DogA", [&](PlayerInfo& p) { p.defaultenergy = c.defaultEnergy; });
    dog.SetEnergy(c.change);
    EXPECT_FLOAT_EQ(w->prefs().getFloat("DogAEnergy", -1), c.expected);
    EXPECT_FLOAT_EQ(dog.energy, c.expected);
    EXPECT_EQ(dog.isInvoking("WaitToShowAlerm"), c.alarm);
    // The two steps bracket the delay: the call is still pending at 0.95 s and has run by 1.05 s.
    w.advance(0.95);
    EXPECT_EQ(dog.isInvoking("WaitToShowAlerm"), c.alarm) << "the alarm waits a full second";
    w.advance(0.1);
    EXPECT_FALSE(dog.isInvoking("WaitToShowAlerm"));
    // The alarm has fired by now in a world where the test built nothing but the dog, and it must
    // manage without logging an error.
    EXPECT_EQ(w.log().count(eng::LogLevel::Error), 0);
}

INSTANTIATE_TEST_SUITE_P(PlayerInfo, EnergyChange,
                         ::testing::Values(EnergyCase{"RefillStopsAtTheMaximum", 100, 40, 1000, 100, false},
                                           EnergyCase{"OwnMaximum", 60, 50, 20, 60, false},
                                           EnergyCase{"ChargedToZero", 100, 3, -5, 0, true},
                                           EnergyCase{"NoChangeAtZero", 100, 0, 0, 0, true},
                                           EnergyCase{"ChargeLeavingSome", 100, 3, -2, 1, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PlayerInfo, DayCountsUpAndResetsToZero) {
    eng::test::TestWorld w;
    PlayerInfo& dog = makeDog(w.world(), "DogA", "DogA");
    // SetDay adds: a new dog is on day 1, so this gives 2. The next call would give -998 and stops
    // at 0, one below the starting day.
    dog.SetDay(1);
    EXPECT_EQ(w->prefs().getInt("DogADay", -1), 2);
    dog.SetDay(-1000);
    EXPECT_EQ(dog.day, 0);
    EXPECT_EQ(w->prefs().getInt("DogADay", -1), 0);
}

TEST(PlayerInfo, ResetDataDrawsBelowEachDefaultAndKeepsEnergyAndDay) {
    eng::test::TestWorld w;
    PlayerInfo& dog = makeDog(w.world(), "DogA", "DogA", [](PlayerInfo& p) { p.defaultclean = 50; });
    // Moves energy to 100 - 60 = 40 and the day to 1 + 6 = 7, away from their starting values, so
    // that a reset touching them would show.
    dog.SetEnergy(-60);
    dog.SetDay(6);
    std::set<float> happyValues;
    for (int i = 0; i < 40; ++i) {
        dog.ResetData();
        // A draw lies at most 30 below the stat's own default: 70 to 100 for a default of 100, and
        // 20 to 50 for clean, whose default is 50.
        EXPECT_GE(dog.happy, 70);
        EXPECT_LE(dog.happy, 100);
        EXPECT_GE(dog.clean, 20);
        EXPECT_LE(dog.clean, 50);
        EXPECT_GE(dog.agility, 70);
        EXPECT_LE(dog.agility, 100);
        EXPECT_GE(dog.power, 70);
        EXPECT_LE(dog.power, 100);
        EXPECT_FLOAT_EQ(w->prefs().getFloat("DogAPower", -1), dog.power);
        EXPECT_FLOAT_EQ(dog.energy, 40);
        EXPECT_EQ(dog.day, 7);
        happyValues.insert(dog.happy);
    }
    // A fixed value would leave one entry in the set; 40 separate draws should leave well over 20.
    EXPECT_GT(happyValues.size(), 20u); // drawn, not fixed
}

TEST(PlayerInfo, NeedsAreKeyedByTheObjectAndStatsByTheDog) {
    eng::test::TestWorld w;
    // The object name and PlayerName differ on purpose, since equal names would hide a key built
    // from the wrong one.
    PlayerInfo& dog = makeDog(w.world(), "KennelLeft", "DogC");
    dog.SetIsFood(true);
    dog.SetIsWater(true);
    dog.SetIsBirstles(true);
    dog.SetIsCleanFloor(true);
    dog.SetHappy(-10);
    const eng::Prefs& prefs = w->prefs();
    for (const char* need : {"food", "water", "birstles", "cleanfloor"}) {
        EXPECT_EQ(prefs.getInt(std::string("KennelLeft") + need, -1), 1) << need;
        EXPECT_FALSE(prefs.hasKey(std::string("DogC") + need)) << need;
    }
    EXPECT_FLOAT_EQ(prefs.getFloat("DogCHappy", -1), 90);
    EXPECT_FALSE(prefs.hasKey("KennelLeftHappy"));

    // The same dog under another object: same stats, its own needs.
    PlayerInfo& elsewhere = makeDog(w.world(), "KennelRight", "DogC");
    // The 90 was written by the first component, so the second can have it only by loading the
    // shared "DogC" key.
    EXPECT_FLOAT_EQ(elsewhere.Happy(), 90);
    EXPECT_FALSE(elsewhere.IsFood());
    // Clearing one need must leave the others as they were.
    dog.SetIsWater(false);
    EXPECT_FALSE(dog.IsWater());
    EXPECT_TRUE(dog.IsFood());
}

TEST(PlayerInfo, EveryChangeIsInTheStoreAfterAReopen) {
    test::StoreFile file;
    {
        eng::test::TestWorld w(file.path());
        PlayerInfo& dog = makeDog(w.world(), "Kennel2", "DogE");
        dog.SetIsBuy(true);
        // Each stat drops by a different amount, so two swapped keys would show up after the
        // reopen.
        dog.SetHappy(-15);
        dog.SetClean(-25);
        dog.SetAgility(-35);
        dog.SetPower(-45);
        dog.SetEnergy(-55);
        dog.SetDay(4);
        dog.SetIsFood(true);
        dog.SetIsBirstles(true);
        // No flush is called here: this frame and the closing of the world must be enough to bring
        // every change into the file.
        w.step();
    }
    eng::test::TestWorld w(file.path());
    PlayerInfo& dog = makeDog(w.world(), "Kennel2", "DogE");
    EXPECT_TRUE(dog.IsBuy());
    EXPECT_FLOAT_EQ(dog.happy, 85);
    EXPECT_FLOAT_EQ(dog.clean, 75);
    EXPECT_FLOAT_EQ(dog.agility, 65);
    EXPECT_FLOAT_EQ(dog.power, 55);
    EXPECT_FLOAT_EQ(dog.energy, 45);
    EXPECT_EQ(dog.day, 5);
    EXPECT_TRUE(dog.IsFood());
    // Water and the clean floor were never set above, so they show that the reload does not turn
    // on every need.
    EXPECT_FALSE(dog.IsWater());
    EXPECT_TRUE(dog.IsBirstles());
    EXPECT_FALSE(dog.IsCleanFloor());
}

} // namespace
} // namespace game
