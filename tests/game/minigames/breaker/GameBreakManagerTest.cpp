/*
 * Plays the block-breaking game in its scene and checks scoring, coins, pausing and the movement
 * of ball and paddle. BreakScene loads the scene next to fake adverts and turns field positions
 * into scripted taps. Where only scores or coins matter, tests call the hit handlers of blocks and
 * paddle directly; elsewhere they launch the ball and step frames until a score or state changes.
 * The game is reached through a static instance, so it is looked up again after a restart. Two of
 * the Ball tests need no scene and check the speed and direction arithmetic alone.
 */
#include "game/minigames/breaker/GameBreakManager.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/input/InputScript.hpp"
#include "engine/physics2d/Body2D.hpp"
#include "engine/physics2d/Collider2D.hpp"
#include "engine/render/Camera.hpp"
#include "engine/ui/UiLabel.hpp"
#include "game/ads/AdsTestScene.hpp"
#include "game/frame/GameSaveManager.hpp"
#include "game/minigames/MiniGameFrame.hpp"
#include "game/minigames/breaker/Ball.hpp"
#include "game/minigames/breaker/Block.hpp"
#include "game/minigames/breaker/ChangeSpeed.hpp"
#include "game/minigames/breaker/DropPowerUpOnHit.hpp"
#include "game/minigames/breaker/EmitParticlesOnHit.hpp"
#include "game/minigames/breaker/Paddle.hpp"
#include "game/scenes/GameBreakScene.hpp"

namespace game::breaker {
namespace {

float length(eng::Vec2 v) { return std::sqrt(v.x * v.x + v.y * v.y); }

// The breaker scene as built for the game, beside the fake advert SDKs.
struct BreakScene : test::AdsTestScene {
    // The combo outlives a single game, so it is cleared before the scene loads; otherwise hits
    // from an earlier test would raise the first scores here. The scene must be registered before
    // loadNow can find it by name.
    explicit BreakScene(bool interstitialReady = false) {
        startAds(interstitialReady);
        GameBreakManager::ResetCombo();
        w->scenes().add("GameBreak", buildGameBreakScene);
        w.loadNow("GameBreak");
        w.step();
    }

