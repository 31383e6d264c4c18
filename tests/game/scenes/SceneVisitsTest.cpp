#include <gtest/gtest.h>

#include <cstddef>

#include "game/frame/FlowWorld.hpp"
#include "support/Sanitizer.hpp"

namespace game::test {
namespace {

// A visit builds the whole living room (models, navigation mesh), some 25 times slower in the
// sanitizer build; there fewer visits still show anything a visit leaves behind.
#if PETGAME_ASAN
constexpr int kVisits = 25;
#else
constexpr int kVisits = 200;
#endif

// Going back and forth between the menu and the living room, as a player does all day, must
// leave the world as it found it: every object a visit makes goes when the visit ends.
TEST(SceneVisits, MenuAndLivingRoomLeaveNothingBehind) {
    FlowWorld f;
    auto visit = [&] {
        f.startIn("Scene_Loading");
        f.startIn("Scene_LivingRoom");
        f.w.step(3);
    };
    visit(); // the first visit makes what lives as long as the world (templates, pools)
    const std::size_t afterFirst = f.w->objectCount();
    for (int i = 1; i < kVisits; ++i) visit();
    EXPECT_EQ(f.w->objectCount(), afterFirst);
}

} // namespace
} // namespace game::test
