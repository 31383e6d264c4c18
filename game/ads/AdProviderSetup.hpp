#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>

#include "game/ads/AdsTypes.hpp"

namespace eng {
class World;
}

namespace game {

class HouseAdProvider;

// "house", "none" or "instant"; anything else is no mode.
std::optional<AdMode> parseAdMode(std::string_view text);

// The provider settings of a mode; None has none.
std::optional<HouseAdConfig> houseAdConfigFor(AdMode mode, std::uint64_t seed);

// Installs the desktop advert SDKs for a mode, before the first scene loads: the house-ad
// provider as both advert services, its frame driver and its overlay. None installs nothing,
// so every advert reads as not ready. Returns the provider (null for None).
std::shared_ptr<HouseAdProvider> installAdProvider(eng::World& world, AdMode mode, std::uint64_t seed = 1);

// The same for a given provider configuration.
std::shared_ptr<HouseAdProvider> installHouseAds(eng::World& world, const HouseAdConfig& config);

} // namespace game
