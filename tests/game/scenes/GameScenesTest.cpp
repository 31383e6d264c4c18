#include "game/scenes/GameScenes.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/ads/AdProviderSetup.hpp"
#include "game/content/SynthBank.hpp"
#include "game/dog/PlayerIndoorManager.hpp"
#include "support/TestWorld.hpp"

namespace game {
namespace {

std::vector<std::string> registeredScenes() {
    eng::test::TestWorld w;
    registerGameScenes(w.world());
    return w->scenes().names();
}

// The scenes are listed by name: gtest makes the list in every test process, and asking the
// game for it paints the whole icon atlas first (a quarter of a second a process under the
// sanitizers). The first test keeps the list whole.
const std::vector<std::string> kScenes{
    "Game2048",         "GameBreak",        "GameDrawLine",  "GameMath",           "GameMemory",
    "GameMusic",        "GamePiano",        "GameZigzag",    "LittleGameSelector", "Scene_ArgumentedReality",
    "Scene_LivingRoom", "Scene_Loading",    "Scene_OutDoor", "Scene_Runner",       "Scene_Splash",
    "Scene_Store",      "Scene_StyleSheet", "Scene_Talking"};

TEST(GameScenes, TheSceneListIsEverySceneTheGameRegisters) { EXPECT_EQ(kScenes, registeredScenes()); }

// Every scene the game registers, started as the game starts it on a fresh save (sounds made,
// the house adverts installed) and played for ten seconds without an error logged.
class EveryScene : public ::testing::TestWithParam<std::string> {};

TEST_P(EveryScene, RunsTenSecondsOnAFreshSaveWithoutAnError) {
    PlayerIndoorManager::CurrentPlayerName.clear();
    PlayerIndoorManager::current_list_tag = 0;
    eng::test::TestWorld w;
    SynthBank::of(w.world()).makeAll();
    installAdProvider(w.world(), AdMode::House, 1);
    registerGameScenes(w.world());
    w.loadNow(GetParam());
    EXPECT_EQ(w->activeSceneName(), GetParam());
    w.advance(10.0);
    EXPECT_GT(w->objectCount(), 0u);
    EXPECT_EQ(w.log().lines(eng::LogLevel::Error), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(GameScenes, EveryScene, ::testing::ValuesIn(kScenes),
                         [](const auto& info) { return info.param; });

} // namespace
} // namespace game
