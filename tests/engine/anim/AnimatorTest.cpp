/*
 * Drives an Animator through a small state graph and checks which state it ends in, how far its
 * clip has run and which triggers are left. Tests that need an exact step call tick() with a time
 * of their own, while the others advance a test world, whose time scale then counts too. A trigger
 * or bool is set first and takes effect at the next tick or world step. Each test builds its own
 * Fixture or world, so no parameter carries over.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/anim/Animator.hpp"
#include "support/TestWorld.hpp"

namespace eng {
namespace {

// Idle loops; Walk on a trigger or while "Moving" holds; Sit is a one-shot that ends in Sitting;
// Hit can interrupt anything.
std::shared_ptr<AnimatorController> dogGraph() {
    auto g = std::make_shared<AnimatorController>();
    // A state is given by its name, its length in seconds and whether it loops. An empty source
    // name in a transition stands for any state, so "Hit" can start from everywhere, from Hit
    // itself too.
    g->state("Idle", 2.0f, true)
        .state("Walk", 1.0f, true)
        .state("Sit", 0.5f, false)
        .state("Sitting", 1.0f, true)
        .state("Hit", 0.4f, false)
        .onTrigger("", "Hit", "Hit")
        .onTrigger("Idle", "Walk", "Walk")
        .onBool("Idle", "Moving", true, "Walk")
        .onBool("Walk", "Moving", false, "Idle")
        .onTrigger("Idle", "SitDown", "Sit")
        .afterEnd("Sit", "Sitting")
        .afterEnd("Hit", "Idle");
    return g;
}

struct Fixture {
    // Declared before `a`, which refers to a component inside this world; members are built in
    // this order.
    test::TestWorld w;
    Animator& a = w->createObject("Dog").addComponent<Animator>();
    Fixture() { a.setController(dogGraph()); }
};

TEST(Animator, StartsInTheEntryStateAndCountsNormalisedTimePastOne) {
    Fixture f;
    EXPECT_EQ(f.a.currentStateName(), "Idle");
    f.w.advance(3.0);
    EXPECT_EQ(f.a.currentStateName(), "Idle");
    EXPECT_NEAR(f.a.normalizedTime(), 1.5f, 0.02f) << "one loop and a half of a 2 s clip";
    f.a.speed = 2;
    // At speed 2 one second runs 2 s of the clip, one more loop, on top of the 1.5 reached before:
    // 2.5.
    f.w.advance(1.0);
    EXPECT_NEAR(f.a.normalizedTime(), 2.5f, 0.03f);
}

TEST(Animator, TriggersAreKeptUntilATransitionUsesThem) {
    Fixture f;
    f.a.setTrigger("SitDown");
    f.a.setTrigger("SitDown");
    f.a.tick(0.01f);
    EXPECT_EQ(f.a.currentStateName(), "Sit");
    EXPECT_FALSE(f.a.isTriggerSet("SitDown")) << "used once, gone, though it was set twice";

    f.a.setTrigger("Walk"); // Sit has no Walk transition: the trigger waits
    // One tick of 0.6 s outlasts the 0.5 s Sit clip. Sitting has no Walk transition either, so the
    // trigger is still waiting afterwards.
    f.a.tick(0.6f);
    EXPECT_EQ(f.a.currentStateName(), "Sitting") << "the one-shot clip went on to its end state";
    EXPECT_TRUE(f.a.isTriggerSet("Walk"));
    f.a.resetTrigger("Walk");
    EXPECT_FALSE(f.a.isTriggerSet("Walk"));
}

TEST(Animator, TransitionTable) {
    struct Case {
        const char* name;
        const char* from;
        const char* trigger; // set before the tick, if any
        bool moving;
        float seconds;
        const char* expected;
    };
    // The timed cases lie on both sides of Hit's 0.4 s: 0.3 s stays in it, 0.45 s goes on to Idle.
    const Case cases[] = {
        {"trigger from the right state", "Idle", "Walk", false, 0.01f, "Walk"},
        {"trigger with no transition from here waits", "Sitting", "Walk", false, 0.01f, "Sitting"},
        {"bool true leaves idle", "Idle", nullptr, true, 0.01f, "Walk"},
        {"bool false goes back", "Walk", nullptr, false, 0.01f, "Idle"},
        {"bool that already holds does not re-enter", "Walk", nullptr, true, 0.01f, "Walk"},
        {"any-state trigger first", "Walk", "Hit", true, 0.01f, "Hit"},
        {"any-state trigger re-enters its own state", "Hit", "Hit", false, 0.01f, "Hit"},
        {"one-shot not yet over", "Hit", nullptr, false, 0.3f, "Hit"},
        {"one-shot over", "Hit", nullptr, false, 0.45f, "Idle"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fixture f;
        // Enters the starting state directly, without needing a transition that leads there.
        ASSERT_TRUE(f.a.play(c.from));
        f.a.setBool("Moving", c.moving);
        // Read after play(), which is an entry of its own, so the difference below comes from the
        // tick alone.
        const auto serial = f.a.stateSerial();
        if (c.trigger) f.a.setTrigger(c.trigger);
        f.a.tick(c.seconds);
        EXPECT_EQ(f.a.currentStateName(), c.expected);
        // The name cannot show that Hit was entered again from Hit; the serial can. The other
        // cases that end where they began are not restarts.
        if (std::string(c.expected) == c.from && c.trigger && std::string(c.trigger) == "Hit") {
            EXPECT_EQ(f.a.stateSerial(), serial + 1) << "a restart is a new entry";
        }
    }
}

TEST(Animator, AtMostOneTransitionPerFrameAndNoneWithoutAController) {
    Fixture f;
    // In Idle both transitions are now possible, to Walk by the bool and to Hit by the trigger,
    // and a single tick has to choose.
    f.a.setBool("Moving", true);
    f.a.setTrigger("Hit");
    f.a.tick(0.01f);
    EXPECT_EQ(f.a.currentStateName(), "Hit") << "the any-state transition wins and is the only one";

    test::TestWorld w;
    // Without a controller, parameters can still be set and frames still run; the state name is
    // empty, play() refuses and the time reads 0.
    Animator& bare = w->createObject("Bare").addComponent<Animator>();
    bare.setTrigger("Walk");
    w.step(3);
    EXPECT_EQ(bare.currentStateName(), "");
    EXPECT_FALSE(bare.play("Walk"));
    EXPECT_EQ(bare.normalizedTime(), 0.0f);
}

TEST(Animator, RunsOnScaledTimeAndSurvivesInstantiate) {
    Fixture f;
    f.w->time().setTimeScale(0);
    f.w.advance(1.0);
    EXPECT_EQ(f.a.timeInState(), 0.0f) << "a paused game freezes its poses";
    f.w->time().setTimeScale(1);
    // Needed to stay in Walk: with "Moving" false, the next step would go back to Idle.
    f.a.setBool("Moving", true);
    f.a.play("Walk");
    // Gives the state a time other than zero, so the copy's equal time shows it was carried over
    // and not just started afresh.
    f.w.advance(0.5);
    Object& copy = f.w->instantiate(f.a.object());
    Animator* b = copy.getComponent<Animator>();
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->currentStateName(), "Walk");
    EXPECT_NEAR(b->timeInState(), f.a.timeInState(), 1e-6);
    b->setBool("Moving", false);
    // Written after the copy's value on purpose. If both shared one parameter, this true would win
    // and the copy would stay in Walk.
    f.a.setBool("Moving", true);
    f.w.step();
    EXPECT_EQ(b->currentStateName(), "Idle");
    EXPECT_EQ(f.a.currentStateName(), "Walk") << "copies keep their own parameters";
}

} // namespace
} // namespace eng