    GameBreakManager& game() { return *GameBreakManager::instance; }
    MiniGameFrame& frame() { return *game().frame; }
    int balance() { return Singleton<GameSaveManager>::Instance()->getCurrentCoin(); }
    // Dereferences the search result, so a ball must be in play. The test that loses the last ball
    // asks findObjectOfType itself and compares with nullptr.
    Ball& ball() { return *w->findObjectOfType<Ball>(); }
    eng::Body2D& body(Ball& b) { return *b.getComponent<eng::Body2D>(); }
    Paddle& paddle() { return *w->findObjectOfType<Paddle>(); }
    Block& block(int row, int column) {
        return *w->find("Block" + std::to_string(row) + "_" + std::to_string(column))->getComponent<Block>();
    }
    // Window pixels (from the top-left, as input scripts take them) of a point on the field.
    eng::Vec2 screenOf(eng::Vec2 field) {
        // The camera measures y from the bottom, input scripts from the top, so y is turned over:
        // in a window 720 high, a camera y of 500 becomes 220.
        const eng::Vec3 p = eng::Camera::main(w.world())->worldToScreenPoint({field.x, field.y, 0});
        return {p.x, w->input().screenSize().y - p.y};
    }
    void play(const eng::InputScript& script, int frames = 2) {
        w->setInputScript(std::make_shared<eng::InputScript>(script));
        w.step(frames);
    }
    void tapField(eng::Vec2 at) { play(eng::InputScript().tap(0, screenOf(at))); }
    void pressBack() { play(eng::InputScript().key(0, eng::Key::Escape)); }
    bool resultShowing() { return game().IsResultShowing(); }
};

// Hits go straight to OnBallLeft, without physics. The first run pays 5 + 5 + 10 + 15 = 35, the
// repeated block adds 0, and the three hits after the paddle add 5 + 5 + 10 = 20, which makes 55.
TEST(GameBreakManager, ComboScores5_5_10_15AndThePaddleStartsItAgain) {
    BreakScene s;
    auto hit = [&](int row, int column) {
        const int before = s.game().score;
        s.block(row, column).OnBallLeft(s.ball());
        return s.game().score - before;
    };
    // The paddle's touch reaches the combo through its EmitParticlesOnHit component, so calling
    // that handler restarts the combo without steering a ball.
    auto touchPaddle = [&] { s.paddle().getComponent<EmitParticlesOnHit>()->OnBallHit(s.ball(), {}); };

    EXPECT_EQ(hit(0, 0), 5);
    EXPECT_EQ(hit(0, 1), 5);
    EXPECT_EQ(hit(0, 2), 10);
    EXPECT_EQ(hit(0, 3), 15);
    EXPECT_EQ(hit(0, 3), 0) << "a block scores once";
    touchPaddle();
    EXPECT_EQ(hit(1, 0), 5);
    EXPECT_EQ(hit(1, 1), 5);
    EXPECT_EQ(hit(1, 2), 10);
    EXPECT_EQ(s.game().score, 55);
    EXPECT_EQ(s.w->prefs().getInt(GameBreakManager::kBestScoreKey, 0), 55) << "the best follows the score";
    EXPECT_EQ(s.game().label_score->text, "55");

    // The combo belongs to the run, not the game: a new game picks it up where it was.
    s.game().Restart();
    s.w.step(2);
    EXPECT_EQ(s.game().score, 0);
    EXPECT_EQ(s.game().best_score, 55);
    // Three blocks were hit since the paddle was last touched, so this is the fourth of that run
    // and pays 15.
    EXPECT_EQ(hit(0, 0), 15);
}

TEST(GameBreakManager, ABallLaunchedAtABlockBouncesOffItScoresAndTheBlockBreaks) {
    BreakScene s;
    EXPECT_EQ(s.game().currentState, GameState::NotStarted);
    EXPECT_EQ(s.game().FeedbackText->text, s.game().GameNotStartedText);
    Ball& ball = s.ball();
    const eng::Vec3 start = ball.transform().position();
    // Straight up into the middle of the block above and left of the ball.
    const eng::Vec3 target = s.block(5, 3).transform().position();
    // Only x changes. With ball and block in one column, the launch is vertical and the hit needs
    // no bounce off a wall.
    s.ball().getComponent<eng::Body2D>()->teleport({target.x, start.y});
    s.w.step();
    s.tapField({target.x, target.y});
    EXPECT_EQ(s.game().currentState, GameState::Playing);
    EXPECT_NEAR(length(s.body(ball).velocity()), ball.MinimumSpeed, 0.01f);
    EXPECT_GT(s.body(ball).velocity().y, 0);
    EXPECT_EQ(s.paddle().transform().position().x, 0) << "the starting tap does not move the paddle";

    // Stops at the first score, so the velocity read below is the one just after the bounce. The
    // limit of 120 frames makes a missed block fail instead of looping forever.
    for (int i = 0; i < 120 && s.game().score == 0; ++i) s.w.step();
    EXPECT_EQ(s.game().score, 5);
    EXPECT_EQ(s.game().coin, 1) << "the gold block pays its coin";
    EXPECT_LT(s.body(ball).velocity().y, 0) << "the ball came back down";
    // The collider is off as soon as the block has scored, but the block counts as destroyed only
    // later; the two states are not the same.
    EXPECT_FALSE(s.block(5, 3).getComponent<eng::Collider2D>()->enabled());
    s.w.advance(1.0);
    EXPECT_TRUE(s.block(5, 3).BlockIsDestroyed) << "hidden after its wobble, so gone";
    EXPECT_FALSE(s.block(5, 4).BlockIsDestroyed);
    EXPECT_EQ(s.w.log().count(eng::LogLevel::Error), 0);
}

TEST(GameBreakManager, ClearingTheFieldCompletesTheGameAndPaysItsCoinsOnce) {
    BreakScene s;
    s.tapField({0, 10});
    const int start = s.balance();
    Ball& ball = s.ball();
    for (auto& b : s.game().allBlocks) {
        for (auto* drop : b->object().getComponents<DropPowerUpOnHit>()) drop->OnBallHit(ball, {});
        b->OnBallLeft(ball);
    }
    const int coins = s.game().coin;
    EXPECT_EQ(coins, 9) << "six gold blocks and three power-up blocks";
    // Falling blocks count once they have left the screen.
    s.body(ball).setVelocity({0, 0});
    // A ball at rest in mid-field cannot drop out at the bottom, so the game cannot fail while the
    // last blocks are still falling.
    s.body(ball).teleport({0, 0});
    for (int i = 0; i < 600 && s.game().currentState == GameState::Playing; ++i) s.w.step();
    EXPECT_EQ(s.game().currentState, GameState::Completed);
    EXPECT_TRUE(s.resultShowing());
    EXPECT_EQ(s.game().FeedbackText->text, s.game().GameCompletedText);
    EXPECT_EQ(s.game().win_you_coin->text, std::to_string(coins));
    EXPECT_EQ(s.balance(), start + coins);
    // The coins are already in the balance once the result shows. Paying again by hand and then
    // leaving through the panel must both add nothing.
    s.game().EarnCoin();
    s.pressBack(); // leaves from the result panel
    s.settle();
    EXPECT_EQ(s.w->activeSceneName(), "LittleGameSelector");
    EXPECT_EQ(s.balance(), start + coins);
}

// With an interstitial ready, the result is held back until the advert closes. The 3 coins set on
// the run give it something to pay, so an unchanged balance shows that a failed game pays nothing.
TEST(GameBreakManager, LosingTheLastBallFailsAndPaysNothingAfterTheInterstitial) {
    BreakScene s(true);
    s.tapField({0, 10});
    const int start = s.balance();
    s.game().SetCoin(3);
    s.body(s.ball()).teleport({0, -24});
    s.body(s.ball()).setVelocity({0, -25});
    s.w.step(10);
    EXPECT_EQ(s.w->findObjectOfType<Ball>(), nullptr);
    EXPECT_EQ(s.game().currentState, GameState::Failed);
    EXPECT_FALSE(s.resultShowing()) << "the advert first";
    s.sdk->closeInterstitial();
    s.w.step(3);
    EXPECT_TRUE(s.resultShowing());
    EXPECT_EQ(s.game().FeedbackText->text, s.game().GameFailedText);
    s.game().BackTOSelectGameScene();
    s.game().BackTOSelectGameScene();
    s.settle();
    EXPECT_EQ(s.balance(), start);
}

TEST(GameBreakManager, TheExitDialogStopsTimeAndNoWaitsForATapToPlayOn) {
    BreakScene s;
    // This launch goes left and the later one right, so a positive x velocity after the pause
    // shows a new launch, not the old flight resumed.
    s.tapField({-8, 10});
    s.w.step(10);
    s.pressBack();
    EXPECT_TRUE(s.frame().IsExitDialogShowing());
    EXPECT_EQ(s.w->time().timeScale(), 0);
    const eng::Vec3 frozen = s.ball().transform().position();
    s.w.step(30);
    EXPECT_EQ(s.ball().transform().position(), frozen);

    s.game().ButtonNo();
    EXPECT_FALSE(s.frame().IsExitDialogShowing());
    EXPECT_EQ(s.game().currentState, GameState::NotStarted);
    EXPECT_EQ(s.game().FeedbackText->text, s.game().GameNotStartedText);
    s.w.step(10);
    EXPECT_EQ(s.ball().transform().position(), frozen) << "still held until the next tap";

    s.tapField({8, 10});
    EXPECT_EQ(s.game().currentState, GameState::Playing);
    EXPECT_EQ(s.w->time().timeScale(), 1);
    EXPECT_GT(s.body(s.ball()).velocity().x, 0) << "relaunched towards the new tap";
    s.w.step(5);
    EXPECT_NE(s.ball().transform().position(), frozen);

    // Yes ends the game at once and pays what it earned, once.
    const int start = s.balance();
    s.game().SetCoin(2);
    s.pressBack();
    s.game().ButtonYes();
    EXPECT_FALSE(s.frame().IsExitDialogShowing());
    EXPECT_TRUE(s.resultShowing());
    EXPECT_EQ(s.balance(), start + 2);
    s.game().ButtonYes();
    s.game().BackTOSelectGameScene();
    s.settle();
    EXPECT_EQ(s.balance(), start + 2);
}

TEST(GameBreakManager, TapsOnTheScreensButtonsNeverLaunchAndLosingFocusPausesARally) {
    BreakScene s;
    s.play(eng::InputScript().tap(0, {54, 54})); // the exit button
    EXPECT_TRUE(s.frame().IsExitDialogShowing());
    EXPECT_EQ(s.game().currentState, GameState::NotStarted);
    s.game().ButtonNo();
    // Closing the dialog leaves the game waiting for a tap, so time is set running by hand. The
    // next check then covers a lost focus before launch with time moving.
    s.w->time().setTimeScale(1);
    s.w->input().setFocus(false);
    s.w.step(2);
    EXPECT_FALSE(s.frame().IsExitDialogShowing()) << "nothing to pause before the launch";
    s.w->input().setFocus(true);
    s.tapField({0, 10});
    ASSERT_EQ(s.game().currentState, GameState::Playing);
    s.w->input().setFocus(false);
    s.w.step(2);
    EXPECT_TRUE(s.frame().IsExitDialogShowing());
    EXPECT_EQ(s.w->time().timeScale(), 0);
}

TEST(Ball, SpeedIsKeptBetween25And30AndNeverFlatterThanATenth) {
    const Ball ball;
    // A 0 in speed or vertical leaves that check out for the row; the flat rows expect no
    // particular speed.
    struct Case {
        eng::Vec2 in;
        float speed;    // afterwards
        float vertical; // |y| share of the direction afterwards, at least
    };
    // {20, 17} has length sqrt(400 + 289) = 26.2488, inside 25 to 30. {27, 0.5f} has a vertical
    // share of about 0.5 / 27 = 0.019, well under a tenth.
    const Case cases[] = {
        {{0, 10}, 25, 1},        // too slow
        {{0, -40}, 30, 1},       // too fast
        {{20, 17}, 26.2488f, 0}, // in range: untouched
        {{27, 0.5f}, 0, 0.1f},   // too flat: turned up a little
        {{-27, -0.5f}, 0, 0.1f}, // on either side
        {{28, 0}, 0, 0.1f},      // dead flat
    };
    for (const Case& c : cases) {
        const eng::Vec2 out = ball.Clamped(c.in);
        if (c.speed > 0) {
            EXPECT_NEAR(length(out), c.speed, 1e-3f) << c.in.x << "," << c.in.y;
        }
        if (c.vertical > 0) {
            EXPECT_GE(std::abs(out.y) / length(out), c.vertical) << c.in.x << "," << c.in.y;
            EXPECT_EQ(std::signbit(out.x), std::signbit(c.in.x));
            if (c.in.y != 0) {
                EXPECT_EQ(std::signbit(out.y), std::signbit(c.in.y));
            }
        }
    }
    // A zero vector has no direction that could be scaled up to 25, so it must come back
    // unchanged.
    EXPECT_EQ(ball.Clamped({0, 0}), eng::Vec2(0, 0)) << "a ball at rest stays at rest";
}

TEST(Ball, AGlancingBounceOffTheWallComesAwayAtPlayableSpeedAndAngle) {
    BreakScene s;
    s.tapField({0, 10});
    Ball& ball = s.ball();
    s.body(ball).teleport({15, -5});
    // The speed of about 29.9 is allowed, but the vertical share is only 0.6 / 29.9 = 0.02, so the
    // ball has to be turned up within the first frame.
    s.body(ball).setVelocity({29.9f, 0.6f});
    bool bounced = false;
    for (int i = 0; i < 60; ++i) {
        s.w.step();
        const eng::Vec2 v = s.body(ball).velocity();
        if (v.x < 0) bounced = true;
        EXPECT_GE(std::abs(v.y) / length(v), ball.MinimumVerticalMovement - 1e-4f) << "frame " << i;
        if (i > 0) {
            EXPECT_GE(length(v), ball.MinimumSpeed - 1e-3f) << "frame " << i;
            EXPECT_LE(length(v), ball.MaximumSpeed + 1e-3f) << "frame " << i;
        }
    }
    // Without a seen bounce, the checks above would also pass for a ball that never reached the
    // wall.
    EXPECT_TRUE(bounced);
    EXPECT_GT(s.body(ball).velocity().y, 0) << "still climbing after the bounce";
}

TEST(Ball, LaunchGoesTowardsThePointerAndAlwaysUpTheField) {
    eng::Random random(3);
    struct Case {
        eng::Vec2 target;
        eng::Vec2 direction;
    };
    // {3, 4} has length 5 and gives {0.6, 0.8}. For {-3, -4} x keeps its side while y changes
    // sign, so the launch goes up and left.
    const Case cases[] = {
        {{0, 10}, {0, 1}},
        {{3, 4}, {0.6f, 0.8f}},
        {{-3, -4}, {-0.6f, 0.8f}}, // a pointer below the ball still sends it up
        {{0, 0}, {0, 1}},          // right on the ball
    };
    for (const Case& c : cases) {
        const eng::Vec2 d = Ball::LaunchDirection({0, 0}, c.target, random);
        EXPECT_NEAR(d.x, c.direction.x, 1e-5f);
        EXPECT_NEAR(d.y, c.direction.y, 1e-5f);
    }
    for (int i = 0; i < 50; ++i) {
        const eng::Vec2 d = Ball::LaunchDirection({0, 0}, std::nullopt, random);
        EXPECT_GE(d.y, 0);
        EXPECT_NEAR(length(d), 1, 1e-5f);
    }
}

TEST(Paddle, FollowsTheHeldPointerWithinItsFreedomButNotOnTheStartingTap) {
    BreakScene s;
    // The starting press, held and dragged: launches, but the paddle stays.
    s.play(eng::InputScript().drag(0, s.screenOf({0, 0}), s.screenOf({10, -17}), 10), 14);
    EXPECT_EQ(s.game().currentState, GameState::Playing);
    EXPECT_EQ(s.paddle().transform().position().x, 0);
    // isFirstTap is cleared by the time the starting press is over, which is why 14 frames are
    // played for a drag of 10. A later press moves the paddle.
    EXPECT_FALSE(s.paddle().isFirstTap);
    s.play(eng::InputScript().drag(0, s.screenOf({0, -17}), s.screenOf({10, -17}), 10), 12);
    EXPECT_NEAR(s.paddle().transform().position().x, 10, 0.2f);
    // The target of -40 is out of reach, so the paddle stops at its limit of -19.25. Only 3 frames
    // of the 5-frame hold run, so the pointer is still down when the position is read.
    s.play(eng::InputScript().hold(0, s.screenOf({-40, -17}), 5), 3);
    EXPECT_FLOAT_EQ(s.paddle().transform().position().x, -19.25f);
}

// A whole game with a perfect paddle under the lowest ball clears the field, and the balance
// grows by exactly the coins the result shows, once.
TEST(GameBreakManager, AWholeGameWithAPerfectPaddleClearsTheFieldAndPaysWhatItShowsOnce) {
    BreakScene s;
    const int start = s.balance();
    s.tapField({-6, 10});
    for (int frame = 0; frame < 60 * 240 && s.game().currentState == GameState::Playing; ++frame) {
        // Searched afresh every frame, because balls can be added or lost and a kept pointer could
        // outlive its ball.
        const Ball* lowest = nullptr;
        for (const Ball* b : s.w->findObjectsOfType<Ball>())
            if (!lowest || b->transform().position().y < lowest->transform().position().y) lowest = b;
        // Puts the paddle's centre 0.8 to the right of the ball, so the ball lands a little off
        // centre.
        if (lowest) s.paddle().MoveTo(lowest->transform().position().x + 0.8f);
        s.w.step();
    }
    ASSERT_EQ(s.game().currentState, GameState::Completed);
    for (auto& b : s.game().allBlocks) EXPECT_TRUE(b->BlockIsDestroyed) << b->name();
    EXPECT_EQ(s.game().win_you_coin->text, "9");
    EXPECT_EQ(s.balance(), start + 9);
    EXPECT_EQ(s.game().win_you_score->text, std::to_string(s.game().score));
    s.game().BackTOSelectGameScene();
    s.settle();
    EXPECT_EQ(s.w->activeSceneName(), "LittleGameSelector");
    EXPECT_EQ(s.balance(), start + 9);
    EXPECT_EQ(s.w.log().count(eng::LogLevel::Error), 0);
}

} // namespace
} // namespace game::breaker
