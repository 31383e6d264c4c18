/*
 * Checks which animation names the controller remembers and when it sends a trigger to the
 * animator. The fixture gives it a small graph of three idles and a walk; each test calls a play
 * method, steps a frame so that the animator takes the trigger up, and then compares the two.
 */
#include <gtest/gtest.h>

#include <memory>

#include "game/dog/PlayerAniController.hpp"
#include "support/TestWorld.hpp"

namespace game {
namespace {

struct Fixture {
    // References are initialised in the order of declaration, so the world has to stay first, then
    // the dog, then its components.
    eng::test::TestWorld w;
    eng::Object& dog = w->createObject("DogA");
    eng::Animator& animator = dog.addComponent<eng::Animator>();
    PlayerAniController& ani = dog.addComponent<PlayerAniController>();

    Fixture() {
        auto g = std::make_shared<eng::AnimatorController>();
        g->state("IdleA", 1.0f, true).state("IdleB", 1.0f, true).state("IdleC", 1.0f, true).state("Walk", 0.5f, true);
        // Each trigger has the name of its clip, and the empty source state lets it fire from any
        // state, even from the clip itself, which is how a restart shows.
        for (const char* s : {"IdleA", "IdleB", "IdleC", "Walk"}) g->onTrigger("", s, s);
        animator.setController(g);
        ani.gameobj_animtor = &animator;
    }
};

TEST(PlayerAniController, PlayAnimationNeverResendsWhatIsPlayingButATriggerAlwaysGoes) {
    Fixture f;
    f.w.step(); // onStart plays an idle
    f.ani.PlayAnimation("Walk");
    f.w.step();
    ASSERT_EQ(f.animator.currentStateName(), "Walk");
    // The serial goes up each time a state is entered, so it reveals a restart that the unchanged
    // name would hide.
    const auto entered = f.animator.stateSerial();
    f.ani.PlayAnimation("Walk");
    f.w.step();
    EXPECT_EQ(f.animator.stateSerial(), entered) << "the same clip is not sent again";
    f.ani.PlayAnimationTrigger("Walk");
    f.w.step();
    EXPECT_EQ(f.animator.stateSerial(), entered + 1) << "a bare trigger restarts the clip";
    f.ani.PlayAnimationTrigger("Walk");
    f.w.step();
    EXPECT_EQ(f.animator.stateSerial(), entered + 2);
    EXPECT_EQ(f.ani.m_currentAniClip, "Walk");
}

TEST(PlayerAniController, StartsWithARandomIdleAndReportsAPlayedThroughClip) {
    Fixture f;
    f.w.step();
    const std::string idle = f.ani.m_currentAniClip;
    EXPECT_TRUE(idle == "IdleA" || idle == "IdleB" || idle == "IdleC") << idle;
    f.w.step();
    EXPECT_EQ(f.animator.currentStateName(), idle);
    // Despite its name, the method answers true once the clip has run through: false after a
    // frame, true after 1.05 s of a one-second idle.
    EXPECT_FALSE(f.ani.IsAnimationPlaying()) << "not yet through once";
    f.w.advance(1.05);
    EXPECT_TRUE(f.ani.IsAnimationPlaying());
}

TEST(PlayerAniController, WithoutAnAnimatorNothingIsRemembered) {
    eng::test::TestWorld w;
    PlayerAniController& ani = w->createObject("DogB").addComponent<PlayerAniController>();
    w.step();
    ani.MStartRun();
    EXPECT_EQ(ani.m_currentAniClip, "");
    EXPECT_FALSE(ani.IsAnimationPlaying());
    ani.default_idle.clear();
    ani.MStartIdleAnimation(); // an empty list plays nothing, and must not fault
    // The count covers the whole test, so the run request without an animator must not log an
    // error either.
    EXPECT_EQ(w.log().count(eng::LogLevel::Error), 0);
}

} // namespace
} // namespace game
