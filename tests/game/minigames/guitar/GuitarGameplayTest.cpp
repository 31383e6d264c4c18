#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/AudioClip.hpp"
#include "engine/input/InputScript.hpp"
#include "engine/render/Camera.hpp"
#include "engine/ui/UiLabel.hpp"
#include "game/frame/GameSaveManager.hpp"
#include "game/minigames/guitar/ControlInput.hpp"
#include "game/minigames/guitar/GuitarGameplay.hpp"
#include "game/minigames/guitar/MainMenu.hpp"
#include "game/minigames/guitar/SongPlayer.hpp"
#include "game/scenes/GameScenes.hpp"
#include "support/TestWorld.hpp"

namespace game {
namespace {

// Presses strings in the frame it is told to, after the input's per-frame clear and before the
// game looks, as a keyboard would; lets them go the frame after.
class StringPresser : public eng::Clonable<StringPresser> {
public:
    eng::Ref<game::ControlInput> input;
    std::vector<int> pressNextFrame;
    int orderKey() const override { return -15; }
    void onUpdate() override {
        eng::ifLive(input, [this](game::ControlInput& in) {
            for (int s : held_) in.OnStringChange(s, false);
            held_ = pressNextFrame;
            for (int s : held_) in.OnStringChange(s, true);
        });
        pressNextFrame.clear();
    }

private:
    std::vector<int> held_;
};

// A silent backing track of the given length, so the song's clock is the only thing that matters.
eng::AudioClipPtr silence(double seconds) {
    return eng::AudioClip::create("silence", std::vector<float>(static_cast<std::size_t>(seconds * 4800), 0.0f), 1,
                                  4800);
}

// The guitar scene with one test song at 60 beats a minute (a beat is a second).
class GuitarScene : public ::testing::Test {
protected:
    void SetUp() override {
        registerGameScenes(w.world());
        w.loadNow("GameMusic");
        game = w->findObjectOfType<GuitarGameplay>();
        player = w->findObjectOfType<SongPlayer>();
        menu = w->findObjectOfType<MainMenu>();
        ASSERT_TRUE(game && player && menu);
        presser = &w->createObject("Presser").addComponent<StringPresser>();
        presser->input = game->ControlInput;
    }
    void start(std::vector<Note> notes, float bpm = 60) {
        SongData song;
        song.Name = "Test";
        song.BeatsPerMinute = bpm;
        song.BackgroundTrack = silence(60);
        song.Notes = std::move(notes);
        game->Playlist = {song};
        menu->SelectSong(0);
        menu->PlayStartGame();
    }
    void runToBeat(float beat) {
        for (int guard = 0; guard < 100000 && !(player->IsPlaying() && player->GetCurrentBeat() >= beat); ++guard)
            w.step();
    }
    // Presses string s in the frame after the song reaches `beat`.
    void pressAt(float beat, int s = 0) {
        runToBeat(beat);
        presser->pressNextFrame = {s};
        w.step();
    }
    int balance() { return Singleton<GameSaveManager>::Instance()->getCurrentCoin(); }

