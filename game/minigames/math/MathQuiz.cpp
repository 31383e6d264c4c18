/*
 * Builds one arithmetic question with four different answers, and holds the number rules that go
 * with it. A question is made in one pass: operands are drawn so that the result is a whole
 * number, three decoys are derived from them, repeats are pushed apart, and the four values are
 * dealt to the slots. Nothing is kept between calls; only the random source passed in moves on.
 */
#include "game/minigames/math/MathQuiz.hpp"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "engine/core/Random.hpp"

namespace game {

MathQuestion MathQuiz::Generate(int level, eng::Random& random) {
    const int L = std::max(level, 1);
    MathQuestion q;
    // Level 1 only adds and makes no draw here, so its run of draws is one shorter. range leaves
    // out its upper bound, so higher levels get 1 to 4.
    const int kind = L == 1 ? 1 : random.range(1, 5);
    const int x = random.range(5 * L - 5, 5 * L + 5);
    int right = 0;
    std::array<int, 3> wrong{};
    switch (kind) {
    case 1: {
        const int y = random.range(1, 5 * L + 5);
        q.operation = '+';
        q.left = x;
        q.right = y;
        right = x + y;
        // The difference, kept positive, is the first decoy. With 0 + 4 it equals the answer, so
        // it becomes 8.
        wrong[0] = x - y >= 0 ? x - y : y - x;
        if (wrong[0] == right) wrong[0] = 2 * right;
        wrong[1] = right + 1 == wrong[0] ? right + 2 : right + 1;
        wrong[2] = right - 1;
        break;
    }
    case 2: {
        // y stops at x, so the answer does not drop below zero, though a decoy can: 5 - 5 offers
        // 1, -1 and 10.
        const int y = random.range(1, x + 1);
        q.operation = '-';
        q.left = x;
        q.right = y;
        right = x - y;
        wrong = {x - y + 1, x - y - 1, x + y};
        break;
    }
    case 3: {
        const int y = random.range(1, 2 * L + 1);
        q.operation = '*';
        q.left = x;
        q.right = y;
        right = x * y;
        wrong = {right + y, right - 1, right + 1};
        break;
    }
    default: {
        const int quotient = random.range(1, 2 * L + 1);
        const int y = random.range(1, 2 * L + 1);
        // The dividend is built from the quotient, so there is no remainder: 3 and 2 give 6 ÷ 2,
        // whose decoys 4, 4 and 12 become 4, 5 and 12 in the loop below.
        const int p = quotient * y;
        q.operation = '/';
        q.left = p;
        q.right = y;
        right = quotient;
        wrong[0] = p - y == quotient ? p + y : p - y;
        wrong[1] = quotient + 1;
        wrong[2] = p * y == quotient ? 2 * quotient : p * y;
        break;
    }
    }
    // Some operands make two candidates equal (x 1, or 3 ÷ 1); the later one moves up to the
    // next free number so the four buttons never show the same answer twice.
    for (std::size_t i = 0; i < wrong.size(); ++i)
        while (wrong[i] == right || std::find(wrong.begin(), wrong.begin() + static_cast<long>(i), wrong[i]) !=
                                        wrong.begin() + static_cast<long>(i))
            ++wrong[i];

    const char* sign = q.operation == '+' ? "+" : q.operation == '-' ? "-" : q.operation == '*' ? "×" : "÷";
    q.text = FormatNumber(static_cast<float>(q.left)) + " " + sign + " " + FormatNumber(static_cast<float>(q.right));
    q.answer = static_cast<float>(right);
    for (std::size_t i = 0; i < 3; ++i) q.wrong[i] = static_cast<float>(wrong[i]);

    q.trueID = random.range(0, 4);
    std::vector<float> remaining(q.wrong.begin(), q.wrong.end());
    for (int slot = 0; slot < 4; ++slot) {
        if (slot == q.trueID) {
            q.slots[static_cast<std::size_t>(slot)] = q.answer;
            continue;
        }
        // Three decoys meet three free slots, so remaining still holds one here.
        const auto pick = static_cast<std::size_t>(random.range(0, static_cast<int>(remaining.size())));
        q.slots[static_cast<std::size_t>(slot)] = remaining[pick];
        remaining.erase(remaining.begin() + static_cast<long>(pick));
    }
    return q;
}

std::string MathQuiz::FormatNumber(float value) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.7G", static_cast<double>(value));
    return buffer;
}

int MathQuiz::AnswerFontSize(std::size_t length) {
    switch (length) {
    case 1: return 210;
    case 2: return 200;
    case 3: return 140;
    case 4: return 100;
    default: return 75;
    }
}

int MathQuiz::LevelThreshold(int level) {
    if (level <= 1) return 50;
    if (level == 2) return 300;
    if (level == 3) return 500;
    // Gives 800 at level 4 and 1500 at level 5.
    return level * (level - 2) * 100;
}

// 0.17 at level 1, down to 0.10 at level 11.
float MathQuiz::RightAnswerGain(int level) { return 0.17f - 0.007f * static_cast<float>(level - 1); }

} // namespace game
