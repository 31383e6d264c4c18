#include "game/house/ChangeStoreUI.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/ParticleEmitter.hpp"
#include "engine/ui/UiButton.hpp"
#include "engine/ui/UiLabel.hpp"
#include "engine/ui/UiSlider.hpp"
#include "game/ads/AdsVedio.hpp"
#include "game/care/ToyBase.hpp"
#include "game/frame/AudioManager.hpp"
#include "game/frame/FlowWorld.hpp"
#include "game/frame/GameSaveManager.hpp"
#include "game/house/Decoration.hpp"
#include "support/TestWorld.hpp"

namespace game {
namespace {

GameSaveManager& save() { return *Singleton<GameSaveManager>::Instance(); }

// A store with `toys` toys named T0, T1, ... priced 100, and one house piece.
struct Store {
    eng::test::TestWorld w;
    ChangeStoreUI* ui = nullptr;
    eng::UiLabel* title = nullptr;
    eng::UiLabel* price = nullptr;
    eng::Object* buy = nullptr;
    eng::UiButton* select = nullptr;
    eng::UiSlider* slider = nullptr;

    explicit Store(int toys) {
        eng::Object& root = w->createObject("Store");
        ui = &root.addComponent<ChangeStoreUI>();
        for (int i = 0; i < toys; ++i) {
            auto& toy = w->createObject("T" + std::to_string(i)).addComponent<ToyBase>();
            toy.ToyName = "T" + std::to_string(i);
            ui->_alltoy.emplace_back(&toy);
        }
        auto& piece = w->createObject("Sofa").addComponent<Decoration>();
        piece.DecorationName = "Sofa";
        piece.DecorationPrice = 300;
        ui->_alldecoration.emplace_back(&piece);
        title = &w->createObject("Title", &root).addComponent<eng::UiLabel>();
        buy = &w->createObject("Buy", &root);
        price = &w->createObject("Price", buy).addComponent<eng::UiLabel>();
        select = &w->createObject("Select", &root).addComponent<eng::UiButton>();
        slider = &w->createObject("Slider", &root).addComponent<eng::UiSlider>();
        ui->_title_name = title;
        ui->_buy = buy;
        ui->_buy_coin = price;
        ui->_select = select;
        ui->_slider = slider;
        w.step();
    }
    void category(int big) {
        if (big == 1) ui->ButtonTop();
        if (big == 2) ui->ButtonDown();
        if (big == 3) ui->ButttonShoes();
    }
    bool shown(const std::string& name) {
        eng::Object* o = w->find(name);
        return o && o->activeSelf();
    }
};

struct WrapCase {
    int toys;
    std::vector<int> steps;
    std::vector<int> indexes; // after each step
};

class StoreWrap : public testing::TestWithParam<WrapCase> {};

TEST_P(StoreWrap, StepsRoundTheCategory) {
    const WrapCase& c = GetParam();
    Store s(c.toys);
    s.category(1);
    for (std::size_t i = 0; i < c.steps.size(); ++i) {
        c.steps[i] > 0 ? s.ui->CLick_Right() : s.ui->CLick_Left();
        EXPECT_EQ(s.ui->current_small_tag, c.indexes[i]) << "step " << i;
        const std::string expected = c.toys ? "T" + std::to_string(c.indexes[i]) : "";
        EXPECT_EQ(s.title->text, expected);
        for (int t = 0; t < c.toys; ++t) EXPECT_EQ(s.shown("T" + std::to_string(t)), t == c.indexes[i]);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, StoreWrap,
                         testing::Values(WrapCase{0, {-1, 1, -1}, {0, 0, 0}}, WrapCase{1, {1, -1, -1}, {0, 0, 0}},
                                         WrapCase{3, {-1, -1, 1, 1, 1}, {2, 1, 2, 0, 1}}));

// Buying: exactly the price buys and leaves 0; too few coins change nothing; a bought good
// offers the select switch, red until selected, green after; selecting twice does nothing more.
TEST(ChangeStoreUI, BuysWithTheExactBalanceThenOffersTheSelection) {
    Store s(2);
    save().SaveCurrentCoin(100);
    s.category(1);
    EXPECT_TRUE(s.buy->activeSelf());
    EXPECT_EQ(s.price->text, "100");

    s.ui->Click_Buy();
    EXPECT_EQ(save().getCurrentCoin(), 0);
    EXPECT_EQ(s.w->prefs().getInt("buyT0", 0), 1);
    EXPECT_FALSE(s.buy->activeSelf());
    ASSERT_TRUE(s.select->object().activeSelf());
    EXPECT_EQ(s.ui->select_sprite, "Red");
    EXPECT_FLOAT_EQ(s.slider->value(), 0.3f);

    s.ui->Click_Buy(); // a press that still arrives on a bought good
    EXPECT_EQ(save().getCurrentCoin(), 0);

    s.ui->CLick_Right(); // T1, 100, with 0 coins
    s.ui->Click_Buy();
    EXPECT_EQ(s.w->prefs().getInt("buyT1", 0), 0);
    EXPECT_TRUE(s.buy->activeSelf()) << "still offers the price";

    s.ui->CLick_Left();
    s.ui->Click_Select();
    EXPECT_EQ(s.ui->select_sprite, "Green");
    EXPECT_FLOAT_EQ(s.slider->value(), 0.7f);
    EXPECT_FALSE(s.w->prefs().hasKey("selectT0")) << "the selection is not saved";
    s.ui->Click_Select();
    EXPECT_EQ(s.ui->select_sprite, "Green");
}

// The empty shelf shows no name and a price of 0, and Buy there takes nothing.
TEST(ChangeStoreUI, TheEmptyCategoryBuysNothing) {
    Store s(3);
    s.category(3);
    EXPECT_EQ(s.title->text, "");
    EXPECT_EQ(s.price->text, "0");
    s.ui->Click_Buy();
    s.ui->Click_Select();
    EXPECT_EQ(save().getCurrentCoin(), 200);
    for (const char* good : {"T0", "T1", "T2", "Sofa"}) EXPECT_FALSE(s.shown(good)) << good;
}

// The goods read their own flags first, then the store hides them all 0.2 s in; the coin
// label follows the balance while the store is open.
TEST(ChangeStoreUI, HidesEveryGoodShortlyAfterStartAndTracksTheCoins) {
    eng::test::TestWorld w;
    save().SaveGoodsIsBuy("T0", true);
    auto& toy = w->createObject("T0").addComponent<ToyBase>();
    toy.ToyName = "T0";
    toy._isselect = true; // set in the scene: shown by its own start
    auto& ui = w->createObject("Store").addComponent<ChangeStoreUI>();
    ui._alltoy.emplace_back(&toy);
    auto& coins = w->createObject("Coins").addComponent<eng::UiLabel>();
    ui._current_coin = coins;
    w.step();
    EXPECT_TRUE(toy.object().activeSelf());
    EXPECT_EQ(coins.text, "200");
    w.advance(0.25);
    EXPECT_FALSE(toy.object().activeSelf());
    save().AddCurrentCoin(-50);
    EXPECT_EQ(coins.text, "150");
}

// The coin pill's button offers coins for a video, as in the room; the coin effect brings the
// coin sound and the sparkle 1.5 s after it is asked for, gone 3.5 s later.
TEST(ChangeStoreUI, CoinsForAVideoAndTheCoinEffect) {
    test::FlowWorld f;
    f.startIn("Scene_Store");
    f.tap("ButtonCoin");
    eng::Object* offer = f.w->find("CoinsPanel");
    ASSERT_NE(offer, nullptr);
    EXPECT_TRUE(offer->activeInHierarchy());
    ChangeStoreUI& store = *ChangeStoreUI::instance;
    eng::Object& effect = store._coin_effect->object();
    ASSERT_FALSE(effect.activeSelf());
    store.ShowCoinEffect();
    f.w.advance(1.4);
    EXPECT_FALSE(effect.activeSelf());
    EXPECT_FALSE(AudioManager::GetAudioIsPlay(AudioManager::instance->getCoin));
    f.w.advance(0.2);
    EXPECT_TRUE(effect.activeSelf());
    EXPECT_TRUE(AudioManager::GetAudioIsPlay(AudioManager::instance->getCoin));
    f.w.advance(3.4);
    EXPECT_FALSE(effect.activeSelf());
}

// A toy and a house piece bought in the store stand in the living room on the way back.
TEST(ChangeStoreUI, APurchaseShowsInTheRoom) {
    test::FlowWorld f;
    f.startIn("Scene_LivingRoom");
    EXPECT_EQ(f.w->find("Ball"), nullptr);
    f.tap("ButtonStore");
    ASSERT_GE(f.stepUntilActive("Scene_Store"), 0);
    f.w.step(2);
    f.tap("ButtonTop");
    ASSERT_EQ(ChangeStoreUI::instance->GetGoodsName(1, 0), "Ball");
    f.tap("ButtonBuy");
    f.tap("ButtonDown");
    f.tap("ButtonRight"); // the second house piece
    const std::string piece = ChangeStoreUI::instance->GetGoodsName(2, 1);
    f.tap("ButtonBuy");
    EXPECT_EQ(save().getCurrentCoin(),
              200 - ChangeStoreUI::instance->GetGoodsPrice(1, 0) - ChangeStoreUI::instance->GetGoodsPrice(2, 1));
    f.tap("ButtonBack");
    ASSERT_GE(f.stepUntilActive("Scene_LivingRoom"), 0);
    f.w.step(2);
    EXPECT_NE(f.w->find("Ball"), nullptr);
    EXPECT_NE(f.w->find(piece), nullptr);
    EXPECT_EQ(f.w->find("Bone"), nullptr) << "goods not bought stay out of the room";
}

// Coins from a video shower the store's counter: the effect shows after its delay and goes.
TEST(ChangeStoreUI, CoinsFromAVideoShowTheCoinEffect) {
    Store s(1);
    eng::Object& sparkle = s.w->createObject("CoinEffect");
    s.ui->_coin_effect = &sparkle.addComponent<eng::ParticleEmitter>();
    sparkle.setActive(false);
    AdsVedio::CoinsPaid.raise(40);
    s.w.advance(1.0);
    EXPECT_FALSE(sparkle.activeSelf()) << "the shower waits for the coins to land";
    s.w.advance(1.0);
    EXPECT_TRUE(sparkle.activeSelf());
    s.w.advance(4.0);
    EXPECT_FALSE(sparkle.activeSelf());
}

} // namespace
} // namespace game
