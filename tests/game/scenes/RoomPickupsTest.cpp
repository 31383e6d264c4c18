#include "game/scenes/RoomPickups.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/input/InputScript.hpp"
#include "engine/render/Camera.hpp"
#include "game/care/CoinReward.hpp"
#include "game/care/CoinRewardManager.hpp"
#include "game/dog/GameIndoorControl.hpp"
#include "game/frame/GameSaveManager.hpp"
#include "game/scenes/GameScenes.hpp"
#include "support/TestWorld.hpp"

namespace game {
namespace {

GameSaveManager& save() { return *Singleton<GameSaveManager>::Instance(); }

// The real living room on a fresh save: nothing is offered in the first 5 seconds, then the
// first pickup (a coin) shows, and a tap on its spot on screen pays one coin; tapping the same
// spot again, at once and a second later, pays nothing more.
TEST(RoomPickups, OfferedAfterFiveSecondsAndATapOnItPaysOnce) {
    GameIndoorControl::_currentModel = GameModel::MapModel;
    eng::test::TestWorld w;
    for (int n = 0; n < 3; ++n) w->prefs().setInt("ShowGuide" + std::to_string(n), 1); // the first-run cards seen
    registerGameScenes(w.world());
    w.loadNow("Scene_LivingRoom");
    auto* manager = w->findObjectOfType<CoinRewardManager>();
    ASSERT_TRUE(manager && !manager->coinreward.empty());
    eng::Object* first = &manager->coinreward.front()->object();
    ASSERT_EQ(first->getComponent<CoinReward>()->curentType, CoinReward::RewardType::Coin);
    w.advance(4.8);
    EXPECT_FALSE(first->activeSelf());
    w.advance(0.4);
    ASSERT_TRUE(first->activeSelf()) << "the first pickup shows 5 seconds in";

    const eng::Vec2 screen = w->input().screenSize();
    const eng::Vec3 p = eng::Camera::main(w.world())->worldToScreenPoint(first->transform().position());
    const eng::Vec2 at{p.x, screen.y - p.y}; // the script's pixels run downwards
    const int coins = save().getCurrentCoin();
    auto tap = [&] {
        eng::InputScript script;
        script.tap(0, at).tap(4, at);
        w->setInputScript(std::make_shared<eng::InputScript>(std::move(script)));
        w.step(8);
    };
    tap();
    EXPECT_FALSE(first->activeSelf()) << "collected";
    EXPECT_EQ(save().getCurrentCoin(), coins + 1);
    w.advance(1);
    tap();
    EXPECT_EQ(save().getCurrentCoin(), coins + 1);
    EXPECT_EQ(w.log().lines(eng::LogLevel::Error), std::vector<std::string>{});
}

} // namespace
} // namespace game
