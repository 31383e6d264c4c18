#pragma once
#include <string>

namespace game::DogCatalogue {

// Every dog of the game, in roster and shop order, with its price in coins.
inline constexpr int kCount = 8;
inline constexpr int kPrices[kCount] = {100, 200, 300, 400, 500, 600, 800, 1000};

inline std::string name(int i) { return std::string("Dog") + static_cast<char>('A' + i); }

} // namespace game::DogCatalogue
