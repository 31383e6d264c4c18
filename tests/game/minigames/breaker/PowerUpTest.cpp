/*
 * Checks what caught power-ups do to the running game, and the pitch, shake and flash effects.
 * BreakScene launches the ball and keeps it away from the paddle, so that catchDrop can copy a
 * block's power-up, let it fall and step until the paddle has it. Tests then advance time and read
 * the time scale, the paddle's size or the number of balls. Slow motion shares a static flag
 * across scenes, which the tests read and set directly. Pitch and shake are tested without a
 * scene, by passing in values and time steps.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/input/InputScript.hpp"
#include "engine/physics2d/Body2D.hpp"
#include "engine/physics2d/Collider2D.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "game/ads/AdsTestScene.hpp"
#include "game/minigames/MiniGameFrame.hpp"
#include "game/minigames/breaker/Ball.hpp"
#include "game/minigames/breaker/Block.hpp"
#include "game/minigames/breaker/ChangeSize.hpp"
#include "game/minigames/breaker/ChangeSpeed.hpp"
#include "game/minigames/breaker/DropPowerUpOnHit.hpp"
#include "game/minigames/breaker/ExtraBall.hpp"
#include "game/minigames/breaker/GameBreakManager.hpp"
#include "game/minigames/breaker/Paddle.hpp"
#include "game/minigames/breaker/PlaySoundOnHit_Pitch.hpp"
#include "game/minigames/breaker/ScreenFlash.hpp"
#include "game/minigames/breaker/ScreenShaker.hpp"
#include "game/scenes/GameBreakScene.hpp"

namespace game::breaker {
namespace {

struct BreakScene : test::AdsTestScene {
    BreakScene() {
        startAds(false);
        w->scenes().add("GameBreak", buildGameBreakScene);
        w.loadNow("GameBreak");
        w.step();
        // Launch, then park the ball high up, clear of the paddle and the drops.
        w->setInputScript(std::make_shared<eng::InputScript>(eng::InputScript().tap(0, {640, 300})));
        w.step(2);
        auto* body = w->findObjectOfType<Ball>()->getComponent<eng::Body2D>();
        body->teleport({-20, 0});
        // 25 is the ball's lowest permitted speed, so this straight climb along the left side
        // needs no correction.
        body->setVelocity({0, 25});
    }
    GameBreakManager& game() { return *GameBreakManager::instance; }
    Paddle& paddle() { return *w->findObjectOfType<Paddle>(); }
    // Returns the block's original power-up, not a falling copy. The block must carry
    // DropPowerUpOnHit, as 2_5 (slow motion), 2_2 (wide paddle) and 4_3 (extra ball) do.
    const eng::Object& drop(int row, int column) {
        return *w->find("Block" + std::to_string(row) + "_" + std::to_string(column))
                    ->getComponent<DropPowerUpOnHit>()
                    ->effect_obj;
    }
    // Drops a power-up just above the paddle and lets the paddle catch it.
    eng::Object& catchDrop(const eng::Object& original) {
        // Dropping a copy leaves the original in place, so one block can supply several drops. The
        // loop may also end after 240 frames without a catch, so callers check PickedUp where it
        // matters.
        eng::Object& p = w->instantiate(original);
        p.transform().localPosition = {paddle().transform().position().x, -14, 0};
        auto* power = p.getComponent<PowerUpBase>();
        for (int i = 0; i < 240 && !power->PickedUp(); ++i) w.step();
        return p;
    }
    float timeScale() { return w->time().timeScale(); }
    int balls() { return static_cast<int>(w->findObjectsOfType<Ball>().size()); }
};

TEST(PowerUps, SlowMotionEasesDownHoldsAndEasesBackOnTheRealClockOneAtATime) {
    BreakScene s;
    eng::Object& slow = s.catchDrop(s.drop(2, 5));
    ASSERT_TRUE(slow.getComponent<ChangeSpeed>()->PickedUp());
    EXPECT_TRUE(ChangeSpeed::IsEffectAlreadyInProgress);
    // A caught power-up stops colliding and disappears from view, but its object stays, and its
    // component can still be read while the effect runs.
    EXPECT_FALSE(slow.getComponent<eng::Collider2D>()->enabled());
    EXPECT_FALSE(slow.getComponent<eng::MeshRenderer>()->enabled());
    // Counted from the catch, 0.4 is halfway down the 0.8 second ramp. After another 1.0 the
    // effect is at 1.4, inside the hold from 0.8 to 2.8, and the later 2.0 carry it past its end
    // at 3.2.
    s.w.advance(0.4);
    EXPECT_LT(s.timeScale(), 0.95f);
    EXPECT_GT(s.timeScale(), 0.5f);
    s.w.advance(1.0); // in the hold
    EXPECT_FLOAT_EQ(s.timeScale(), 0.5f);

    // A second one caught meanwhile changes nothing.
    eng::Object& second = s.catchDrop(s.drop(2, 5));
    EXPECT_TRUE(second.getComponent<ChangeSpeed>()->PickedUp());
    EXPECT_FLOAT_EQ(s.timeScale(), 0.5f);

    // The whole effect takes 0.8 + 2 + 0.4 real seconds however slow the game runs.
    s.w.advance(2.0);
    EXPECT_FLOAT_EQ(s.timeScale(), 1);
    EXPECT_FALSE(ChangeSpeed::IsEffectAlreadyInProgress);
    s.w.advance(2.0);
    EXPECT_FLOAT_EQ(s.timeScale(), 1) << "the ignored second one never starts";
}

TEST(PowerUps, SlowMotionLeavesThePausedGamePausedAndAFreshVisitMayStartOne) {
    BreakScene s;
    s.catchDrop(s.drop(2, 5));
    s.w.advance(0.3);
    s.game().ButtonIsExitGame();
    s.w.advance(1.5);
    EXPECT_EQ(s.timeScale(), 0) << "the ramp does not undo the dialog's pause";
    s.game().ButtonNo();
    s.w->setInputScript(std::make_shared<eng::InputScript>(eng::InputScript().tap(0, {640, 300})));
    s.w.step(2);
    EXPECT_GT(s.timeScale(), 0);
    // At most 3.2 - 0.3 = 2.9 seconds of the effect can be left, even if the dialog had halted it,
    // so 3.0 are enough.
    s.w.advance(3.0);
    EXPECT_FLOAT_EQ(s.timeScale(), 1);

    // A visit left in the middle of one: the next visit starts clean.
    ChangeSpeed::IsEffectAlreadyInProgress = true;
    // The static flag survives the scene. Unless a new visit clears it, the game would take an
    // effect to be running and ignore every slow motion caught.
    s.game().Restart();
    s.w.step(2);
    EXPECT_FALSE(ChangeSpeed::IsEffectAlreadyInProgress);
    EXPECT_FLOAT_EQ(s.timeScale(), 1);
}

TEST(PowerUps, WideGrowsThePaddleAndItsColliderAndExtraBallAddsALaunchedBall) {
    BreakScene s;
    s.catchDrop(s.drop(2, 2));
    EXPECT_FLOAT_EQ(s.paddle().transform().localScale.x, 2);
    EXPECT_FLOAT_EQ(s.paddle().getComponent<eng::BoxCollider2D>()->size.x, 10);
    // The collider really is wider: a ball coming down beside the old edge bounces back up.
    ASSERT_EQ(s.balls(), 1);
    auto* ball = s.w->findObjectOfType<Ball>()->getComponent<eng::Body2D>();
    // Half of the new width of 10 is 5, so a ball 4 from the centre comes down on the paddle.
    ball->teleport({s.paddle().transform().position().x + 4, -12});
    ball->setVelocity({0, -25});
    s.w.step(20);
    EXPECT_GT(ball->velocity().y, 0);
    s.catchDrop(s.drop(4, 3));
    ASSERT_EQ(s.balls(), 2);
    for (Ball* b : s.w->findObjectsOfType<Ball>()) {
        EXPECT_TRUE(b->hasBeenLaunched);
        const eng::Vec2 v = b->getComponent<eng::Body2D>()->velocity();
        EXPECT_GE(std::sqrt(v.x * v.x + v.y * v.y), 24.9f);
    }

    // Shrinking stops at the smallest paddle.
    ChangeSize shrink;
    shrink.SizeIncrease = {-5, 0, 0};
    // The sum is 2 - 5 = -3, and the component-wise maximum with MinimalPaddleSize lifts x to 0.4
    // before SetScale receives it.
    s.paddle().SetScale(glm::max(s.paddle().transform().localScale + shrink.SizeIncrease, shrink.MinimalPaddleSize));
    EXPECT_FLOAT_EQ(s.paddle().transform().localScale.x, 0.4f);
}

TEST(BreakerEffects, HitPitchClimbsInStepsAndStartsLowAgainPastTheTop) {
    struct Case {
        float from, to;
    };
    // A step that lands on the top is kept, as 1.25 + 0.05 = 1.3. One that passes it returns to 1,
    // as 1.29 + 0.05 = 1.34 does.
    const Case cases[] = {{1.0f, 1.05f}, {1.25f, 1.3f}, {1.3f, 1.0f}, {1.29f, 1.0f}};
    for (const Case& c : cases) EXPECT_NEAR(PlaySoundOnHit_Pitch::NextPitch(c.from, 0.05f, 1.3f), c.to, 1e-5f);
    // Seven hits from 1 go 1.05 ... 1.3, the seventh goes back to 1.
    float p = 1;
    for (int i = 0; i < 6; ++i) p = PlaySoundOnHit_Pitch::NextPitch(p, 0.05f, 1.3f);
    EXPECT_NEAR(p, 1.3f, 1e-5f);
    EXPECT_FLOAT_EQ(PlaySoundOnHit_Pitch::NextPitch(p, 0.05f, 1.3f), 1.0f);
}

TEST(BreakerEffects, TheShakeSwingsBackPastRestAndSettlesWithinASecondAndAHalf) {
    ScreenShaker shaker;
    shaker.Shake({10, 0});
    bool crossed = false;
    float peak = 0;
    for (int i = 0; i < 90; ++i) {
        shaker.Advance(1.0f / 60);
        peak = std::max(peak, shaker.position.x);
        if (shaker.position.x < 0) crossed = true;
    }
    EXPECT_TRUE(crossed) << "a spring, not just a drag";
    // The settling limits are fractions of the peak, so the peak must first be shown to be a real
    // swing.
    EXPECT_GT(peak, 0.3f);
    EXPECT_LT(std::abs(shaker.position.x), 0.05f * peak);
    // The same shake at 30 frames a second settles the same way.
    ScreenShaker slower;
    slower.Shake({10, 0});
    for (int i = 0; i < 45; ++i) slower.Advance(1.0f / 30);
    // 45 steps of 1/30 cover the same 1.5 seconds as 90 of 1/60. The limit is looser, since
    // coarser steps follow the spring less exactly.
    EXPECT_LT(std::abs(slower.position.x), 0.1f * peak);
}

TEST(BreakerEffects, AFlashBlinksTwiceAndEndsOnTheOldBackgroundAlsoWhenPaused) {
    BreakScene s;
    auto* camera = eng::Camera::main(s.w.world());
    auto* flash = camera->getComponent<ScreenFlash>();
    const eng::Color before = camera->backgroundColor;
    s.w->time().setTimeScale(0);
    flash->Flash();
    EXPECT_EQ(camera->backgroundColor, flash->FlashColor);
    s.w.advance(0.07);
    EXPECT_EQ(camera->backgroundColor, before);
    // Now 0.12 seconds after the start, in the second blink. The flash has to be restarted while
    // the flash colour is showing, or the check of the final colour would prove little.
    s.w.advance(0.05);
    EXPECT_EQ(camera->backgroundColor, flash->FlashColor);
    flash->Flash(); // a new flash starts over from the old colour, never from white
    s.w.advance(0.5);
    EXPECT_EQ(camera->backgroundColor, before);
    EXPECT_FALSE(flash->IsFlashing());
}

} // namespace
} // namespace game::breaker
