/*
 * Checks that a set of coin payouts and purchases take effect once, however often the player's
 * action arrives. A table of Source rows drives one parameterised test: it sets the balance, lets
 * the row's arrange function build its objects in a fresh world, repeats the returned action over
 * several frames and compares the total change with the row's bounds. The actions refer to
 * components in that world, so they must run while it lives. A separate test covers a purchase
 * that fails and a balance pushed below zero.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/physics/Collider.hpp"
#include "game/ads/AdsTypes.hpp"
#include "game/ads/AdsVedio.hpp"
#include "game/care/Coin.hpp"
#include "game/care/CoinReward.hpp"
#include "game/care/SpecilFood.hpp"
#include "game/care/ToyBase.hpp"
#include "game/dog/PlayerInfo.hpp"
#include "game/frame/GameSaveManager.hpp"
#include "game/house/ChangeStoreUI.hpp"
#include "game/house/UIShop.hpp"
#include "game/minigames/MiniGameFrame.hpp"
#include "game/minigames/drawlines/GameDrawLineData.hpp"
#include "game/minigames/drawlines/GameManager.hpp"
#include "game/minigames/drawlines/UIEvents.hpp"
#include "support/TestWorld.hpp"

namespace game {
namespace {

GameSaveManager& save() { return *Singleton<GameSaveManager>::Instance(); }

// One coin source: `arrange` builds what pays and returns the player's action; the action is
// then done twice in a row (a double press), once more a few frames later (a press while its
// routine runs), and once more after a second. Only the first may pay.
struct Source {
    // Becomes part of the test's name, so it must be unique and hold only characters GoogleTest
    // accepts there, with no spaces or dashes.
    const char* name;
    int coinsBefore;
    std::function<std::function<void()>(eng::test::TestWorld&)> arrange;
    // Both bounds are inclusive and cover all the presses together. A purchase has a negative
    // gain, and equal bounds demand an exact amount.
    int minGain, maxGain;
};

std::function<void()> dogShopBuy(eng::test::TestWorld& w) {
    eng::Object& root = w->createObject("Shop");
    auto& dog = w->createObject("DogB", &root).addComponent<PlayerInfo>();
    dog.PlayerName = "DogB";
    dog.PlayerPrice = 200;
    auto& shop = root.addComponent<UIShop>();
    shop._allplayer.emplace_back(&dog);
    // The button's name is its row counted from one, so "1" belongs to the entry at index 0.
    eng::Object& button = w->createObject("1", &root);
    shop._allbutttonbuy.emplace_back(&button);
    // A Ref can be tested before use, so the action copes with a button that is gone by the later
    // presses.
    eng::Ref<eng::Object> tag(button);
    // shop is itself a reference, so this capture reaches the component in the world and stays
    // valid after the function returns; tag is a local object and has to be copied.
    return [&shop, tag] {
        // The row's button hides once bought; a press already on its way still arrives.
        if (tag) shop.ButtonBuy(*tag);
    };
}

std::function<void()> storeBuy(eng::test::TestWorld& w) {
    auto& toy = w->createObject("Ball").addComponent<ToyBase>();
    toy.ToyName = "Ball";
    toy.ToyPrice = 60;
    auto& store = w->createObject("Store").addComponent<ChangeStoreUI>();
    store._alltoy.emplace_back(&toy);
    // The store gets a frame with the toy already in its list before the page button is pressed.
    // The returned action is then the purchase alone.
    w.step();
    store.ButtonTop();
    return [&store] { store.Click_Buy(); };
}

std::function<void()> roomPickup(eng::test::TestWorld& w) {
    auto& reward = w->createObject("Reward").addComponent<CoinReward>();
    return [&reward] { reward.Click(); };
}

std::function<void()> walkPickup(eng::test::TestWorld& w) {
    auto& coin = w->createObject("Coin").addComponent<Coin>();
    auto& dog = w->createObject("Dog").addComponent<eng::SphereCollider>();
    dog.object().setLayer("Player");
    // The trigger is called directly, so no overlap has to be simulated; the dog's layer is set
    // beforehand because the coin gets nothing but this collider to judge by.
    return [&coin, &dog] { coin.onTriggerEnter(dog); };
}

std::function<void()> treat(eng::test::TestWorld& w) {
    auto& dog = w->createObject("Dog").addComponent<PlayerInfo>();
    auto& food = w->createObject("Treat").addComponent<SpecilFood>();
    dog.SetEnergy(-50);
    return [&food, &dog] { food.Consume(&dog); };
}

std::function<void()> rewardedVideo(eng::test::TestWorld& w) {
    auto& panel = w->createObject("Coins").addComponent<AdsVedio>();
    panel.videoAdShowing = true; // the panel asked for the video
    return [&panel] { panel.OnVideoAdFinished(kRewardedVideoPlacement, eng::AdShowResult::Finished); };
}

std::function<void()> miniGamePayout(eng::test::TestWorld& w) {
    auto& frame = w->createObject("Frame").addComponent<MiniGameFrame>();
    // PayCoins takes the amount by reference and sets it to 0 once paid, so the variable must
    // outlive this function. The separate assignment refills it at each arrangement, where a
    // static initialiser would run only once.
    static int earned;
    earned = 25;
    return [&frame] { frame.PayCoins(earned); };
}

std::function<void()> drawLinesPayout(eng::test::TestWorld& w) {
    auto& events = w->createObject("Events").addComponent<drawlines::UIEvents>();
    // This is static data shared across worlds, so the row sets its own amount instead of relying
    // on what an earlier test left.
    drawlines::GameDrawLineData::Current_Coin = 12;
    return [&events] { events.PayRunCoins(); };
}

class PaysOnce : public testing::TestWithParam<Source> {};

TEST_P(PaysOnce, ARepeatPaysNothingMore) {
    const Source& s = GetParam();
    eng::test::TestWorld w;
    // Set before arrange, so that components built there already find this balance.
    save().SaveCurrentCoin(s.coinsBefore);
    const std::function<void()> act = s.arrange(w);
    w.step();
    act();
    act();
    w.step(5);
    act();
    w.advance(1);
    act();
    const int gain = save().getCurrentCoin() - s.coinsBefore;
    EXPECT_GE(gain, s.minGain);
    EXPECT_LE(gain, s.maxGain);
    EXPECT_GE(save().getCurrentCoin(), 0);
}

// The purchase rows start with twice the price, 400 for 200 and 120 for 60, so a repeated purchase
// would be affordable and show as a doubled loss. The rows with too few coins are one short of the
// price, at 199 and 59.
INSTANTIATE_TEST_SUITE_P(
    Table, PaysOnce,
    testing::Values(Source{"DogShopPurchase", 400, dogShopBuy, -200, -200},
                    Source{"DogShopTooFewCoins", 199, dogShopBuy, 0, 0},
                    Source{"StorePurchase", 120, storeBuy, -60, -60}, Source{"StoreTooFewCoins", 59, storeBuy, 0, 0},
                    Source{"RoomPickup", 200, roomPickup, 1, 1}, Source{"WalkPickup", 200, walkPickup, 1, 1},
                    Source{"TreatPaysNoCoins", 200, treat, 0, 0},
                    Source{"RewardedVideo", 200, rewardedVideo, AdsVedio::kMinRewardCoins, AdsVedio::kMaxRewardCoins},
                    Source{"MiniGamePayout", 200, miniGamePayout, 25, 25},
                    Source{"DrawLinesPayout", 200, drawLinesPayout, 12, 12}),
    [](const testing::TestParamInfo<Source>& info) { return std::string(info.param.name); });

// Purchases that fail leave no trace, and the balance never goes below 0 whatever is taken.
TEST(PaysOnce, TooFewCoinsChangeNothingAndTheBalanceStaysAtOrAboveZero) {
    eng::test::TestWorld w;
    save().SaveCurrentCoin(59);
    const std::function<void()> buy = storeBuy(w);
    buy();
    // The key is "buy" followed by the toy's name; the default 0 also covers a key that was never
    // written.
    EXPECT_EQ(w->prefs().getInt("buyBall", 0), 0);
    EXPECT_EQ(save().getCurrentCoin(), 59);
    // 59 less 1000 would be -941; the balance stops at 0 instead.
    save().AddCurrentCoin(-1000);
    EXPECT_EQ(save().getCurrentCoin(), 0);
}

} // namespace
} // namespace game
