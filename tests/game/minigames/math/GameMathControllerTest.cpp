/*
 * Runs the maths quiz scene in simulated time beside fake advert SDKs. The time bar is at the
 * centre: it drains while a game is on, answers raise or lower it, and at zero the game ends and
 * pays its coins. The tests therefore alternate between advancing the clock and calling the answer
 * or button handlers, and the gap between two answers matters as much as the answer itself.
 * Further tests cover leaving through an advert, the ticking sound, the sound switch and the check
 * on addresses.
 */
#include "game/minigames/math/GameMathController.hpp"

#include <gtest/gtest.h>

#include <string>

#include "engine/audio/AudioListener.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/input/InputScript.hpp"
#include "engine/ui/UiImage.hpp"
#include "engine/ui/UiLabel.hpp"
#include "game/ads/AdsTestScene.hpp"
#include "game/frame/GameSaveManager.hpp"
#include "game/minigames/math/SoundController.hpp"
#include "game/scenes/GameMathScene.hpp"

namespace game {
namespace {

// The quiz scene as built for the game, beside the fake advert SDKs.
struct MathScene : test::AdsTestScene {
    // The adverts are set up before the scene is built and loaded, and the argument decides
    // whether an interstitial is ready. The last step gives the scene its first frame.
    explicit MathScene(bool fillInterstitial = false) {
        startAds(fillInterstitial);
        w->scenes().add("GameMath", buildGameMathScene);
        w.loadNow("GameMath");
        w.step();
    }
    GameMathController& game() { return *w->findObjectOfType<GameMathController>(); }
    int balance() { return Singleton<GameSaveManager>::Instance()->getCurrentCoin(); }
    void right() { game().CheckAnswer(game().trueID); }
    // Answers are numbered 0 to 3, so the next one is always wrong; after 3 it wraps to 0. trueID
    // is read at the moment of the call and so follows the current question.
    void wrong() { game().CheckAnswer((game().trueID + 1) % 4); }
    // Answers right, leaving more than the 0.2 s a quick second answer needs.
    void answerRight() {
        // The wait also drains the bar by about 0.025, which the right answer more than makes up.
        w.advance(0.25);
        right();
    }
    void pressBack() {
        w->setInputScript(std::make_shared<eng::InputScript>(eng::InputScript().key(0, eng::Key::Escape)));
        w.step(2);
    }
};

TEST(GameMathController, TheBarDrainsInTenSecondsRightAnswersRefillItAndWrongOnesTakeSome) {
    MathScene s;
    s.game().StartPlay();
    EXPECT_FLOAT_EQ(s.game().Bar(), 1);
    s.w.advance(1.0);
    EXPECT_NEAR(s.game().Bar(), 0.9f, 0.005f);
    // Capped at 1.
    s.right();
    // 0.9 + 0.17 would be 1.07.
    EXPECT_FLOAT_EQ(s.game().Bar(), 1);
    // Three seconds bring the bar down to about 0.7, so that the next 0.17 shows in full instead
    // of being cut off at 1.
    s.w.advance(3.0);
    const float before = s.game().Bar();
    s.right();
    EXPECT_NEAR(s.game().Bar(), before + 0.17f, 1e-4f);
    const float beforeWrong = s.game().Bar();
    const std::string question = s.game().Question().text;
    s.w.advance(0.25);
    s.wrong();
    // Two losses add up: 0.25 s of draining takes 0.025 and the wrong answer 0.075, so about 0.87
    // falls to 0.77.
    EXPECT_NEAR(s.game().Bar(), beforeWrong - 0.25f / 10 - 0.075f, 0.003f);
    EXPECT_EQ(s.game().Question().text, question); // the question stays
    // Two right answers at level 1 gave 10 points and one coin each; the wrong one took neither.
    EXPECT_EQ(s.game().score, 20);
    EXPECT_EQ(s.game().coin, 2);
}

TEST(GameMathController, ARightAnswerWithinAFifthOfASecondOfThePreviousCountsAsWrong) {
    MathScene s;
    s.game().StartPlay();
    s.answerRight();
    ASSERT_EQ(s.game().score, 10);
    s.w.advance(0.1);
    const float bar = s.game().Bar();
    s.right();
    EXPECT_EQ(s.game().score, 10);
    // The answer was right but came after 0.1 s, so it costs the same 0.075 as a wrong one.
    EXPECT_NEAR(s.game().Bar(), bar - 0.075f, 1e-4f);
    // The quick tap itself resets the clock: the next needs another 0.2 s.
    s.w.advance(0.15);
    // This comes 0.25 s after the last accepted answer but only 0.15 s after the quick tap. It
    // would score if the wait were counted from the accepted one.
    s.right();
    EXPECT_EQ(s.game().score, 10);
    s.answerRight();
    EXPECT_EQ(s.game().score, 20);
}

TEST(GameMathController, ScoreGrowsByTenTimesTheLevelAndTheLevelRisesAtItsThreshold) {
    MathScene s;
    s.game().StartPlay();
    // Four answers give 40 points, just under the first threshold of 50.
    for (int i = 0; i < 4; ++i) s.answerRight();
    EXPECT_EQ(s.game().currentLevel, 1);
    s.answerRight(); // exactly 50
    EXPECT_EQ(s.game().score, 50);
    EXPECT_EQ(s.game().currentLevel, 2);
    s.answerRight();
    // The sixth answer is the first at level 2 and brings 10 x 2 = 20.
    EXPECT_EQ(s.game().score, 70);
    // Coins do not grow with the level: six answers, six coins.
    EXPECT_EQ(s.game().coin, 6);
    // The best score is stored during play, without waiting for the game to end.
    EXPECT_EQ(s.w->prefs().getInt("bestScore", 0), 70);
    EXPECT_EQ(s.game().bestScoreValue->text, "70");
    while (s.game().score < 300) s.answerRight();
    EXPECT_EQ(s.game().currentLevel, 3);
}

TEST(GameMathController, AGamePaysItsCoinsOnceHoweverItEnds) {
    MathScene s;
    const int start = s.balance();
    // A best score far above what this test reaches, so the result panel has to show 1000 and not
    // the 30 just played.
    s.w->prefs().setInt("bestScore", 1000);
    s.game().StartPlay();
    for (int i = 0; i < 3; ++i) s.answerRight();
    // Untouched, the bar runs out and the game is over.
    s.w.advance(10.5);
    // A full bar lasts ten seconds, so 10.5 s end the game wherever the bar stood.
    ASSERT_TRUE(s.game().failWindow->activeSelf());
    EXPECT_FALSE(s.game().isPlaying);
    EXPECT_EQ(s.balance(), start + 3);
    EXPECT_EQ(s.game().ResultScoreValue->text, "30");
    EXPECT_EQ(s.game().ResultCoinValue->text, "3");
    EXPECT_EQ(s.game().ResultHigthScoreValue->text, "1000");
    // The game has already paid at its end, so a Yes on top of that must not pay the 3 coins
    // again.
    s.game().ButtonYes();
    s.w.advance(1);
    EXPECT_EQ(s.balance(), start + 3);

    // The exit dialog stops the bar; No goes on, Yes ends and pays.
    s.game().StartPlay();
    s.answerRight();
    s.pressBack();
    ASSERT_TRUE(s.game().isexitWindow->activeSelf());
    // Taken with the dialog open: two seconds of play would cost 0.2, so an equal value afterwards
    // shows that the bar stands still.
    const float bar = s.game().Bar();
    s.w.advance(2);
    EXPECT_FLOAT_EQ(s.game().Bar(), bar);
    s.game().ButtonNo();
    s.w.advance(0.5);
    EXPECT_LT(s.game().Bar(), bar);
    s.pressBack();
    s.game().ButtonYes();
    EXPECT_TRUE(s.game().failWindow->activeSelf());
    // 3 coins from the first game and 1 from the second, so the second game counted from zero.
    EXPECT_EQ(s.balance(), start + 4);
    s.game().ButtonNo(); // a stray No after the end does not restart the bar
    EXPECT_FALSE(s.game().isPlaying);
    EXPECT_EQ(s.balance(), start + 4);
}

TEST(GameMathController, LeavingWaitsForAReadyInterstitialToCloseAndOtherwiseGoesAtOnce) {
    {
        MathScene s(true);
        s.game().StartPlay();
        s.w.advance(10.5);
        s.pressBack(); // from the result panel: leave
        s.game().BackTOSelectGameScene();
        // The back key and the button both ask to leave, yet only one advert is shown.
        EXPECT_EQ(s.sdk->interstitialShows(), 1);
        s.w.step(5);
        // Five frames have passed, but the scene must not change while the advert is open.
        EXPECT_EQ(s.w->activeSceneName(), "GameMath");
        s.sdk->closeInterstitial();
        s.w.step(3);
        EXPECT_EQ(s.w->activeSceneName(), "LittleGameSelector");
    }
    {
        MathScene s(false);
        s.pressBack(); // from the menu: straight to the hub
        s.w.step(2);
        EXPECT_EQ(s.w->activeSceneName(), "LittleGameSelector");
        EXPECT_EQ(s.sdk->interstitialShows(), 0);
    }
}

TEST(GameMathController, TicksComeEveryBarValuePlusSixHundredthsOfASecond) {
    MathScene s;
    s.game().StartPlay();
    auto* tick = s.game().getComponent<eng::AudioSource>();
    ASSERT_TRUE(tick && tick->clip);
    struct Tick {
        double at;
        float bar;
    };
    std::vector<Tick> ticks;
    float lastTimer = s.game().timer;
    // Eight seconds use up about 0.8 of the bar, so the game is still running when the loop ends.
    for (int i = 0; i < 60 * 8; ++i) {
        s.w.step();
        // The timer counts up and starts again at each tick, so a fall between two frames marks
        // one.
        if (s.game().timer < lastTimer) {
            ticks.push_back({s.w->time().time(), s.game().Bar()});
            EXPECT_TRUE(tick->isPlaying());
        }
        lastTimer = s.game().timer;
    }
    // Must stop the test when it fails, because the lines below index from both ends of the list.
    ASSERT_GE(ticks.size(), 8u);
    constexpr double frame = 1.0 / 60;
    for (std::size_t i = 1; i < ticks.size(); ++i) {
        // The wait is the bar's value plus 0.06 s, the bar falling while it runs.
        const double interval = ticks[i].at - ticks[i - 1].at;
        // The bar at the end of the wait gives the lower bound and the bar at its start the upper
        // one, with a little slack for whole frames. For bars of 0.90 and 0.82 the wait must lie
        // between about 0.86 and 0.99 s.
        EXPECT_GE(interval, ticks[i].bar + 0.06 - frame) << i;
        EXPECT_LE(interval, ticks[i - 1].bar + 0.06 + 2 * frame) << i;
    }
    EXPECT_LT(ticks.back().at - ticks[ticks.size() - 2].at, ticks[1].at - ticks[0].at);
}

TEST(SoundController, SwitchingOffMutesEverythingForTheRunAndShowsTheOffIcon) {
    MathScene s;
    SoundController& sound = *SoundController::sound;
    const std::string onIcon = sound.soundIcon->text;
    sound.switchSound();
    // The fallback is 1, so reading 0 proves that the switch was stored.
    EXPECT_EQ(s.w->prefs().getInt("sound", 1), 0);
    EXPECT_FLOAT_EQ(eng::AudioListener::volume(s.w.world()), 0);
    EXPECT_EQ(sound.soundIcon->text, "\xEF\x80\xA6");
    EXPECT_EQ(sound.soundIconImage->sprite, "speaker_off");
    // Leaving the game keeps the listener quiet.
    s.w.loadNow("LittleGameSelector");
    EXPECT_FLOAT_EQ(eng::AudioListener::volume(s.w.world()), 0);

    MathScene again;
    // Has to be fetched after the second scene is built, since the static pointer now leads to
    // that scene's controller.
    SoundController& fresh = *SoundController::sound;
    EXPECT_FLOAT_EQ(eng::AudioListener::volume(again.w.world()), 1); // a new store starts with sound on
    EXPECT_EQ(fresh.soundIcon->text, onIcon);
    fresh.switchSound();
    fresh.switchSound();
    EXPECT_EQ(again.w->prefs().getInt("sound", 0), 1);
    EXPECT_FLOAT_EQ(eng::AudioListener::volume(again.w.world()), 1);
    // Switching back on leaves the icon as the switch-off set it.
    EXPECT_EQ(fresh.soundIcon->text, "\xEF\x80\xA6");
}

TEST(GameMathController, OnlyHttpsAndStoreAddressesAreOpened) {
    const std::pair<const char*, bool> cases[] = {
        {"https://pethouse.example/games", true}, {"market://details?id=com.example.pets", true},
        {"http://pethouse.example", false},       {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},           {"https://", false},
        {"https://pet house.example", false},     {"", false},
    };
    for (const auto& [url, opens] : cases) EXPECT_EQ(GameMathController::IsOpenableUrl(url), opens) << url;
}

TEST(GameMathScene, RunsTenSecondsOfPlayWithoutAnError) {
    MathScene s;
    s.game().StartPlay();
    // Ten seconds without an answer take the bar from full to empty, so the log covers a whole
    // game.
    s.w.advance(10);
    EXPECT_EQ(s.w.log().count(eng::LogLevel::Error), 0);
}

} // namespace
} // namespace game
