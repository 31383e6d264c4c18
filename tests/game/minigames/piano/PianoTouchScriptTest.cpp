#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/audio/AudioMixer.hpp"
#include "engine/input/InputScript.hpp"
#include "game/frame/GameSaveManager.hpp"
#include "game/minigames/piano/PianoTouchScript.hpp"
#include "game/scenes/GameScenes.hpp"
#include "support/TestWorld.hpp"

namespace game {
namespace {

using Piano = PianoTouchScript;

// Touch points (y from the top) on a 1280x720 screen, header 240 high, for both key widths.
TEST(PianoKeys, HitTestFindsTheKeyUnderEachPoint) {
    struct Case {
        float keys, scroll;
        eng::Vec2 point;
        std::vector<int> expected;
        const char* what;
    };
    const Case cases[] = {
        {10, 0, {64, 600}, {0}, "lower half of the first white key"},
        {10, 0, {30, 300}, {0}, "upper strip of A, left of the first black key"},
        {10, 0, {100, 300}, {52}, "the first black key"},
        {10, 0, {100, 480}, {0}, "the lower half starts half way down the keys"},
        {10, 0, {400, 300}, {53}, "the upper part of D plays C sharp"},
        {10, 0, {480, 300}, {54}, "... or D sharp"},
        {10, 0, {100, 100}, {}, "the header plays nothing"},
        {10, 0, {200, 300}, {1}, "upper strip of B"},
        {16, 0, {40, 600}, {0}, "16 keys: the first white key is 80 wide"},
        {16, 0, {100, 600}, {1}, "16 keys: the second white key"},
        {16, 0, {100, 300}, {52}, "16 keys: the first black key"},
        {16, 2880, {1240, 300}, {51}, "scrolled to the end: the top C has a full-width strip"},
        {16, 2880, {1180, 300}, {50}, "scrolled to the end: B's strip"},
        {16, 2880, {1120, 300}, {87}, "scrolled to the end: the last black key"},
        {16, 2880, {1120, 600}, {50}, "scrolled to the end: B's lower half"},
    };
    for (const Case& c : cases) {
        const auto geometry = Piano::LayoutKeys(1280, 480, 240, 0, c.keys, c.scroll);
        EXPECT_EQ(Piano::KeysAt(geometry, c.point), c.expected) << c.what;
    }
}

TEST(PianoKeys, PitchTablesAndPlaybackRate) {
    EXPECT_EQ(Piano::pitches1[0], -24);
    EXPECT_EQ(Piano::pitches1[51], 63);
    const int firstBlack[] = {-23, -20, -18, -15, -13, -11};
    for (int b = 0; b < 6; ++b) EXPECT_EQ(Piano::pitches1[static_cast<std::size_t>(52 + b)], firstBlack[b]);
    EXPECT_EQ(Piano::pitches1[87], 61);
    // Instrument 2 (-12) sounds ten semitones above instrument 1 (-22) on the same key.
    EXPECT_NEAR(Piano::PlaybackRate(30, -12, 0) / Piano::PlaybackRate(30, -22, 0), std::pow(2.0f, 10.0f / 12), 1e-5);
    EXPECT_NEAR(Piano::PlaybackRate(0, 24, 0), 1.0f, 1e-6);
    EXPECT_NEAR(Piano::PlaybackRate(0, 24, 12), 2.0f, 1e-5);
}

// The piano scene on a fresh save, scrolled to the left end so key centres are easy to name.
class PianoScene : public ::testing::Test {
protected:
    void SetUp() override {
        registerGameScenes(w.world());
        w.loadNow("GamePiano");
        piano = w->findObjectOfType<Piano>();
        ASSERT_NE(piano, nullptr);
        w.step(); // the first layout pass
        piano->hSliderValue = 0;
        w.step();
    }
    // A touch on the lower half (white) or the upper half (black) of a key, y up as input gives it.
    eng::Touch touchOn(int key, eng::TouchPhase phase, int finger = 0) const {
        const eng::UiRect r = piano->geometry.playRects[static_cast<std::size_t>(key)];
        return {finger, {r.x + r.w / 2, 720 - (r.y + r.h / 2)}, {0, 0}, phase};
    }
    void play(std::vector<eng::Touch> touches) { piano->PlayTouches(touches, 720); }
    int strikes(int key) const { return piano->note[static_cast<std::size_t>(key)] == 2 ? 1 : 0; }
    eng::AudioSource& voice(int which, int key) const {
        return *(which == 1 ? piano->Sounds1 : piano->Sounds2)[static_cast<std::size_t>(key)].get();
    }

