#pragma once
#include <array>
#include <cstddef>
#include <string>

namespace eng {
class Random;
}

namespace game {

// The rules of the math quiz that do not depend on the screen: questions, number format,
// answer text sizes, the time bar's refill and the level thresholds.
struct MathQuestion {
    char operation = '+'; // '+', '-', '*' (shown "×") or '/' (shown "÷")
    int left = 0, right = 0;
    std::string text;
    float answer = 0;
    std::array<float, 3> wrong{}; // the wrong candidates, in the order they were built
    std::array<float, 4> slots{}; // what the four buttons show
    int trueID = 0;               // the slot of the right answer
};

struct MathQuiz {
    // A question for the level, drawing every random choice from `random` in a fixed order:
    // operation, operands, the right slot, then the wrong candidate for each other slot.
    static MathQuestion Generate(int level, eng::Random& random);
    // Numbers as the game shows them: the general format with 7 significant digits, so whole
    // numbers have no decimals ("12", "-1", "2.5", "1E+07").
    static std::string FormatNumber(float value);
    // Font size of an answer by the length of its text.
    static int AnswerFontSize(std::size_t length);
    // Score at which the level rises.
    static int LevelThreshold(int level);
    // What a right answer adds to the time bar.
    static float RightAnswerGain(int level);
    static constexpr float kWrongAnswerCost = 0.075f;
    static constexpr float kSecondsToEmpty = 10.0f;
    static constexpr float kMinSecondsBetweenAnswers = 0.2f;
};

} // namespace game
