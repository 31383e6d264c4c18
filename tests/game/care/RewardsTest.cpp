#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/Collider.hpp"
#include "game/care/Coin.hpp"
#include "game/care/CoinReward.hpp"
#include "game/care/CoinRewardManager.hpp"
#include "game/care/RewardSpecilFood.hpp"
#include "game/care/SpecilFood.hpp"
#include "game/dog/PlayerInfo.hpp"
#include "game/frame/GameSaveManager.hpp"
#include "support/TestWorld.hpp"

namespace game {
namespace {

GameSaveManager& save() { return *Singleton<GameSaveManager>::Instance(); }
using Type = CoinReward::RewardType;

struct RoomRewards {
    eng::test::TestWorld w;
    eng::Object& root = w->createObject("Rewards");
    CoinRewardManager& manager = root.addComponent<CoinRewardManager>();
    std::vector<CoinReward*> pickups;

    explicit RoomRewards(int count) {
        for (int i = 0; i < count; ++i) {
            auto& r = w->createObject("Reward" + std::to_string(i), &root).addComponent<CoinReward>();
            manager.coinreward.emplace_back(&r);
            pickups.push_back(&r);
        }
        w.step();
    }
    int waiting() const {
        int n = 0;
        for (CoinReward* p : pickups) n += p->object().activeSelf() ? 1 : 0;
        return n;
    }
};

// The first pickup 5 s after the overview opens, then one every 5 to 14 s in order; nothing
// while the overview is hidden.
TEST(CoinRewardManager, OffersInOrderOnlyWhileShown) {
    RoomRewards r(3);
    EXPECT_EQ(r.waiting(), 0);
    r.w.advance(4.8);
    EXPECT_EQ(r.waiting(), 0);
    r.w.advance(0.3);
    EXPECT_TRUE(r.pickups[0]->object().activeSelf());

    r.root.setActive(false);
    r.w.advance(30);
    r.root.setActive(true);
    EXPECT_EQ(r.waiting(), 1) << "the timer stood still while hidden";
    EXPECT_FALSE(r.pickups[1]->object().activeSelf());
    r.w.advance(14.1);
    EXPECT_TRUE(r.pickups[1]->object().activeSelf());
    r.w.advance(14.1);
    EXPECT_EQ(r.waiting(), 3);
}

// With one pickup waiting, the timer passes it by; it comes again only once collected.
TEST(CoinRewardManager, AWaitingPickupIsNotOfferedTwice) {
    RoomRewards r(1);
    r.w.advance(5.1);
    ASSERT_EQ(r.waiting(), 1);
    r.w.advance(30);
    EXPECT_EQ(r.waiting(), 1);
    const int coins = save().getCurrentCoin();
    r.pickups[0]->Click();
    r.pickups[0]->Click(); // a second tap on the collected pickup
    EXPECT_EQ(save().getCurrentCoin(), coins + 1);
    EXPECT_EQ(r.waiting(), 0);
    r.w.advance(14.1);
    EXPECT_EQ(r.waiting(), 1);
}

struct PayCase {
    Type type;
    int coin, eat, water;
};

class PickupPays : public testing::TestWithParam<PayCase> {};

// A room pickup and a walk-over pickup of the same type pay the same, once.
TEST_P(PickupPays, ByItsType) {
    const PayCase& c = GetParam();
    eng::test::TestWorld w;
    auto& reward = w->createObject("Reward").addComponent<CoinReward>();
    reward.curentType = c.type;
    w.step();
    const int coin = save().getCurrentCoin(), eat = save().getCurrentEat(), water = save().getCurrentWater();
    reward.Click();
    reward.Click();
    EXPECT_FALSE(reward.object().activeSelf());
    EXPECT_EQ(save().getCurrentCoin() - coin, c.coin);
    EXPECT_EQ(save().getCurrentEat() - eat, c.eat);
    EXPECT_EQ(save().getCurrentWater() - water, c.water);
}

INSTANTIATE_TEST_SUITE_P(Table, PickupPays,
                         testing::Values(PayCase{Type::Coin, 1, 0, 0}, PayCase{Type::Eat, 0, 1, 0},
                                         PayCase{Type::Water, 0, 0, 1}, PayCase{Type::Energy, 0, 0, 0},
                                         PayCase{Type::Power, 0, 0, 0}, PayCase{Type::Agility, 0, 0, 0}));

struct Walk {
    eng::test::TestWorld w;
    eng::Object& root = w->createObject("Walk");
    RewardSpecilFood& refill = root.addComponent<RewardSpecilFood>();
    std::vector<SpecilFood*> treats;
    PlayerInfo& dog = w->createObject("Dog").addComponent<PlayerInfo>();

