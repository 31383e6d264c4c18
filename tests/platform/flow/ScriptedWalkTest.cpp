#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "game/scenes/GameScenes.hpp"
#include "platform/DesktopBackend.hpp"
#include "support/TestWorld.hpp"
#include "tests/platform/Offscreen.hpp"

namespace {

namespace fs = std::filesystem;

const fs::path kScript = fs::path(__FILE__).parent_path() / ".." / ".." / "scripts" / "walk.txt";

// Out of the living room, across the park, over the hurdle and home: every stop is the scene it
// should be, and the jump by the hurdle is in the save when the dog is back.
TEST(ScriptedWalk, LeaveTheRoomWalkJumpAndComeBackWithTheJumpSaved) {
    platform::DesktopBackend backend(platform::test::offscreenConfig(true));
    if (!backend.renderer()) GTEST_SKIP() << "no OpenGL here";

    const fs::path shots = fs::temp_directory_path() / ("petgame-walk-" + std::to_string(::getpid()));
    fs::create_directories(shots);
    std::ifstream in(kScript);
    std::stringstream text;
    text << in.rdbuf();
    std::string error;
    auto script = eng::InputScript::parse(
        std::regex_replace(text.str(), std::regex(R"(screenshot (\S+))"), "screenshot " + (shots / "$1").string()),
        error);
    ASSERT_TRUE(script) << kScript << ": " << error;

    eng::test::TestWorld w;
    w->setBackend(&backend);
    backend.attach(w.world());
    game::registerGameScenes(w.world());
    ASSERT_TRUE(w->loadScene(game::firstSceneName()));
    w->setInputScript(std::make_shared<eng::InputScript>(*script));

    std::vector<std::string> sceneAt;
    std::vector<float> heightAt;
    while (!w->quitRequested() && sceneAt.size() < script->lastFrame() + 30) {
        w.step();
        sceneAt.push_back(w->activeSceneName());
        const eng::Object* dog = w->find("DogA");
        heightAt.push_back(dog ? dog->transform().position().y : 0);
    }
    EXPECT_TRUE(w->quitRequested());
    EXPECT_EQ(w.log().count(eng::LogLevel::Error), 0);
    ASSERT_GT(sceneAt.size(), 1290u);
    EXPECT_EQ(sceneAt[410], "Scene_LivingRoom");
    EXPECT_EQ(sceneAt[800], "Scene_OutDoor");
    EXPECT_EQ(sceneAt[1030], "Scene_OutDoor");
    EXPECT_EQ(sceneAt[1290], "Scene_LivingRoom");
    EXPECT_GT(heightAt[972], 0.3f) << "in the air over the hurdle";

    // Saved at once: the hurdle jump's energy; Agility went up (it may stop at 100).
    EXPECT_FLOAT_EQ(w->prefs().getFloat("DogAEnergy", -1), 98.0f);
    EXPECT_GT(w->prefs().getFloat("DogAAgility", -1), 72.9f);
    for (const char* file : {"walk-town.png", "walk-hurdle.png", "walk-jump.png", "walk-home.png"})
        EXPECT_TRUE(fs::exists(shots / file)) << file;
    fs::remove_all(shots);
}

} // namespace