    eng::test::TestWorld w;
    GuitarGameplay* game = nullptr;
    SongPlayer* player = nullptr;
    MainMenu* menu = nullptr;
    StringPresser* presser = nullptr;
};

// A note at beat 10 lies in the hit zone (0.95 < z < 2.4) for beats 8.78 to 9.22.
TEST_F(GuitarScene, APressHitsOnlyInsideTheNoteWindow) {
    struct Case {
        float pressBeat;
        bool hit;
    };
    const Case cases[] = {{8.6f, false}, {8.85f, true}, {9.0f, true}, {9.15f, true}, {9.3f, false}};
    for (const Case& c : cases) {
        SetUp();
        start({{10, 0, 0}});
        pressAt(c.pressBeat);
        EXPECT_EQ(game->NumNotesHit, c.hit ? 1 : 0) << "pressed at beat " << c.pressBeat;
        runToBeat(11);
        EXPECT_EQ(game->NumNotesHit + game->NumNotesMissed, 1) << "every note ends hit or missed";
    }
}

TEST_F(GuitarScene, StreakMultiplierCoinsAndAMiss) {
    std::vector<Note> notes;
    for (int i = 0; i < 13; ++i) notes.push_back({10.0f + static_cast<float>(i), 0, 0});
    notes.push_back({24, 1, 0});
    start(notes);
    for (int i = 0; i < 12; ++i) pressAt(9.0f + static_cast<float>(i));
    // Eleven at x1, then the twelfth at x2: the multiplier follows the streak after each frame.
    EXPECT_FLOAT_EQ(game->Score, 11 * 10 + 20);
    EXPECT_EQ(game->coin_num, 8) << "no coin for the first four hits";
    runToBeat(22.6f); // the thirteenth passes unplayed
    EXPECT_EQ(game->NumNotesMissed, 1);
    EXPECT_FLOAT_EQ(game->Multiplier, 1);
    EXPECT_FLOAT_EQ(game->Streak, 0);
    pressAt(23, 1);
    EXPECT_FLOAT_EQ(game->Score, 140) << "back to x1 after the miss";
    EXPECT_EQ(game->coin_num, 9) << "coins go on after a miss";
    EXPECT_FLOAT_EQ(game->MaxStreak, 12);
}

TEST_F(GuitarScene, OnePressHitsOneNoteOfItsString) {
    start({{10, 0, 0}, {10.1f, 0, 0}, {10, 2, 0}});
    runToBeat(9);
    presser->pressNextFrame = {0, 2};
    w.step();
    EXPECT_EQ(game->NumNotesHit, 2) << "one note of string 0, one of string 2";
}

TEST_F(GuitarScene, HoldingALongNoteScoresAlongItsTrail) {
    start({{10, 0, 4}});
    runToBeat(9);
    presser->pressNextFrame = {0};
    w.step();
    ASSERT_EQ(game->NumNotesHit, 1);
    // Keep the string down: the presser lets go after a frame, so hold it by hand from here.
    presser->input = {};
    game->ControlInput.get()->OnStringChange(0, true);
    runToBeat(12);
    EXPECT_GT(game->Score, 10 + 15) << "the held part scores on top of the hit";
    const float held = game->Score;
    game->ControlInput.get()->OnStringChange(0, false);
    runToBeat(13.5f);
    EXPECT_FLOAT_EQ(game->Score, held) << "letting go ends the trail's score";
}

TEST_F(GuitarScene, CountInAndTheEndPayTheCoinsAndKeepTheBest) {
    // At 120 beats a minute: "4" after 0.25 s, a digit each 0.5 s, "Go" for 0.75 s.
    std::vector<Note> notes;
    for (int i = 0; i < 6; ++i) notes.push_back({10.0f + static_cast<float>(i), 0, 0});
    start(notes, 120);
    eng::UiLabel* text = game->TimeText.get();
    ASSERT_NE(text, nullptr);
    const std::pair<double, const char*> shown[] = {{0.2, ""},  {0.3, "4"},  {0.8, "3"}, {1.3, "2"},
                                                    {1.8, "1"}, {2.3, "Go"}, {3.1, ""}};
    double t = 0;
    for (auto [at, expected] : shown) {
        w.advance(at - t);
        t = at;
        EXPECT_EQ(text->text, expected) << at << " s";
    }
    const int before = balance();
    for (int i = 0; i < 6; ++i) pressAt(9.0f + static_cast<float>(i));
    menu->ButtonIsExitGame();
    EXPECT_FALSE(player->IsPlaying()) << "the exit dialog pauses the song";
    menu->ButtonYes();
    w.step();
    EXPECT_EQ(balance(), before + 2);
    EXPECT_FLOAT_EQ(w->prefs().getFloat("Sound_Game", 0), 60);
    menu->EndLittleGame();
    w.step(3);
    EXPECT_EQ(balance(), before + 2) << "paid once";
}

TEST_F(GuitarScene, ASongWithoutTempoOrNotesIsRefused) {
    start({{10, 0, 0}}, 0);
    EXPECT_FALSE(player->IsPlaying());
    EXPECT_TRUE(w.log().contains("cannot be played: it has no tempo"));
    start({});
    EXPECT_TRUE(w.log().contains("cannot be played: it has no notes"));
    EXPECT_TRUE(menu->play_panel.get()->activeSelf()) << "the song list stays up";
    EXPECT_EQ(w.log().count(eng::LogLevel::Error), 0);
}

// A finger on a button holds its string from the finger's second frame on, and lets go with it;
// a finger off the buttons holds nothing.
TEST_F(GuitarScene, TouchHoldsTheStringUnderTheFinger) {
    start({{30, 0, 0}}); // the song list gives way to the neck
    auto* camera = w->findObjectOfType<eng::Camera>();
    ASSERT_NE(camera, nullptr);
    const eng::Vec3 onButton = camera->worldToScreenPoint(w->find("StringButton2")->transform().position());
    const eng::Vec2 at{onButton.x, 720 - onButton.y}; // the script measures y from the top
    auto script = std::make_shared<eng::InputScript>();
    script->hold(0, at, 5).hold(10, {at.x, 40}, 5);
    w->setInputScript(script);
    const game::ControlInput& input = *game->ControlInput.get();
    std::vector<bool> held;
    for (int frame = 0; frame < 17; ++frame) {
        w.step();
        held.push_back(input.IsButtonPressed(1));
    }
    const std::vector<bool> expected = {false, true,  true,  true,  true,  false, false, false, false,
                                        false, false, false, false, false, false, false, false};
    EXPECT_EQ(held, expected);
    for (int s : {0, 2, 3, 4}) EXPECT_FALSE(input.IsButtonPressed(s));
}

TEST(SongClock, FollowsFrameTimeAndResyncsNearTheEnd) {
    SongPlayer clock;
    clock.IsSongPlaying = true;
    struct Step {
        float clockBefore, audio;
        float expected;
        bool ends;
        const char* what;
    };
    const Step steps[] = {
        {10, 9.5f, 10.1f, false, "far from the end, frame time rules"},
        {56.5f, 56.3f, 56.6f, false, "3.4 s before the end: still no resync"},
        {57.5f, 57.3f, 57.3f, false, "within 3 s and 0.3 off: pulled to the audio"},
        {58, 58.02f, 58.1f, false, "within 3 s but close enough: left alone"},
        {59.95f, 59.99f, 60, false, "held at the clip's length"},
        {59.9f, 60, 60, true, "the audio reached the end"},
    };
    for (const Step& s : steps) {
        clock.IsSongPlaying = true;
        clock.SmoothAudioTime = s.clockBefore;
        EXPECT_EQ(clock.AdvanceClock(0.1f, s.audio, 60, true), s.ends) << s.what;
        EXPECT_NEAR(clock.SmoothAudioTime, s.expected, 1e-4) << s.what;
    }
    // A track that played and is back at 0 has ended; the clock does not jump back with it.
    clock.IsSongPlaying = true;
    clock.SmoothAudioTime = 58.5f;
    EXPECT_TRUE(clock.AdvanceClock(0.1f, 0, 60, false));
    EXPECT_FALSE(clock.IsPlaying());
    EXPECT_GT(clock.SmoothAudioTime, 58);
}

TEST(GuitarStrings, AtMostTwoAtOnce) {
    game::ControlInput input;
    struct Step {
        int string;
        bool press;
        std::vector<int> held;
    };
    const Step steps[] = {{0, true, {0}},    {3, true, {0, 3}}, {1, true, {0, 3}}, {0, false, {3}},
                          {1, true, {1, 3}}, {1, true, {1, 3}}, {7, true, {1, 3}}, {3, false, {1}}};
    for (const Step& s : steps) {
        input.OnStringChange(s.string, s.press);
        std::vector<int> held;
        for (int i = 0; i < game::ControlInput::NumStrings; ++i)
            if (input.IsButtonPressed(i)) held.push_back(i);
        EXPECT_EQ(held, s.held) << "string " << s.string << (s.press ? " down" : " up");
    }
    EXPECT_TRUE(input.WasButtonJustPressed(1));
    EXPECT_FALSE(input.WasButtonJustPressed(2)) << "the refused third press is not a press";
}

TEST(SongEditing, NotesStaySortedAndStayInsideTheSong) {
    SongData song;
    song.BeatsPerMinute = 120;
    song.BackgroundTrack = silence(10); // 20 beats
    EXPECT_EQ(song.AddNote(4, 1, 0), 0);
    EXPECT_EQ(song.AddNote(2, 0, 0), 0);
    EXPECT_EQ(song.AddNote(4, 2, 1), 2) << "after the notes of the same time";
    EXPECT_EQ(song.AddNote(21, 0, 0), -1);
    EXPECT_EQ(song.GetNoteIndex(4, 2), 2);
    song.RemoveNote(4, 1);
    song.RemoveNote(99);
    ASSERT_EQ(song.Notes.size(), 2u);
    EXPECT_EQ(song.Notes[1].StringIndex, 2);
    EXPECT_FLOAT_EQ(song.GetLengthInBeats(), 20);
}

} // namespace
} // namespace game
