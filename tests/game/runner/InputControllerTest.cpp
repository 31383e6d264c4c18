#include "game/runner/InputController.hpp"

#include <gtest/gtest.h>

#include <memory>

#include "engine/input/InputScript.hpp"
#include "tests/game/runner/RunnerWorld.hpp"

namespace game {
namespace {

using Swipe = InputController::Swipe;

// On a 1280 wide screen a swipe is longer than 1280 / 15 = 85.3 pixels; the steeper axis wins
// and an exact diagonal means nothing. Y grows upwards.
TEST(RunnerSwipe, Classification) {
    struct Case {
        eng::Vec2 d;
        Swipe expected;
    };
    const Case cases[] = {
        {{0, 200}, Swipe::Up},          {{0, -200}, Swipe::Down},    {{200, 0}, Swipe::Right},
        {{-200, 0}, Swipe::Left},       {{100, 150}, Swipe::Up},     {{150, 100}, Swipe::Right},
        {{-150, -100}, Swipe::Left},    {{-100, -150}, Swipe::Down}, {{120, 120}, Swipe::Diagonal},
        {{-120, 120}, Swipe::Diagonal}, {{85, 0}, Swipe::None},      {{0, -80}, Swipe::None},
        {{60, 60}, Swipe::None},        {{86, 0}, Swipe::Right},
    };
    for (const Case& c : cases)
        EXPECT_EQ(InputController::Classify({400, 300}, eng::Vec2(400, 300) + c.d, 1280), c.expected)
            << c.d.x << "," << c.d.y;
}

// One press gives one swipe, however far it goes on; the next press gives the next one.
TEST(RunnerSwipe, OnePerPress) {
    test::RunnerWorld r;
    r.quietCourse();
    PlayerController& dog = r.dog();
    auto script = std::make_shared<eng::InputScript>();
    const std::uint64_t now = 1;
    // Screen coordinates, y down: a long drag to the right, then another.
    script->drag(now, {400, 400}, {1000, 400}, 20);
    script->drag(now + 40, {400, 400}, {1000, 400}, 20);
    r.w->setInputScript(script);
    r.w.step(30);
    EXPECT_EQ(dog.currentLane, 2);
    EXPECT_TRUE(r.input().swipeRight);
    r.w.step(40);
    EXPECT_EQ(dog.currentLane, 2); // at the right edge: the second swipe changes nothing
    EXPECT_EQ(r.prefs().getInt("MissionswipeRightCount", 0), -1);
}

TEST(RunnerKeys, ArrowsSpaceAndDown) {
    test::RunnerWorld r;
    r.quietCourse();
    r.w.advance(0.3);
    auto script = std::make_shared<eng::InputScript>();
    script->key(1, eng::Key::Left).key(10, eng::Key::Right).key(20, eng::Key::Right).key(30, eng::Key::Space, 3);
    script->key(90, eng::Key::Down);
    r.w->setInputScript(script);
    r.w.step(12);
    EXPECT_EQ(r.dog().currentLane, 1); // left, then right again
    r.w.step(10);
    EXPECT_EQ(r.dog().currentLane, 2);
    r.w.step(20);
    EXPECT_GT(r.dog().transform().position().y, r.dog().MinimumWorldHeight + 0.3f); // in the air
    r.w.step(60);
    EXPECT_EQ(r.prefs().getInt("MissionRoll/SlideCount", 0), -1);
    r.w.step(3);
    EXPECT_EQ(r.dog().animState(), "Base Layer.Roll");
}

} // namespace
} // namespace game
