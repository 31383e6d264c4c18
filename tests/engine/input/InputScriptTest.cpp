/*
 * Checks how InputScript turns lines of frame number, action and arguments into steps, and which
 * numbers it refuses.
 */
#include "engine/input/InputScript.hpp"

#include <gtest/gtest.h>

#include <string>

namespace eng {
namespace {

TEST(InputScript, RefusesNumbersAStepCannotUse) {
    struct Case {
        const char* line;
        const char* error;
    };
    // 1e30 is a finite number and so gets as far as the frame count check, while inf and nan are
    // already refused as arguments. The frame and key limits are tried one past 1000000000.
    const Case cases[] = {
        {"10 hold 100 100 1e30", "line 1: bad frame count"},
        {"10 drag 0 0 9 9 2e9", "line 1: bad frame count"},
        {"10 hold 100 100 inf", "line 1: unknown action or wrong number of arguments"},
        {"10 hold 100 100 nan", "line 1: unknown action or wrong number of arguments"},
        {"10 key Escape 1000000001", "line 1: bad key frame count"},
        {"1000000001 tap 1 1", "line 1: frame number past the last frame a run can have"},
        {"18446744073709551615 tap 1 1", "line 1: frame number past the last frame a run can have"},
        {"10 tap nan 1", "line 1: unknown action or wrong number of arguments"},
        {"10 tap 1 -inf", "line 1: unknown action or wrong number of arguments"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(InputScript::parse(c.line, error)) << c.line;
        EXPECT_EQ(error, c.error) << c.line;
    }
}

TEST(InputScript, PressLengthsRoundDownToWholeFramesOfAtLeastOne) {
    std::string error;
    // 0.25 rounds down to 0 and is raised to 1; 7.9 becomes 7. The drag has the longest length
    // allowed, and lastFrame adds it to the starting frame, so the result may lie past kMaxFrame.
    const auto script = InputScript::parse("10 hold 1 1 0.25\n20 hold 1 1 7.9\n30 drag 0 0 5 5 1000000000\n", error);
    ASSERT_TRUE(script) << error;
    ASSERT_EQ(script->steps().size(), 3u);
    EXPECT_EQ(script->steps()[0].frames, 1u);
    EXPECT_EQ(script->steps()[1].frames, 7u);
    EXPECT_EQ(script->lastFrame(), 30u + InputScript::kMaxFrame);
}

} // namespace
} // namespace eng
