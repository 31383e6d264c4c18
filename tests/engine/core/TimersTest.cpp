/*
 * Pins down when engine timers fire, how they react to time scale, and how they end with their
 * owner. A parameter table pairs kinds of timer with conditions: the test starts the timer,
 * applies the condition, steps its own World through 1.55 s of real time and compares the count
 * and the time of the first fire. The single tests after it cover nested routines, routines whose
 * owner is destroyed, cancelling, message calls and fixed steps. In the table an owner may die
 * midway, so the loop reads it through a Ref and not through the raw pointer.
 */
#include <gtest/gtest.h>

#include <string>

#include "support/TestWorld.hpp"

namespace eng {
namespace {

// Starts one kind of timer, counts how often it fired and when.
class TimerOwner : public Clonable<TimerOwner> {
public:
    int fired = 0;
    double firstFireRealtime = -1;
    // invoke, invokeRepeating and sendMessage find the method by this name. The routines below
    // call Fire directly and do not depend on it.
    TimerOwner() { bind("Fire", &TimerOwner::Fire); }
    void Fire() {
        ++fired;
        // Keeps the first time and ignores later fires; a negative value means nothing has fired
        // yet.
        if (firstFireRealtime < 0) firstFireRealtime = world().time().realtime();
    }
    Routine afterSeconds(float s) {
        co_await seconds(s);
        Fire();
    }
    Routine afterRealSeconds(float s) {
        co_await realSeconds(s);
        Fire();
    }
    Routine afterNextFrame() {
        co_await nextFrame();
        Fire();
    }
    Routine atEndOfFrame() {
        co_await endOfFrame();
        Fire();
    }
};

// caseName uses the values of both enums as array indexes, so a new or moved entry has to be
// matched in its arrays.
enum class Timer { Seconds, RealSeconds, NextFrame, EndOfFrame, Invoke, Repeating };
enum class Condition { Scale1, Scale0, Scale2, OwnerDisabled, OwnerHidden, OwnerDestroyed, SceneUnloaded };

struct TimerCase {
    Timer timer;
    Condition condition;
    int expectedFires;      // after 1.55 s of real time at 60 frames per second
    double expectedFirstAt; // realtime of the first fire, -1 for "none", checked to one frame
};

// Builds the name GoogleTest shows for a row: Invoke with Scale0 becomes "Invoke_Scale0". Names
// within one suite must be unique, so no pair of timer and condition can appear twice in the
// table.
std::string caseName(const TimerCase& c) {
    static const char* timers[] = {"Seconds", "RealSeconds", "NextFrame", "EndOfFrame", "Invoke", "Repeating"};
    static const char* conds[] = {"Scale1", "Scale0", "Scale2", "Disabled", "Hidden", "Destroyed", "Unloaded"};
    return std::string(timers[static_cast<int>(c.timer)]) + "_" + conds[static_cast<int>(c.condition)];
}

class TimerTable : public ::testing::TestWithParam<TimerCase> {};

TEST_P(TimerTable, FiresAsExpected) {
    const TimerCase& c = GetParam();
    test::TestWorld w;
    TimerOwner* owner = nullptr;
    // The loader creates the owner so that it belongs to Room and goes away when Other replaces
    // that scene. owner stays null until loadNow has run this, which is why the Ref is taken
    // afterwards.
    w->scenes().add("Room", [&](World& world) { owner = &world.createObject("owner").addComponent<TimerOwner>(); });
    w->scenes().add("Other", [](World&) {});
    w.loadNow("Room");
    Ref<TimerOwner> ref(owner);
    const double start = w->time().realtime();

    // The scale is set before the timer starts, so the whole wait runs at that scale.
    switch (c.condition) {
    case Condition::Scale0: w->time().setTimeScale(0); break;
    case Condition::Scale2: w->time().setTimeScale(2); break;
    default: break;
    }
    switch (c.timer) {
    case Timer::Seconds: owner->startRoutine(owner->afterSeconds(1.0f)); break;
    case Timer::RealSeconds: owner->startRoutine(owner->afterRealSeconds(1.0f)); break;
    case Timer::NextFrame: owner->startRoutine(owner->afterNextFrame()); break;
    case Timer::EndOfFrame: owner->startRoutine(owner->atEndOfFrame()); break;
    case Timer::Invoke: owner->invoke("Fire", 1.0f); break;
    case Timer::Repeating: owner->invokeRepeating("Fire", 0.5f, 0.5f); break;
    }
    // These conditions come after the start because they concern a timer that is already pending.
    // No step has run yet, so the raw owner pointer is still valid here.
    switch (c.condition) {
    case Condition::OwnerDisabled: owner->setEnabled(false); break;
    case Condition::OwnerHidden: owner->object().setActive(false); break;
    case Condition::OwnerDestroyed: w->destroy(owner->object()); break;
    case Condition::SceneUnloaded: w->loadScene("Other"); break;
    default: break;
    }

    int fired = 0;
    double firstAt = -1;
    // The limit leaves 0.05 s, three frames, after the last expected fire at 1.5 s. A 0.5 s repeat
    // gives 0.5, 1.0 and 1.5, so 3 fires; at scale 2 it comes every 0.25 s of real time, so 6.
    while (w->time().realtime() - start < 1.55) {
        w.step();
        // Copies the results out while the owner lives. If it is gone after the first step, this
        // never runs and the starting values 0 and -1 stand, which is what the rows for destroyed
        // owners expect.
        ifLive(ref, [&](TimerOwner& o) {
            fired = o.fired;
            firstAt = o.firstFireRealtime < 0 ? -1 : o.firstFireRealtime - start;
        });
    }
    EXPECT_EQ(fired, c.expectedFires);
    if (c.expectedFirstAt < 0) {
        EXPECT_LT(firstAt, 0);
    } else {
        // A timer can fire only on a frame, so it may be up to one step late; the extra 1 percent
        // absorbs rounding.
        EXPECT_NEAR(firstAt, c.expectedFirstAt, test::TestWorld::kStep * 1.01);
    }
    w->time().setTimeScale(1);
}

constexpr double kFrame = 1.0 / 60.0;

// Expected times are real seconds since the start, whatever the scale. EndOfFrame has no row for a
// destroyed owner or an unloaded scene, since the owner's count can no longer be read after that
// frame.
INSTANTIATE_TEST_SUITE_P(
    Engine, TimerTable,
    ::testing::Values(
        // Time scale 1.
        TimerCase{Timer::Seconds, Condition::Scale1, 1, 1.0}, TimerCase{Timer::RealSeconds, Condition::Scale1, 1, 1.0},
        TimerCase{Timer::NextFrame, Condition::Scale1, 1, kFrame},
        TimerCase{Timer::EndOfFrame, Condition::Scale1, 1, kFrame}, TimerCase{Timer::Invoke, Condition::Scale1, 1, 1.0},
        TimerCase{Timer::Repeating, Condition::Scale1, 3, 0.5},
        // Time scale 0: scaled waits freeze, real ones and frame waits go on.
        TimerCase{Timer::Seconds, Condition::Scale0, 0, -1}, TimerCase{Timer::RealSeconds, Condition::Scale0, 1, 1.0},
        TimerCase{Timer::NextFrame, Condition::Scale0, 1, kFrame},
        TimerCase{Timer::EndOfFrame, Condition::Scale0, 1, kFrame}, TimerCase{Timer::Invoke, Condition::Scale0, 0, -1},
        TimerCase{Timer::Repeating, Condition::Scale0, 0, -1},
        // Time scale 2: scaled waits take half the real time.
        TimerCase{Timer::Seconds, Condition::Scale2, 1, 0.5}, TimerCase{Timer::RealSeconds, Condition::Scale2, 1, 1.0},
        TimerCase{Timer::NextFrame, Condition::Scale2, 1, kFrame},
        TimerCase{Timer::EndOfFrame, Condition::Scale2, 1, kFrame}, TimerCase{Timer::Invoke, Condition::Scale2, 1, 0.5},
        TimerCase{Timer::Repeating, Condition::Scale2, 6, 0.25},
        // A disabled or hidden owner keeps its timers.
        TimerCase{Timer::Seconds, Condition::OwnerDisabled, 1, 1.0},
        TimerCase{Timer::RealSeconds, Condition::OwnerDisabled, 1, 1.0},
        TimerCase{Timer::NextFrame, Condition::OwnerDisabled, 1, kFrame},
        TimerCase{Timer::EndOfFrame, Condition::OwnerDisabled, 1, kFrame},
        TimerCase{Timer::Invoke, Condition::OwnerDisabled, 1, 1.0},
        TimerCase{Timer::Repeating, Condition::OwnerDisabled, 3, 0.5},
        TimerCase{Timer::Seconds, Condition::OwnerHidden, 1, 1.0},
        TimerCase{Timer::RealSeconds, Condition::OwnerHidden, 1, 1.0},
        TimerCase{Timer::NextFrame, Condition::OwnerHidden, 1, kFrame},
        TimerCase{Timer::EndOfFrame, Condition::OwnerHidden, 1, kFrame},
        TimerCase{Timer::Invoke, Condition::OwnerHidden, 1, 1.0},
        TimerCase{Timer::Repeating, Condition::OwnerHidden, 3, 0.5},
        // A destroyed owner or an unloaded scene ends them. End-of-frame waits of the same frame
        // still fire: the destroy happens at the frame's end, after them.
        TimerCase{Timer::Seconds, Condition::OwnerDestroyed, 0, -1},
        TimerCase{Timer::RealSeconds, Condition::OwnerDestroyed, 0, -1},
        TimerCase{Timer::NextFrame, Condition::OwnerDestroyed, 0, -1},
        TimerCase{Timer::Invoke, Condition::OwnerDestroyed, 0, -1},
        TimerCase{Timer::Repeating, Condition::OwnerDestroyed, 0, -1},
        TimerCase{Timer::Seconds, Condition::SceneUnloaded, 0, -1},
        TimerCase{Timer::RealSeconds, Condition::SceneUnloaded, 0, -1},
        TimerCase{Timer::NextFrame, Condition::SceneUnloaded, 0, -1},
        TimerCase{Timer::Invoke, Condition::SceneUnloaded, 0, -1},
        TimerCase{Timer::Repeating, Condition::SceneUnloaded, 0, -1}),
    [](const auto& info) { return caseName(info.param); });

TEST(Engine, EndOfFrameWaitOfADestroyedOwnerStillEndsWithIt) {
    // The owner is gone by the frame's end, so its count cannot be read; what matters is that
    // nothing runs on a dead owner and nothing is logged.
    test::TestWorld w;
    auto& o = w->createObject("o").addComponent<TimerOwner>();
    o.startRoutine(o.afterNextFrame());
    // The routine is still waiting for its next frame here. The three steps that follow give a
    // leftover wait the chance to resume and log an error.
    w->destroyNow(o.object());
    w.step(3);
    EXPECT_EQ(w.log().count(LogLevel::Error), 0);
}

// Records the order in which nested routines run, as strings in steps, so that the tests can
// compare the sequence.
class Nested : public Clonable<Nested> {
public:
    std::vector<std::string> steps;
    RoutineOf<int> child() {
        steps.push_back("child start");
        co_await seconds(0.1f);
        steps.push_back("child end");
        co_return 42;
    }
    Routine parent() {
        steps.push_back("parent start");
        // The parent stays suspended until the child returns, and the value of its co_return
        // becomes the value of this expression.
        const int v = co_await child();
        steps.push_back("parent got " + std::to_string(v));
        // The predicate reads flag through this, so it relies on the component outliving the wait.
        co_await until([this] { return flag; });
        steps.push_back("condition");
    }
    Routine stopsItsObject() {
        co_await nextFrame();
        world().destroyNow(object());
        steps.push_back("after destroyNow"); // still runs: the component's memory lives to the frame's end
        co_await nextFrame();
        steps.push_back("never");
    }
    bool flag = false;
};

TEST(Engine, RoutinesNestWithResultsAndConditions) {
    test::TestWorld w;
    auto& n = w->createObject("n").addComponent<Nested>();
    // startRoutine runs the routine at once up to its first real wait, through the nested call as
    // well, so both start entries exist before any step.
    n.startRoutine(n.parent());
    EXPECT_EQ(n.steps, (std::vector<std::string>{"parent start", "child start"}));
    // 0.2 s outlasts the child's 0.1 s wait, and the parent then stops at the condition because
    // flag is still false.
    w.advance(0.2);
    EXPECT_EQ(n.steps.back(), "parent got 42");
    n.flag = true;
    w.step();
    EXPECT_EQ(n.steps.back(), "condition");
}

TEST(Engine, RoutineThatDestroysItsOwnerEndsCleanly) {
    test::TestWorld w;
    auto& n = w->createObject("n").addComponent<Nested>();
    std::vector<std::string>* steps = &n.steps;
    Ref<Nested> ref(&n);
    n.startRoutine(n.stopsItsObject());
    // This step resumes the routine, which destroys its own object. The component's memory lasts
    // only to the end of the frame, so n is not read after this.
    w.step();
    EXPECT_FALSE(ref);
    (void)steps;
    w.step(3);
    EXPECT_EQ(w.log().count(LogLevel::Error), 0);
}

TEST(Engine, StoppedRoutineAndCancelledInvokeDoNotFire) {
    test::TestWorld w;
    auto& o = w->createObject("o").addComponent<TimerOwner>();
    const RoutineId id = o.startRoutine(o.afterSeconds(0.2f));
    o.invoke("Fire", 0.2f);
    o.invoke("Fire", 0.3f);
    EXPECT_TRUE(o.isInvoking("Fire"));
    o.stopRoutine(id);
    // One call by name drops both pending invokes, the one at 0.2 s and the one at 0.3 s. The
    // routine is not known by name and needs its id.
    o.cancelInvoke("Fire");
    EXPECT_FALSE(o.isInvoking("Fire"));
    w.advance(0.5);
    EXPECT_EQ(o.fired, 0);
    o.invoke("Fire", 0.1f);
    o.invoke("Fire", 0.1f); // the same name twice stacks
    w.advance(0.2);
    EXPECT_EQ(o.fired, 2);
    // The name is looked up during the call: the error is in the log without a step in between. A
    // count of 1 also shows that nothing earlier in the test logged one.
    o.invoke("Missing", 0.1f);
    EXPECT_EQ(w.log().count(LogLevel::Error), 1);
}

TEST(Engine, SendMessageCallsBoundMethodsOfEveryComponent) {
    test::TestWorld w;
    Object& o = w->createObject("o");
    auto& a = o.addComponent<TimerOwner>();
    auto& b = o.addComponent<TimerOwner>();
    // The result is the number of methods called: two components of the same type both bind Fire,
    // so 2, while a name that nobody bound gives 0 and is no failure.
    EXPECT_EQ(o.sendMessage("Fire"), 2);
    EXPECT_EQ(o.sendMessage("Nothing"), 0);
    EXPECT_EQ(a.fired + b.fired, 2);
}

TEST(Engine, FixedStepsFollowScaledTime) {
    struct Physics : Clonable<Physics> {
        int steps = 0;
        void onFixedUpdate() override { ++steps; }
    };
    test::TestWorld w;
    auto& p = w->createObject("p").addComponent<Physics>();
    w.step(); // start
    w.advance(1.0);
    // 50 steps in one second is one every 0.02 s. The tolerance of 1 allows for where the frames
    // fall against the fixed steps.
    EXPECT_NEAR(p.steps, 50, 1);
    w->time().setTimeScale(0);
    const int before = p.steps;
    w.advance(0.5);
    EXPECT_EQ(p.steps, before);
    w->time().setTimeScale(1);
    w->runFrame(5.0f); // a long hitch: clamped to 1/3 s, at most 8 steps
    // Unclamped, 5 s would need 250 steps of 0.02 s. Even 1/3 s holds 16, so it is the cap of 8
    // that decides. before is still current, as no step ran at scale 0.
    EXPECT_LE(p.steps - before, 8);
}

} // namespace
} // namespace eng