    explicit Walk(const eng::DateTime& now) {
        w->clock().set(now);
        for (int type : {3, 4, 5}) {
            auto& t = w->createObject("Treat" + std::to_string(type)).addComponent<SpecilFood>();
            t.curentType = type;
            refill.coinreward.emplace_back(&t);
            treats.push_back(&t);
        }
        w.step();
    }
    // Leaving and coming back to the walk at `now`.
    void reopen(const eng::DateTime& now) {
        w->clock().set(now);
        for (SpecilFood* t : treats) t->object().setActive(true);
        refill.ShowRewardSpecilFood();
    }
    bool shown(int i) const { return treats[static_cast<std::size_t>(i)]->object().activeSelf(); }
};

// Each treat raises its own stat by 10 with a prompt, never past a full stat (the treat then
// stays), and is used up even with no dog to credit.
TEST(SpecilFood, RaisesItsStatOrStaysWhenFull) {
    Walk walk({2024, 5, 10, 12, 0, 0});
    std::vector<std::pair<int, int>> prompts;
    auto token = SpecilFood::StatPrompted.add([&](int tag, int value) { prompts.emplace_back(tag, value); });
    PlayerInfo& dog = walk.dog;
    dog.SetEnergy(-40);
    dog.SetPower(-30);
    dog.SetAgility(100 - dog.GetAgility()); // full

    walk.treats[0]->Consume(&dog); // Energy
    walk.treats[1]->Consume(&dog); // Power
    walk.treats[2]->Consume(&dog); // Agility, already full
    EXPECT_FLOAT_EQ(dog.GetEnergy(), 70);
    EXPECT_FLOAT_EQ(dog.GetPower(), 80);
    EXPECT_FLOAT_EQ(dog.GetAgility(), 100);
    EXPECT_EQ(prompts, (std::vector<std::pair<int, int>>{{1, 10}, {5, 10}}));
    EXPECT_FALSE(walk.shown(0));
    EXPECT_FALSE(walk.treats[0]->IsUnLock());
    EXPECT_TRUE(walk.shown(2)) << "a full stat leaves the treat in place";
    EXPECT_TRUE(walk.treats[2]->IsUnLock());

    walk.treats[2]->Consume(nullptr);
    EXPECT_FALSE(walk.treats[2]->IsUnLock()) << "used up with no dog to credit";
    EXPECT_EQ(walk.w->prefs().getInt("SpecilFood.Treat5", -1), 0) << "saved under the treat's prefixed name";
    SpecilFood::StatPrompted.remove(token);
}

// A fresh install puts every treat out; used treats stay gone the same day and all come back
// a day later; a clock moved back keeps them locked, a stamp more than a day ahead restarts
// the count from now.
TEST(RewardSpecilFood, RefillsADayAfterTheLastRefill) {
    Walk walk({2024, 5, 10, 12, 0, 0});
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(walk.shown(i)) << "fresh install";
    walk.treats[0]->Consume(nullptr);
    walk.treats[1]->Consume(nullptr);

    walk.reopen({2024, 5, 11, 11, 59, 0});
    EXPECT_FALSE(walk.shown(0));
    EXPECT_TRUE(walk.shown(2));
    walk.reopen({2024, 5, 10, 8, 0, 0}); // clock moved back
    EXPECT_FALSE(walk.shown(0));
    walk.reopen({2024, 5, 11, 12, 0, 0});
    EXPECT_TRUE(walk.shown(0));
    EXPECT_TRUE(walk.shown(1));

    walk.treats[0]->Consume(nullptr);
    walk.reopen({2024, 5, 9, 10, 0, 0}); // two days before the stamp
    EXPECT_FALSE(walk.shown(0));
    walk.reopen({2024, 5, 10, 10, 0, 0}); // a day after "now" above, still before the old stamp
    EXPECT_TRUE(walk.shown(0)) << "the future stamp was replaced";
}

// A walk-over pickup pays when the dog runs into it, not when anything else does.
TEST(Coin, OnlyTheDogCollects) {
    eng::test::TestWorld w;
    auto& coin = w->createObject("Coin").addComponent<Coin>();
    auto& ball = w->createObject("Ball").addComponent<eng::SphereCollider>();
    auto& dog = w->createObject("Dog").addComponent<eng::SphereCollider>();
    dog.object().setLayer("Player");
    w.step();
    coin.onTriggerEnter(ball);
    EXPECT_EQ(save().getCurrentCoin(), 200);
    coin.onTriggerEnter(dog);
    coin.onTriggerEnter(dog);
    EXPECT_EQ(save().getCurrentCoin(), 201);
    EXPECT_FALSE(coin.object().activeSelf());
}

} // namespace
} // namespace game