    eng::test::TestWorld w;
    Piano* piano = nullptr;
};

TEST_F(PianoScene, ReStrikingAKeyAlternatesItsVoices) {
    piano->SelectInstrument(2);
    play({touchOn(5, eng::TouchPhase::Began)});
    EXPECT_TRUE(voice(1, 5).isPlaying());
    EXPECT_FLOAT_EQ(voice(1, 5).volume, piano->Vol2);
    EXPECT_FLOAT_EQ(voice(1, 5).pitch, Piano::PlaybackRate(5, piano->Inst2Offset, 0));
    play({touchOn(5, eng::TouchPhase::Ended)});
    play({touchOn(5, eng::TouchPhase::Began)});
    EXPECT_TRUE(voice(2, 5).isPlaying());
    EXPECT_FLOAT_EQ(voice(2, 5).volume, piano->Vol2);
    EXPECT_FLOAT_EQ(voice(1, 5).volume, piano->NoteOffVol) << "the previous voice is damped";
    EXPECT_EQ(piano->note[5], 1);
}

// A struck key is handed to the sound device at once, from the update: the frame's end comes
// only after the draw.
TEST_F(PianoScene, AStruckKeyReachesTheDeviceBeforeTheFrameEnds) {
    auto renderer = eng::AudioMixer::of(w.world()).renderer();
    renderer->setPulledByDevice(true);
    std::vector<float> buffer(2 * 1024);
    auto sounds = [&] {
        renderer->render(buffer.data(), 1024); // as the device's thread pulls
        return std::any_of(buffer.begin(), buffer.end(), [](float v) { return v != 0; });
    };
    EXPECT_FALSE(sounds());
    play({touchOn(20, eng::TouchPhase::Began)});
    EXPECT_TRUE(sounds());
    renderer->setPulledByDevice(false);
}

TEST_F(PianoScene, ASlidingFingerStrikesEachKeyOnce) {
    play({touchOn(10, eng::TouchPhase::Began)});
    play({touchOn(11, eng::TouchPhase::Moved)});
    play({touchOn(11, eng::TouchPhase::Moved)}); // still on the same key
    play({touchOn(12, eng::TouchPhase::Moved)});
    EXPECT_EQ(strikes(10) + strikes(11) + strikes(12), 3);
    EXPECT_EQ(piano->note[11], 2) << "struck once, not once a frame";
    // Sliding onto a key another finger still holds does not strike it again.
    play({touchOn(12, eng::TouchPhase::Stationary, 0), touchOn(13, eng::TouchPhase::Began, 1)});
    play({touchOn(12, eng::TouchPhase::Stationary, 0), touchOn(12, eng::TouchPhase::Moved, 1)});
    EXPECT_EQ(piano->note[12], 2);
    EXPECT_TRUE(piano->playedSound[12]);
    EXPECT_FALSE(piano->playedSound[11]) << "the key the finger left is up";
}

TEST_F(PianoScene, LiftingDampsOnlyWithoutSustain) {
    for (bool sustain : {true, false}) {
        piano->sustain = sustain;
        play({touchOn(20, eng::TouchPhase::Began), touchOn(60, eng::TouchPhase::Began, 1)});
        play({}); // every finger lifted
        for (int key : {20, 60}) {
            eng::AudioSource& v = voice(piano->note[static_cast<std::size_t>(key)] == 2 ? 1 : 2, key);
            EXPECT_TRUE(v.isPlaying());
            EXPECT_FLOAT_EQ(v.volume, sustain ? piano->CurrentVol : piano->NoteOffVol) << "sustain " << sustain;
            EXPECT_FALSE(piano->playedSound[static_cast<std::size_t>(key)]);
        }
    }
}

TEST_F(PianoScene, TenFingersSoundAtOnce) {
    std::vector<eng::Touch> fingers;
    for (int f = 0; f < 10; ++f) fingers.push_back(touchOn(f * 2, eng::TouchPhase::Began, f));
    play(fingers);
    for (auto& t : fingers) t.phase = eng::TouchPhase::Stationary;
    piano->sustain = false;
    play(fingers); // held: the release pass keeps all ten
    for (int f = 0; f < 10; ++f) {
        EXPECT_TRUE(voice(1, f * 2).isPlaying()) << f;
        EXPECT_FLOAT_EQ(voice(1, f * 2).volume, piano->CurrentVol) << f;
    }
}

int balance() { return Singleton<GameSaveManager>::Instance()->getCurrentCoin(); }

// One coin per 20 seconds, paid once on the back key or the back button, then the hub.
TEST(PianoCoins, PaidOnceOnTheBackKey) {
    for (auto [seconds, coins] : {std::pair{59.0, 2}, std::pair{61.0, 3}}) {
        eng::test::TestWorld w;
        registerGameScenes(w.world());
        w.loadNow("GamePiano");
        const int before = balance();
        w.advance(seconds);
        auto* piano = w->findObjectOfType<Piano>();
        ASSERT_NE(piano, nullptr);
        EXPECT_EQ(piano->coin_num, coins);
        if (seconds < 60) {
            auto script = std::make_shared<eng::InputScript>();
            script->key(0, eng::Key::Escape, 3); // the device's back key, held three frames
            w->setInputScript(script);
        } else {
            piano->EndLittleGame(); // the on-screen back button, pressed twice in a frame
            piano->EndLittleGame();
        }
        w.step(3);
        EXPECT_EQ(balance(), before + coins) << seconds << " s";
        EXPECT_EQ(w->activeSceneName(), "LittleGameSelector");
        EXPECT_EQ(w.log().count(eng::LogLevel::Error), 0);
    }
}

} // namespace
} // namespace game
