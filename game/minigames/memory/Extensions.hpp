#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "engine/core/Random.hpp"

namespace game {

// One random byte per call.
using RandomByteSource = std::function<std::uint8_t()>;

struct Extensions {
    static constexpr std::size_t kMaxShuffled = 255;

    // Fisher-Yates from the end. Each index comes from a byte below the largest multiple of n
    // that fits in a byte (others are drawn again), so every order is equally likely.
    // Lists longer than 255 cannot be indexed by a byte and are left as they are (false).
    template <class T>
    static bool Shuffle(std::vector<T>& list, const RandomByteSource& nextByte) {
        if (list.size() > kMaxShuffled) return false;
        std::size_t n = list.size();
        while (n > 1) {
            const std::size_t limit = (255 / n) * n;
            std::uint8_t b = 0;
            do b = nextByte();
            while (b >= limit);
            const std::size_t k = b % n;
            --n;
            std::swap(list[k], list[n]);
        }
        return true;
    }

    // The same, on bytes of the World's seeded random, so a seed repeats the deals.
    template <class T>
    static bool Shuffle(std::vector<T>& list, eng::Random& random) {
        return Shuffle(list, [&random] { return static_cast<std::uint8_t>(random.range(0, 256)); });
    }
};

} // namespace game
