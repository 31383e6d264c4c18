#include "game/house/DogHouse.hpp"

#include <gtest/gtest.h>

#include <string>

#include "../frame/StoreFile.hpp"
#include "Kennels.hpp"
#include "engine/core/World.hpp"

namespace game {
namespace {

using test::Kennels;
using test::variantColour;

int stored(Kennels& k, const std::string& key) { return k.w->prefs().getInt(key, -1); }

TEST(DogHouse, AFreshKennelOwnsAndShowsTheFirstVariantOfEveryKind) {
    Kennels k;
    for (const char* word : DogHouse::kKeyWords) {
        for (const char* kennel : {"KennelA", "KennelB"}) {
            const std::string name = std::string(kennel) + word;
            EXPECT_EQ(stored(k, name), 1) << name;
            EXPECT_EQ(stored(k, "buy" + name + "0"), 1) << name;
            EXPECT_EQ(stored(k, "buy" + name + "1"), -1) << name;
            EXPECT_EQ(stored(k, "buy" + name + "2"), -1) << name;
        }
    }
    k.w.advance(1.05);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(k.colour(i, "Rug"), variantColour(2, 0));
        EXPECT_EQ(k.colour(i, "Walls"), variantColour(7, 0));
        EXPECT_EQ(k.shownOf(i, "Bed"), 0);
        EXPECT_EQ(k.shownOf(i, "Food"), 0);
    }
}

TEST(DogHouse, LooksUpNamesAndPricesByKind) {
    Kennels k;
    const DogHouse& a = *k.houses[0];
    EXPECT_EQ(a.GetDecorationName(1), "KennelAdiban");
    EXPECT_EQ(a.GetDecorationName(7), "KennelAqiangzhi");
    EXPECT_EQ(a.GetDecorationName(0), "KennelA");
    EXPECT_EQ(a.GetDecorationName(8), "KennelA");
    EXPECT_EQ(a.GetDecorationPrice(4, 1), 400);
    EXPECT_EQ(a.GetDecorationPrice(7, 2), 600);
    EXPECT_EQ(a.GetDecorationPrice(0, 1), 0);
    EXPECT_EQ(a.GetDecorationPrice(8, 1), 0);
    EXPECT_EQ(a.GetDecorationPrice(3, 5), 0);
}

// Each step acts on one kennel through the manager (the open kennel) and the keys of both
// kennels are read back: nothing done to one shows in the other.
struct KeyStep {
    const char* name;
    int kennel;
    int coins; // before the step
    bool buy;  // else select
    int kind, v;
    int coinsAfter;
    int buyFlag;  // "buy" + K + W + v
    int selected; // "select" + K + W
};

class KennelKeys : public ::testing::TestWithParam<KeyStep> {};

TEST_P(KennelKeys, OneKennelsPurchaseOrPickNeverShowsInTheOther) {
    const KeyStep& s = GetParam();
    Kennels k;
    k.w.advance(1.05);
    k.save().SaveCurrentCoin(s.coins);
    k.manager->OpenDoor(s.kennel);
    if (s.buy)
        k.manager->BuyDogHouseDecoration(s.kind, s.v);
    else
        k.manager->ChangeDogHouseDecoration(s.kind, s.v);
    EXPECT_EQ(k.save().getCurrentCoin(), s.coinsAfter);
    const std::string word = DogHouse::kKeyWords[static_cast<std::size_t>(s.kind - 1)];
    const std::string mine = std::string(s.kennel == 0 ? "KennelA" : "KennelB") + word;
    const std::string other = std::string(s.kennel == 0 ? "KennelB" : "KennelA") + word;
    EXPECT_EQ(stored(k, "buy" + mine + std::to_string(s.v)), s.buyFlag);
    EXPECT_EQ(stored(k, "select" + mine), s.selected);
    EXPECT_EQ(stored(k, "buy" + other + std::to_string(s.v)), s.v == 0 ? 1 : -1);
    EXPECT_EQ(stored(k, "select" + other), 0); // written by the set-up a second in
    // What shows follows the saved pick, in the open kennel only.
    const int shownA = k.shownOf(0, "Water"), shownB = k.shownOf(1, "Water");
    if (s.kind == 5) {
        EXPECT_EQ(s.kennel == 0 ? shownA : shownB, s.selected);
        EXPECT_EQ(s.kennel == 0 ? shownB : shownA, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(DogHouse, KennelKeys,
                         ::testing::Values(KeyStep{"BuyWithExactlyThePrice", 0, 400, true, 5, 1, 0, 1, 1},
                                           KeyStep{"BuyInTheSecondKennel", 1, 1000, true, 5, 2, 400, 1, 2},
                                           KeyStep{"OneCoinShortBuysNothing", 0, 599, true, 5, 2, 599, -1, 0},
                                           KeyStep{"ALockedVariantCannotBePicked", 1, 1000, false, 5, 1, 1000, -1, 0},
                                           KeyStep{"TheFreeVariantCanBePicked", 0, 50, false, 6, 0, 50, 1, 0},
                                           KeyStep{"BuyingAWallPaysForIt", 1, 650, true, 7, 2, 50, 1, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(DogHouse, BoughtVariantsArePickedAndPaintedAndNeverPaidTwice) {
    Kennels k;
    k.w.advance(1.05);
    k.save().SaveCurrentCoin(1000);
    k.manager->OpenDoor(0);
    k.manager->BuyDogHouseDecoration(2, 1);
    EXPECT_EQ(k.colour(0, "Rug"), variantColour(2, 1));
    EXPECT_EQ(k.colour(1, "Rug"), variantColour(2, 0));
    k.manager->ChangeDogHouseDecoration(2, 0);
    EXPECT_EQ(k.colour(0, "Rug"), variantColour(2, 0));
    // A second press on the buy button of an owned variant picks it again for free.
    k.manager->BuyDogHouseDecoration(2, 1);
    EXPECT_EQ(k.save().getCurrentCoin(), 600);
    EXPECT_EQ(k.colour(0, "Rug"), variantColour(2, 1));
    k.manager->BuyDogHouseDecoration(3, 2);
    EXPECT_EQ(k.colour(0, "DogHouseDoor/Left"), variantColour(3, 2));
    EXPECT_EQ(k.colour(0, "DogHouseDoor/Right"), variantColour(3, 2));
    // With no kennel open nothing is passed on.
    k.manager->CloseDoor(0);
    k.manager->BuyDogHouseDecoration(1, 1);
    EXPECT_EQ(k.save().getCurrentCoin(), 0);
    EXPECT_EQ(stored(k, "buyKennelAdiban1"), -1);
}

TEST(DogHouse, SavedPicksComeBackASecondAfterTheRoomOpens) {
    test::StoreFile file;
    {
        Kennels k(file.path());
        k.w.advance(1.05);
        k.save().SaveCurrentCoin(2000);
        k.manager->OpenDoor(1);
        k.manager->BuyDogHouseDecoration(6, 2);
        k.manager->BuyDogHouseDecoration(1, 1);
        // A pick of a variant that was never bought (not reachable through the panel).
        k.w->prefs().setInt("selectKennelBmen", 2);
        k.w->prefs().setInt("selectKennelBditan", 7);
        k.w.step();
        k.w->prefs().flush();
    }
    Kennels k(file.path());
    EXPECT_EQ(k.shownOf(1, "Bed"), -1) << "nothing is chosen before the saved picks come";
    k.w.advance(0.9);
    EXPECT_NE(k.shownOf(1, "Bed"), 2);
    k.w.advance(0.2);
    EXPECT_EQ(k.shownOf(1, "Bed"), 2);
    EXPECT_EQ(k.colour(1, "Floor"), variantColour(1, 1));
    EXPECT_EQ(k.shownOf(0, "Bed"), 0);
    EXPECT_EQ(k.colour(0, "Floor"), variantColour(1, 0));
    // The door keeps the look the scene gave it, and the odd stored pick is reported once.
    EXPECT_EQ(k.colour(1, "DogHouseDoor/Left"), eng::Material{}.color);
    EXPECT_EQ(k.w.log().count(eng::LogLevel::Warning), 1);
    EXPECT_EQ(k.save().getCurrentCoin(), 2000 - 600 - 400);
}

} // namespace
} // namespace game
