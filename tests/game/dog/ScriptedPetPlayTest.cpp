/*
 * Replays a stored input script against the real living room and checks the outcome both on the
 * way and in the save file. The loop records the mode, the current dog and the number of hearts
 * after each frame, and the assertions then look at chosen frames of those records. Once the world
 * is closed, the store is opened again on its own to read what was saved.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <unistd.h>

#include "engine/input/InputScript.hpp"
#include "engine/prefs/SqlitePrefs.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "game/dog/GameIndoorControl.hpp"
#include "game/dog/PlayerIndoorManager.hpp"
#include "game/scenes/GameScenes.hpp"
#include "support/TestWorld.hpp"
#include "tests/game/dog/LifeRoom.hpp"

namespace game {
namespace {

namespace fs = std::filesystem;

// The play-through kept with the sources, so `petgame --script` replays the same run.
const fs::path kScript = fs::path(__FILE__).parent_path() / ".." / ".." / "scripts" / "pet-play.txt";

// A file that cannot be opened gives an empty string and no error.
std::string text(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream all;
    all << in.rdbuf();
    return all.str();
}

// Tap a dog, pet it, back to the overview; the save, read back from the file, holds the pet.
TEST(ScriptedPetPlay, TapADogPetItAndBackToTheOverview) {
    std::string error;
    auto script = eng::InputScript::parse(text(kScript), error);
    ASSERT_TRUE(script) << kScript << ": " << error;
    // The process id keeps runs going on at the same time apart; the remove clears a leftover from
    // an earlier one.
    const fs::path store = fs::temp_directory_path() / ("petgame-pet-" + std::to_string(::getpid()) + ".sqlite");
    fs::remove(store);

    test::MapModeAround mapMode;
    // Both are static members, so they are put into a known state before the world exists.
    PlayerIndoorManager::CurrentPlayerName.clear();
    PlayerIndoorManager::current_list_tag = 0;
    {
        eng::test::TestWorld w(store.string());
        // A player coming back to a dog that is a little glum and tired.
        w->prefs().setInt("IsFirst", 0);
        // With IsFirst at 0 the first-dog grant counts as made, so DogA is owned through this
        // entry alone.
        w->prefs().setInt("buyDogA", 1);
        w->prefs().setFloat("DogAHappy", 60);
        w->prefs().setFloat("DogAEnergy", 80);
        registerGameScenes(w.world());
        w.loadNow("Scene_LivingRoom");
        w->setInputScript(std::make_shared<eng::InputScript>(*script));

        std::vector<GameModel> modeAt;
        std::vector<std::string> currentAt;
        std::vector<int> heartsAt;
        // The extra 30 frames bound the loop if the script never asks to quit.
        while (!w->quitRequested() && modeAt.size() < script->lastFrame() + 30) {
            w.step();
            modeAt.push_back(GameIndoorControl::_currentModel);
            currentAt.push_back(PlayerIndoorManager::CurrentPlayerName);
            int hearts = 0;
            for (const auto* s : w->findObjectsOfType<eng::SpriteRenderer>())
                hearts += s->object().name() == "PetHeart";
            heartsAt.push_back(hearts);
        }
        // Must stop the test when it fails, because index 550 is read below.
        ASSERT_GE(modeAt.size(), 550u);
        EXPECT_EQ(w.log().count(eng::LogLevel::Error), 0);
        EXPECT_EQ(modeAt[140], GameModel::MapModel);
        EXPECT_EQ(currentAt[160], "DogA") << "the tap picked DogA";
        EXPECT_EQ(modeAt[160], GameModel::SelectPlayerModel);
        EXPECT_EQ(heartsAt[300], 0);
        EXPECT_EQ(heartsAt[320], 1) << "a heart floats up over the petted dog";
        EXPECT_EQ(currentAt[430], "") << "back on the overview";
        EXPECT_EQ(modeAt[550], GameModel::MapModel);
        w->prefs().flush();
    }
    eng::Log log;
    auto saved = eng::SqlitePrefs::open(store.string(), log);
    ASSERT_TRUE(saved);
    EXPECT_FLOAT_EQ(saved->getFloat("DogAHappy", -1), 65) << "Happy +5";
    EXPECT_FLOAT_EQ(saved->getFloat("DogAEnergy", -1), 79) << "energy -1, a second later";
    // Closes the database before its files go; SQLite may leave the -wal and -shm files beside it.
    saved.reset();
    fs::remove(store);
    fs::remove(store.string() + "-wal");
    fs::remove(store.string() + "-shm");
}

} // namespace
} // namespace game
