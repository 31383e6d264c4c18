#include "game/scenes/RunnerScene.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.hpp"
#include "engine/ui/UiButton.hpp"
#include "game/dog/GameIndoorControl.hpp"
#include "game/frame/AudioManager.hpp"
#include "game/runner/RunnerAutoPilot.hpp"
#include "support/Sanitizer.hpp"
#include "tests/game/runner/RunnerWorld.hpp"

namespace game {
namespace {

using test::RunnerWorld;

TEST(RunnerScene, StartsOnAFreshSaveWithoutErrors) {
    RunnerWorld r(false);
    r.w.advance(10);
    EXPECT_EQ(r.w.log().count(eng::LogLevel::Error), 0);
    EXPECT_EQ(r.game().currentGameState, RunnerGameState::Ready);
    r.startRun();
    r.w.advance(5);
    EXPECT_EQ(r.game().currentGameState, RunnerGameState::Playing);
    EXPECT_EQ(r.w.log().count(eng::LogLevel::Error), 0);
}

// The run's end pauses the music and the continue plays it on.
TEST(RunnerScene, TheRunsEndPausesTheMusicAndTheContinueResumesIt) {
    RunnerWorld r(false);
    r.startRun();
    r.w.advance(2);
    AudioManager* sound = AudioManager::instance.get();
    ASSERT_NE(sound, nullptr);
    eng::AudioSource* music = sound->musicSource.get();
    ASSERT_NE(music, nullptr);
    EXPECT_TRUE(music->isPlaying());
    const float playing = music->volume;
    ASSERT_GT(playing, 0);
    r.game().ONGameEnd();
    EXPECT_EQ(music->volume, 0);
    r.panel().OnRespwan();
    EXPECT_EQ(music->volume, playing);
}

// The living room's current dog runs; a dog with no runner twin (or none) runs the roster's
// choice, and a stored choice past the roster reads as the first dog.
TEST(RunnerScene, TheCurrentDogRunsMatchedByName) {
    struct Case {
        const char* current;
        int selected;
        int runs;
    };
    for (const Case c : {Case{"DogC", 0, 2}, Case{"DogF", 1, 5}, Case{"DogH", 4, 4}, Case{"", 3, 3}, Case{"", 99, 0},
                         Case{"DogH", -1, 0}}) {
        eng::test::TestWorld w; // a fresh start resets the statics, so they are set after it
        PlayerIndoorManager::CurrentPlayerName = c.current;
        w->prefs().setInt("SelectedPlayer", c.selected);
        registerGameScenes(w.world());
        w.loadNow("Scene_Runner");
        w.step();
        EXPECT_EQ(GameData::CurrentScenePlayer, c.runs) << c.current;
        PlayerController* dog = ShowCurrentPlayer::main->PC.get();
        ASSERT_NE(dog, nullptr);
        EXPECT_TRUE(dog->object().activeInHierarchy());
        EXPECT_EQ(dog->getComponent<PlayerInfo>()->PlayerName, std::string("Dog") + static_cast<char>('A' + c.runs));
        int shown = 0;
        for (const auto& pc : ShowCurrentPlayer::main->Players) shown += pc->activeInHierarchy();
        EXPECT_EQ(shown, 1);
    }
}

// Leaving mid-run (the back button) brings the rest of the game back to normal speed, and the
// next run starts without the last run's jump shoe.
TEST(RunnerScene, LeavingEndsTheSpeedUpAndTheShoe) {
    RunnerWorld r;
    r.w->time().setTimeScale(1.3f);
    PlayerController::powerJump = true;
    r.w.loadNow("Scene_LivingRoom");
    EXPECT_FLOAT_EQ(r.w->time().timeScale(), 1.0f);
    r.w.loadNow("Scene_Runner");
    r.w.step();
    r.startRun();
    r.w.step(2);
    EXPECT_FALSE(PlayerController::powerJump);
}

// Ten minutes of game.
constexpr int kMinutes = 10;

// Resident memory in kilobytes, from the kernel.
long residentKb() {
    long pages = 0, resident = 0;
    if (FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(f);
    }
    return resident * 4;
}

// Ten minutes of running (the autopilot plays, every death is continued): road pieces, groups
// and coins come and go behind the dog, so the number of live objects and the memory hold.
TEST(RunnerLongRun, TenMinutesHoldSteadyObjectCountsAndMemory) {
#if PETGAME_ASAN
    // Under the address sanitizer a simulated minute takes over two real ones, and a handful of
    // samples cannot tell a trend from the swing of the coin trails: the release suite runs it.
    GTEST_SKIP() << "the ten-minute run is part of the release suite";
#endif
    RunnerWorld r(true, 11);
    auto& pilot = r.w->createObject("AutoPilot").addComponent<RunnerAutoPilot>();
    pilot.dog = &r.dog();
    std::vector<std::size_t> objects;
    std::vector<long> memory;
    int deaths = 0;
    for (int minute = 1; minute <= kMinutes; ++minute) {
        const double end = r.w->time().realtime() + 60;
        while (r.w->time().realtime() < end) {
            r.w.step();
            if (r.dog().CurrentState == PlayerStates::Idle && !r.dog().isInvoking("RespawnRun")) {
                ++deaths;
                r.dog().RespwanPlayer();
            }
        }
        objects.push_back(r.w->objectCount());
        memory.push_back(residentKb());
    }
    std::string trace;
    for (std::size_t n : objects) trace += std::to_string(n) + " ";
    RecordProperty("objects_per_minute", trace);
    RecordProperty("deaths", deaths);
    EXPECT_GT(r.dog().transform().position().z, 300.0f * kMinutes) << "the run went on";
    // Coin trails of a flight and the groups in view make the count swing from sample to sample,
    // but it stays within a band around its median and does not creep up over the ten minutes.
    std::vector<std::size_t> sorted = objects;
    std::sort(sorted.begin(), sorted.end());
    const std::size_t median = sorted[sorted.size() / 2];
    for (std::size_t n : objects) {
        EXPECT_LT(n, median * 2) << trace;
        EXPECT_GT(n, median / 2) << trace;
    }
    const auto mean = [&](std::size_t from, std::size_t to) {
        double sum = 0;
        for (std::size_t i = from; i < to; ++i) sum += static_cast<double>(objects[i]);
        return sum / static_cast<double>(to - from);
    };
    const std::size_t half = objects.size() / 2;
    EXPECT_LT(mean(half, objects.size()), mean(1, half) * 1.3) << trace;
#if !PETGAME_ASAN // the address sanitizer holds on to freed memory for a while
    EXPECT_LT(memory.back() - memory[1], 20 * 1024) << "kB grown from minute 2 to 10";
#endif
    EXPECT_EQ(r.w.log().count(eng::LogLevel::Error), 0);
}

} // namespace
} // namespace game
