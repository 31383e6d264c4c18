/*
 * Checks that Timer2 counts 1 as soon as its scene loads, adds one each second, holds its value
 * after Stop and begins again at 1 on Start. The count is static, while the text goes to the label
 * on the same object.
 */
#include "game/minigames/drawlines/Timer2.hpp"

#include <gtest/gtest.h>

#include "engine/ui/UiLabel.hpp"
#include "support/TestWorld.hpp"

namespace game::drawlines {
namespace {

TEST(DrawLinesTimer, CountsOneAtOnceThenOneASecondUntilStopped) {
    eng::test::TestWorld w;
    w->scenes().add("T", [](eng::World& world) {
        eng::Object& o = world.createObject("Time");
        o.addComponent<eng::UiLabel>();
        o.addComponent<Timer2>();
    });
    w.loadNow("T");
    Timer2& timer = *w->find("Time")->getComponent<Timer2>();
    const eng::UiLabel& label = *w->find("Time")->getComponent<eng::UiLabel>();
    EXPECT_EQ(Timer2::timeInSeconds, 1);
    EXPECT_EQ(label.text, "Time : 1");
    // Two more ticks, 1 + 2 = 3; the extra 0.05 keeps the check clear of the exact moment of a
    // tick.
    w.advance(2.05);
    EXPECT_EQ(Timer2::timeInSeconds, 3);
    timer.Stop();
    w.advance(3);
    EXPECT_EQ(Timer2::timeInSeconds, 3);
    timer.Start();
    EXPECT_EQ(Timer2::timeInSeconds, 1) << "a new start counts from the beginning";
}

} // namespace
} // namespace game::drawlines
