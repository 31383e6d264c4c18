#include "game/house/UIShop.hpp"

#include <gtest/gtest.h>

#include "engine/ui/UiLabel.hpp"
#include "game/ads/UIPanelTopAds.hpp"
#include "game/dog/PLayerIndoorAI.hpp"
#include "game/dog/PlayerIndoorManager.hpp"
#include "game/dog/PlayerInfo.hpp"
#include "game/frame/FlowWorld.hpp"
#include "game/frame/GameSaveManager.hpp"

namespace game {
namespace {

using test::FlowWorld;

bool shown(FlowWorld& f, const std::string& name) {
    eng::Object* o = f.w->find(name);
    return o && o->activeInHierarchy();
}

GameSaveManager& save() { return *Singleton<GameSaveManager>::Instance(); }

// The menu's shop: the first dog is at home from the start, a dog costing exactly the balance
// is bought down to 0 coins, a dog the balance cannot pay changes nothing, and the panel hides
// a moment after Close, with the banner back.
TEST(UIShop, BuysFromTheMenuAndTheRoomShowsTheDogNextTime) {
    FlowWorld f;
    f.startIn("Scene_Loading");
    auto& banner = f.w->createObject("Banner").addComponent<UIPanelTopAds>();
    f.w.step();
    EXPECT_FALSE(shown(f, "PanelShop"));
    f.tap("ButtonShop");
    ASSERT_TRUE(shown(f, "PanelShop"));
    EXPECT_TRUE(banner.is_hide);

    EXPECT_TRUE(shown(f, "Bought1")) << "DogA is owned on the first run";
    EXPECT_FALSE(shown(f, "1"));
    EXPECT_EQ(f.w->find("2")->findChild("Caption")->getComponent<eng::UiLabel>()->text, "200");

    f.tap("2"); // DogB costs 200, the whole balance
    EXPECT_EQ(save().getCurrentCoin(), 0);
    EXPECT_EQ(f.w->prefs().getInt("buyDogB", 0), 1);
    EXPECT_TRUE(shown(f, "Bought2"));
    EXPECT_FALSE(shown(f, "2"));

    UIShop::instance->ButtonBuy(*f.w->find("3")); // DogC costs 300
    EXPECT_EQ(save().getCurrentCoin(), 0);
    EXPECT_EQ(f.w->prefs().getInt("buyDogC", 0), 0);
    EXPECT_TRUE(shown(f, "3"));

    f.tap("ButtonShopClose");
    EXPECT_FALSE(banner.is_hide);
    EXPECT_TRUE(shown(f, "PanelShop")) << "the panel stays for 0.3 s";
    f.w.advance(0.3);
    EXPECT_FALSE(shown(f, "PanelShop"));

    f.startIn("Scene_LivingRoom");
    PlayerIndoorManager& roster = *PlayerIndoorManager::instance;
    ASSERT_EQ(roster.GetPlayerLength(), 2);
    EXPECT_EQ(roster.GetAllVisiblePlayer()[1]->object().name(), "DogB");
    EXPECT_TRUE(UIShop::instance->_alllabelbought[1]->activeSelf()) << "the room's shop reads the same purchase";
}

// In the room a bought dog joins the roster at once and sets off on its own; the current dog
// keeps its place in the rebuilt roster.
TEST(UIShop, ADogBoughtInTheRoomWalksOutAtOnce) {
    FlowWorld f;
    save().SaveCurrentCoin(350);
    save().SaveGoodsIsBuy("DogB", true);
    f.startIn("Scene_LivingRoom");
    PlayerIndoorManager& roster = *PlayerIndoorManager::instance;
    ASSERT_EQ(roster.GetPlayerLength(), 2);
    roster.SetCurrentPLayer(1, false); // DogB
    ASSERT_EQ(PlayerIndoorManager::current_list_tag, 1);
    f.w.advance(1);

    f.tap("ButtonShop");
    ASSERT_TRUE(shown(f, "PanelShop"));
    UIShop::instance->ButtonBuy(*UIShop::instance->_allbutttonbuy[0]); // owned DogA: a stray press pays nothing
    EXPECT_EQ(save().getCurrentCoin(), 350);
    f.tap("3"); // DogC, 300
    EXPECT_EQ(save().getCurrentCoin(), 50);
    ASSERT_EQ(roster.GetPlayerLength(), 3);
    EXPECT_TRUE(shown(f, "DogC"));
    EXPECT_EQ(roster.GetCurrentPlayer()->object().name(), "DogB");
    EXPECT_EQ(PlayerIndoorManager::current_list_tag,
              roster.GetCurrentPlayer()->object().getComponent<PlayerInfo>()->GetPlayerTag());

    eng::Object& dogC = *f.w->find("DogC");
    const eng::Vec3 slot = dogC.transform().position();
    f.w.advance(0.5);
    EXPECT_TRUE(dogC.getComponent<PLayerIndoorAI>()->enabled()) << "the new dog acts on its own";
    f.w.advance(6);
    EXPECT_GT(glm::distance(dogC.transform().position(), slot), 0.2f) << "and leaves its kennel";

    f.tap("4"); // DogD, 400: too dear now
    EXPECT_EQ(save().getCurrentCoin(), 50);
    EXPECT_EQ(roster.GetPlayerLength(), 3);
}

} // namespace
} // namespace game
