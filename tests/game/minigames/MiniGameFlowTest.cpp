#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <sstream>
#include <string>

#include <unistd.h>

#include "engine/input/InputScript.hpp"
#include "engine/prefs/SqlitePrefs.hpp"
#include "game/minigames/LittleGameSelectorUI.hpp"
#include "game/minigames/breaker/GameBreakManager.hpp"
#include "game/minigames/game2048/Game.hpp"
#include "game/minigames/memory/GameMemeoyController.hpp"
#include "game/scenes/GameScenes.hpp"
#include "support/TestWorld.hpp"

namespace game {
namespace {

namespace fs = std::filesystem;

// The play-through kept with the sources, so `petgame --script` replays the same run.
const fs::path kScript = fs::path(__FILE__).parent_path() / ".." / ".." / "scripts" / "hub-2048.txt";

std::string scriptWithoutScreenshots() {
    std::ifstream in(kScript);
    std::stringstream text;
    text << in.rdbuf();
    return std::regex_replace(text.str(), std::regex(R"(\n\d+ screenshot \S+)"), "");
}

// Living room -> the top bar's TV -> the hub -> 2048 by hand and on auto -> give up -> leave
// with the coins -> the hub's back button -> the living room; the save then holds the coins.
TEST(MiniGameFlow, FromTheRoomThroughTheHubToA2048GameAndBack) {
    std::string error;
    auto script = eng::InputScript::parse(scriptWithoutScreenshots(), error);
    ASSERT_TRUE(script) << kScript << ": " << error;

    const fs::path save = fs::temp_directory_path() / ("petgame-hub-flow-" + std::to_string(::getpid()) + ".sqlite");
    int earned = -1;
    int startingCoins = -1;
    {
        eng::test::TestWorld w(save.string(), 3);
        registerGameScenes(w.world());
        w.loadNow("Scene_LivingRoom");
        startingCoins = w->prefs().getInt("CurrentCoin", 200);
        w->setInputScript(std::make_shared<eng::InputScript>(*script));

        std::map<std::size_t, std::string> sceneAt;
        std::size_t bestAtOver = 0;
        for (std::size_t frame = 0; frame < 1990; ++frame) {
            w.step();
            sceneAt[frame] = w->activeSceneName();
            if (auto* game = w->findObjectOfType<game2048::Game>()) {
                // Over: the coins shown on the result panel, before Leave pays them.
                if (game->gameState == game2048::GameStates::over) {
                    bestAtOver = static_cast<std::size_t>(game->best);
                    earned = std::max(earned, game->coin);
                }
            }
        }
        EXPECT_EQ(w.log().count(eng::LogLevel::Error), 0);
        const std::pair<std::size_t, const char*> stops[] = {{199, "LittleGameSelector"},
                                                             {359, "Game2048"},
                                                             {1559, "Game2048"},
                                                             {1759, "LittleGameSelector"},
                                                             {1959, "Scene_LivingRoom"}};
        for (auto [frame, scene] : stops) EXPECT_EQ(sceneAt[frame], scene) << "frame " << frame;
        EXPECT_GT(bestAtOver, 0u) << "giving up saved the best score";
        w->prefs().flush();
    }
    ASSERT_GT(earned, 0) << "the auto player earns coins with big merges";

    eng::Log log;
    auto reopened = eng::SqlitePrefs::open(save.string(), log);
    ASSERT_NE(reopened, nullptr);
    EXPECT_EQ(reopened->getInt("CurrentCoin", -1), startingCoins + earned);
    EXPECT_GT(reopened->getInt("hiscore", 0), 0);
    reopened.reset();
    for (const char* suffix : {"", "-wal", "-shm"}) fs::remove(save.string() + suffix);
}

// Each of the hub's new tiles opens its game, and each game finds its own way back: memory
// and the breaker by ending the game and leaving from the result panel, the quiz straight
// from its menu.
TEST(MiniGameFlow, TheMemoryMathAndBreakerTilesOpenTheirGamesWhichReturnToTheHub) {
    struct Trip {
        void (LittleGameSelectorUI::*tile)();
        const char* scene;
        std::function<void(eng::World&)> endGame;
    };
    const Trip trips[] = {
        {&LittleGameSelectorUI::StartLittleGame_1, "GameMemory",
         [](eng::World& w) { w.findObjectOfType<GameMemeoyController>()->ButtonYes(); }},
        {&LittleGameSelectorUI::StartLittleGame_2, "GameMath", [](eng::World&) {}},
        {&LittleGameSelectorUI::StartLittleGame_4, "GameBreak",
         [](eng::World& w) { w.findObjectOfType<breaker::GameBreakManager>()->ButtonYes(); }},
    };
    eng::test::TestWorld w;
    registerGameScenes(w.world());
    w.loadNow("LittleGameSelector");
    auto runUntil = [&](const char* scene) {
        for (int i = 0; i < 600 && w->activeSceneName() != scene; ++i) w.step();
        return w->activeSceneName();
    };
    for (const Trip& trip : trips) {
        ASSERT_EQ(runUntil("LittleGameSelector"), "LittleGameSelector");
        w.step(5);
        (w->findObjectOfType<LittleGameSelectorUI>()->*trip.tile)();
        EXPECT_EQ(runUntil(trip.scene), trip.scene);
        w.step(30);
        trip.endGame(w.world());
        w->setInputScript(std::make_shared<eng::InputScript>(eng::InputScript().key(0, eng::Key::Escape)));
        EXPECT_EQ(runUntil("LittleGameSelector"), "LittleGameSelector") << "back from " << trip.scene;
    }
    EXPECT_EQ(w.log().count(eng::LogLevel::Error), 0);
}

} // namespace
} // namespace game
