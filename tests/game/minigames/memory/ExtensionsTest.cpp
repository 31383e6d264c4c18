#include "game/minigames/memory/Extensions.hpp"

#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace game {
namespace {

TEST(Extensions, ShuffleGivesEveryOrderOfAFourCardDeckEquallyOften) {
    eng::Random random(2024);
    constexpr int kRuns = 24000;
    std::map<std::vector<int>, int> seen;
    for (int i = 0; i < kRuns; ++i) {
        std::vector<int> deck{0, 1, 2, 3};
        ASSERT_TRUE(Extensions::Shuffle(deck, random));
        ++seen[deck];
    }
    ASSERT_EQ(seen.size(), 24u);
    const double expected = kRuns / 24.0;
    double chiSquare = 0;
    for (const auto& [order, count] : seen) chiSquare += (count - expected) * (count - expected) / expected;
    // 23 degrees of freedom: above 49.7 would happen by chance once in a thousand.
    EXPECT_LT(chiSquare, 49.7);
}

TEST(Extensions, ShuffleRepeatsForTheSameSeed) {
    auto deal = [](std::uint64_t seed) {
        eng::Random random(seed);
        std::vector<int> deck{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13};
        Extensions::Shuffle(deck, random);
        return deck;
    };
    EXPECT_EQ(deal(5), deal(5));
    EXPECT_NE(deal(5), deal(6));
}

TEST(Extensions, ShuffleDrawsAgainForBytesAboveTheLastWholeMultipleAndRefusesLongLists) {
    // For three items bytes from 255 on are rejected (255 / 3 x 3 = 255); 254 and 0 are used.
    std::vector<std::uint8_t> script{255, 254, 255, 0};
    std::size_t next = 0;
    std::vector<int> list{10, 20, 30};
    ASSERT_TRUE(Extensions::Shuffle(list, [&] { return script.at(next++); }));
    EXPECT_EQ(next, script.size());
    // 254 % 3 = 2: item 2 swaps with itself; then 0 % 2 = 0 swaps items 0 and 1.
    EXPECT_EQ(list, (std::vector<int>{20, 10, 30}));

    std::vector<int> tooLong(256, 1);
    tooLong[0] = 0;
    EXPECT_FALSE(Extensions::Shuffle(tooLong, [] { return std::uint8_t{0}; }));
    EXPECT_EQ(tooLong[0], 0);
}

} // namespace
} // namespace game
