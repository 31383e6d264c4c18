/*
 * Checks quiz questions by drawing thousands from a seeded generator and testing rules that must
 * hold whatever is drawn, then checks number formatting, font sizes, level thresholds and gains
 * against fixed tables. Each generated question carries its operands, its answer, the wrong
 * candidates and the four slots shown, so the tests recompute the answer from the operands and
 * compare the slots with both. Sets collect what turned up over a whole run, which shows that the
 * full range is reached and not merely respected.
 */
#include "game/minigames/math/MathQuiz.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "engine/core/Random.hpp"

namespace game {
namespace {

TEST(MathQuiz, QuestionsOfEveryLevelHoldTheRightAnswerOnceAmongFourDifferentAnswers) {
    for (int level = 1; level <= 9; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        // The seed depends only on the level, so a failing question can be reproduced.
        eng::Random random(static_cast<std::uint64_t>(level) * 97);
        std::set<char> operations;
        std::set<int> slots;
        for (int i = 0; i < 3000; ++i) {
            const MathQuestion q = MathQuiz::Generate(level, random);
            operations.insert(q.operation);
            slots.insert(q.trueID);
            ASSERT_GE(q.trueID, 0);
            ASSERT_LT(q.trueID, 4);
            ASSERT_EQ(q.slots[static_cast<std::size_t>(q.trueID)], q.answer);
            // A set drops duplicates, so four entries mean that no wrong answer equals the right
            // one.
            std::set<float> shown(q.slots.begin(), q.slots.end());
            ASSERT_EQ(shown.size(), 4u) << q.text;
            // The other slots are the wrong candidates, each used once.
            std::multiset<float> others(q.slots.begin(), q.slots.end()), candidates(q.wrong.begin(), q.wrong.end());
            // Erasing by iterator removes a single copy, where erasing by value would remove all
            // equal ones. The slot check above guarantees that find succeeds.
            others.erase(others.find(q.answer));
            ASSERT_EQ(others, candidates) << q.text;

            switch (q.operation) {
            case '+':
                ASSERT_EQ(q.answer, q.left + q.right);
                // At level 3, for example, left runs from 10 to 19 and right from 1 to 19.
                ASSERT_GE(q.left, 5 * level - 5);
                ASSERT_LT(q.left, 5 * level + 5);
                ASSERT_GE(q.right, 1);
                ASSERT_LT(q.right, 5 * level + 5);
                break;
            case '-':
                ASSERT_EQ(q.answer, q.left - q.right);
                ASSERT_GE(q.answer, 0) << q.text;
                break;
            case '*':
                ASSERT_EQ(q.answer, q.left * q.right);
                ASSERT_LE(q.right, 2 * level);
                break;
            case '/':
                // Multiplying back avoids integer division, which would truncate and could hide a
                // wrong quotient.
                ASSERT_EQ(q.answer * static_cast<float>(q.right), static_cast<float>(q.left)) << q.text;
                ASSERT_LE(q.answer, 2 * level);
                break;
            default: FAIL() << "operation " << q.operation;
            }
        }
        EXPECT_EQ(slots.size(), 4u);
        if (level == 1) {
            EXPECT_EQ(operations, std::set<char>{'+'});
        } else {
            // Unknown operators already failed in the switch, so four distinct ones means all four
            // occurred.
            EXPECT_EQ(operations.size(), 4u);
        }
    }
}

TEST(MathQuiz, LevelOneAsksSumsOfZeroToNineAndOneToNineWrittenWithTheSign) {
    eng::Random random(5);
    std::set<int> lefts, rights;
    for (int i = 0; i < 2000; ++i) {
        const MathQuestion q = MathQuiz::Generate(1, random);
        lefts.insert(q.left);
        rights.insert(q.right);
        ASSERT_EQ(q.text, std::to_string(q.left) + " + " + std::to_string(q.right));
    }
    // Sets are sorted, so the first and last entries are the smallest and largest operands drawn.
    EXPECT_EQ(*lefts.begin(), 0);
    EXPECT_EQ(*lefts.rbegin(), 9);
    EXPECT_EQ(*rights.begin(), 1);
    EXPECT_EQ(*rights.rbegin(), 9);
}

TEST(MathQuiz, NumbersUseTheGeneralFormatAndAnswerSizesFollowTheirLength) {
    const std::pair<float, const char*> numbers[] = {
        {0, "0"},
        {7, "7"},
        {12, "12"},
        {-1, "-1"},
        {250, "250"},
        {2.5f, "2.5"},
        {0.1f, "0.1"},
        {1234567, "1234567"},
        {1e7f, "1E+07"},
        {0.0001f, "0.0001"},
        {0.00001f, "1E-05"},
    };
    for (const auto& [value, text] : numbers) EXPECT_EQ(MathQuiz::FormatNumber(value), text) << value;

    // Lengths 0 and 9 fall outside the graded sizes and get the same 75 as length 5.
    const std::pair<std::size_t, int> sizes[] = {{1, 210}, {2, 200}, {3, 140}, {4, 100}, {5, 75}, {0, 75}, {9, 75}};
    for (const auto& [length, size] : sizes) EXPECT_EQ(MathQuiz::AnswerFontSize(length), size) << length;
}

TEST(MathQuiz, LevelsRiseAtFiftyThreeHundredFiveHundredThenLTimesLMinusTwoHundreds) {
    // The product rule starts at level 4: 4 x 2 x 100 = 800. At level 3 it would give 300, not the
    // 500 expected here.
    const std::pair<int, int> thresholds[] = {{1, 50}, {2, 300}, {3, 500}, {4, 800}, {5, 1500}, {6, 2400}, {10, 8000}};
    for (const auto& [level, score] : thresholds) EXPECT_EQ(MathQuiz::LevelThreshold(level), score) << level;
    EXPECT_FLOAT_EQ(MathQuiz::RightAnswerGain(1), 0.17f);
    EXPECT_FLOAT_EQ(MathQuiz::RightAnswerGain(4), 0.149f);
}

} // namespace
} // namespace game
