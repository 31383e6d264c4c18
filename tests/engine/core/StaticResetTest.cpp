/*
 * Checks that constructing a World, rather than stepping or ending one, runs the reset registered
 * by a namespace-scope StaticReset object.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/StaticReset.hpp"
#include "support/TestWorld.hpp"

namespace eng {
namespace {

std::string lastScene = "start";
int visits = 0;
// Repeats the initialisers above by hand, so a changed starting value has to be changed here too.
const StaticReset resetVisits{[] {
    lastScene = "start";
    visits = 0;
}};

TEST(StaticReset, EveryNewWorldStartsTheRegisteredStaticsOver) {
    {
        test::TestWorld w;
        lastScene = "Scene_LivingRoom";
        visits = 3;
        w.step();
        EXPECT_EQ(visits, 3) << "a running World leaves them alone";
    }
    EXPECT_EQ(visits, 3) << "and so does its end";
    test::TestWorld next;
    EXPECT_EQ(lastScene, "start");
    EXPECT_EQ(visits, 0);
}

} // namespace
} // namespace eng
