/*
 * Exercises events, scene switching, cross-thread callbacks, input and random ranges. The cases
 * that need a world build a fresh one, queue something on it and then advance whole frames with
 * step(), because loads, posted callbacks and scripted input take effect only as frames run. The
 * event, raw input and random cases drive their object directly without a world.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "engine/core/Event.hpp"
#include "support/TestWorld.hpp"

namespace eng {
namespace {

TEST(Engine, EventHandlersMayRemoveThemselvesAndOthers) {
    Event<int> event;
    std::vector<std::string> calls;
    // Declared ahead of the handlers because the lambdas capture them by reference and read them
    // only during a raise, after add has returned the real tokens.
    Event<int>::Token self = 0, other = 0;
    self = event.add([&](int v) {
        calls.push_back("self " + std::to_string(v));
        event.remove(self);
    });
    event.add([&](int) {
        calls.push_back("remover");
        event.remove(other);
    });
    other = event.add([&](int) { calls.push_back("other"); });
    // A handler added during a raise first runs in the next one. The second raise calls the one
    // added by the first and adds another that stays silent, so "added during raise" appears once,
    // not twice.
    event.add([&](int) { event.add([&](int) { calls.push_back("added during raise"); }); });

    event.raise(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"self 1", "remover"}));
    calls.clear();
    event.raise(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"remover", "added during raise"}));
}

TEST(Engine, AsyncLoadHoldsAtNinetyPercentUntilAllowed) {
    test::TestWorld w;
    w->scenes().add("Menu", [](World& world) { world.createObject("menu"); });
    w->scenes().add("Room", [](World& world) { world.createObject("room"); });
    w.loadNow("Menu");

    auto op = w->loadSceneAsync("Room");
    ASSERT_NE(op, nullptr);
    // Has to be cleared before the first step, or the load would be free to activate during the
    // five frames below.
    op->allowSceneActivation = false;
    EXPECT_EQ(w->loadSceneAsync("Room"), op) << "a second request for the pending scene is the same load";
    EXPECT_FLOAT_EQ(op->progress(), 0.0f);
    w.step(5);
    EXPECT_FLOAT_EQ(op->progress(), 0.9f);
    EXPECT_FALSE(op->isDone());
    EXPECT_EQ(w->activeSceneName(), "Menu");
    EXPECT_NE(w->find("menu"), nullptr);
    EXPECT_EQ(w->find("room"), nullptr) << "the built scene stays inactive";

    op->allowSceneActivation = true;
    w.step();
    EXPECT_TRUE(op->isDone());
    EXPECT_FLOAT_EQ(op->progress(), 1.0f);
    EXPECT_EQ(w->activeSceneName(), "Room");
    EXPECT_EQ(w->find("menu"), nullptr);
    EXPECT_NE(w->find("room"), nullptr);
    // The clock restarts at activation, not at the request six frames earlier.
    EXPECT_NEAR(w->time().sinceSceneLoad(), 0.0, 1e-9);
}

TEST(Engine, CallbacksFromOtherThreadsRunOnTheMainThreadAtFrameStart) {
    test::TestWorld w;
    std::atomic<int> ran{0};
    std::thread::id ranOn;
    std::thread worker([&] {
        w->postToMainThread([&] {
            ranOn = std::this_thread::get_id();
            ++ran;
        });
    });
    // Joining first guarantees that the post has happened, so the zero below shows that posting
    // only queues the callback.
    worker.join();
    EXPECT_EQ(ran, 0);
    w.step();
    EXPECT_EQ(ran, 1);
    EXPECT_EQ(ranOn, std::this_thread::get_id());
}

TEST(Engine, InputScriptDrivesTouchZeroAndKeys) {
    test::TestWorld w;
    std::string error;
    // The leading number is the frame. The drag starts at frame 5 and lasts 4 frames (5, 6, 7, 8),
    // so it reaches x = 100 in frame 8.
    auto script = InputScript::parse("0 tap 100 20\n3 key Escape\n5 drag 0 0 100 0 4\n", error);
    ASSERT_TRUE(script) << error;
    w->setInputScript(std::make_shared<InputScript>(*script));

    w.step(); // frame 0: pressed
    ASSERT_EQ(w->input().touchCount(), 1);
    EXPECT_EQ(w->input().touch(0)->phase, TouchPhase::Began);
    // The script counts y from the top: 20 becomes 700, which implies a view 720 high.
    EXPECT_EQ(w->input().touch(0)->position, Vec2(100, 700)) << "y counts up from the bottom";
    w.step(); // frame 1: released
    EXPECT_EQ(w->input().touch(0)->phase, TouchPhase::Ended);
    w.step(2); // frames 2, 3
    EXPECT_TRUE(w->input().keyDown(Key::Escape));
    w.step(2); // frames 4, 5
    EXPECT_EQ(w->input().touch(0)->phase, TouchPhase::Began);
    w.step(3); // frame 8: moved to the end
    EXPECT_EQ(w->input().touch(0)->phase, TouchPhase::Moved);
    EXPECT_EQ(w->input().touch(0)->position.x, 100.0f);

    EXPECT_FALSE(InputScript::parse("10 fly 1 2", error));
    EXPECT_EQ(error, "line 1: unknown action or wrong number of arguments");
}

TEST(Engine, RealTouchTakesOverFromThePointer) {
    Input in;
    in.setPointer({10, 10}, true);
    ASSERT_EQ(in.touchCount(), 1);
    in.beginFrame();
    in.fingerDown(0, {50, 50});
    ASSERT_EQ(in.touchCount(), 2);
    // The pointer's touch stays for one frame as Cancelled beside the new finger, hence two
    // touches. The next beginFrame drops it and the finger moves to index 0.
    EXPECT_EQ(in.touch(0)->phase, TouchPhase::Cancelled);
    in.beginFrame();
    in.setPointer({12, 12}, true);
    ASSERT_EQ(in.touchCount(), 1) << "no pointer touch while a finger is down";
    EXPECT_EQ(in.touch(0)->position, Vec2(50, 50));
}

TEST(Engine, RandomRangesFollowTheirConventions) {
    Random r(7);
    bool sawMin = false;
    for (int i = 0; i < 2000; ++i) {
        // Integer ranges exclude the upper bound, while float ranges may return it.
        const int n = r.range(0, 3);
        ASSERT_GE(n, 0);
        ASSERT_LT(n, 3);
        sawMin |= n == 0;
        const float f = r.range(1.0f, 2.0f);
        ASSERT_GE(f, 1.0f);
        ASSERT_LE(f, 2.0f);
    }
    EXPECT_TRUE(sawMin);
    EXPECT_EQ(r.range(5, 5), 5);
    Random a(3), b(3);
    EXPECT_EQ(a.range(0, 1000000), b.range(0, 1000000)) << "same seed, same numbers";
}

} // namespace
} // namespace eng

namespace eng {
namespace {

TEST(Engine, CopiedEventsHaveTheirOwnHandlers) {
    Event<> original;
    int calls = 0;
    const auto token = original.add([&] { ++calls; });
    Event<> copy = original;
    // The token also works in the copy, so the raises add 1 + 0. Shared handlers would give 0, and
    // a token unknown to the copy would give 2.
    copy.remove(token);
    original.raise();
    copy.raise();
    EXPECT_EQ(calls, 1) << "removing from the copy leaves the original's handler";
}

} // namespace
} // namespace eng
