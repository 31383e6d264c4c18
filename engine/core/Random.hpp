#pragma once
#include <cstdint>
#include <random>
#include <vector>

namespace eng {

// Seeded random numbers, the conventions of a game engine:
//   range(int min, int max)     -> min <= n < max   (max exclusive; returns min when max <= min)
//   range(float min, float max) -> min <= x <= max  (both inclusive)
//   value()                     -> 0 <= x <= 1
class Random {
public:
    explicit Random(std::uint64_t seed = 1) : engine_(seed) {}
    void seed(std::uint64_t s) { engine_.seed(s); }

    int range(int min, int max) {
        if (max <= min) return min;
        return std::uniform_int_distribution<int>(min, max - 1)(engine_);
    }
    float range(float min, float max) {
        if (max <= min) return min;
        // Inclusive upper bound: draw on [0,1] with 24 bits.
        const float t = static_cast<float>(engine_() >> 40) / static_cast<float>((1u << 24) - 1);
        return min + (max - min) * t;
    }
    float value() { return range(0.0f, 1.0f); }
    bool chance(float probability) { return value() < probability; }
    template <class T>
    void shuffle(std::vector<T>& items) {
        for (std::size_t i = items.size(); i > 1; --i)
            std::swap(items[i - 1], items[static_cast<std::size_t>(range(0, static_cast<int>(i)))]);
    }

private:
    std::mt19937_64 engine_;
};

} // namespace eng
