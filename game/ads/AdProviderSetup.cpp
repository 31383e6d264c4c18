/*
 * Turns a mode word into house-ad settings and wires the resulting provider into the world. Text
 * passes through parseAdMode, then houseAdConfigFor, and installAdProvider calls installHouseAds
 * only when that yields a configuration. One provider object is shared by the two advert services,
 * the ticker and the overlay, so they all work on the same state.
 */
#include "game/ads/AdProviderSetup.hpp"

#include "engine/core/World.hpp"
#include "engine/ui/UiCanvas.hpp"
#include "game/ads/HouseAdOverlay.hpp"
#include "game/ads/HouseAdProvider.hpp"
#include "game/ads/HouseAdTicker.hpp"

namespace game {

std::optional<AdMode> parseAdMode(std::string_view text) {
    if (text == "house") return AdMode::House;
    if (text == "none") return AdMode::None;
    if (text == "instant") return AdMode::Instant;
    return std::nullopt;
}

std::optional<HouseAdConfig> houseAdConfigFor(AdMode mode, std::uint64_t seed) {
    HouseAdConfig config;
    config.seed = seed;
    switch (mode) {
    case AdMode::None: return std::nullopt;
    case AdMode::House: return config;
    case AdMode::Instant:
        // Replaces the defaults of a 2 second delay and a 0.9 fill rate, so no load waits or goes
        // unfilled by chance; the seed stays as given.
        config.loadDelaySeconds = 0;
        config.fillRate = 1;
        config.endAtOnce = true;
        return config;
    }
    return std::nullopt;
}

std::shared_ptr<HouseAdProvider> installAdProvider(eng::World& world, AdMode mode, std::uint64_t seed) {
    const std::optional<HouseAdConfig> config = houseAdConfigFor(mode, seed);
    if (!config) {
        world.log().info("Adverts are off");
        return nullptr;
    }
    return installHouseAds(world, *config);
}

std::shared_ptr<HouseAdProvider> installHouseAds(eng::World& world, const HouseAdConfig& config) {
    auto provider = std::make_shared<HouseAdProvider>(config);
    world.provide<eng::AdSdkVideo>(provider);
    world.provide<eng::AdSdkDisplay>(provider);
    world.addSystem<HouseAdTicker>(provider);

    eng::Object& holder = world.createObject("HouseAdOverlay");
    // Kept before its components are added, so they come alive with no scene loaded yet.
    world.keepAcrossLoads(holder);
    auto& canvas = holder.addComponent<eng::UiCanvas>();
    canvas.sortOrder = HouseAdOverlay::kSortOrder;
    // Assigned after the component is added, which works because build() never reads provider and
    // onLateUpdate() copes with an empty one.
    holder.addComponent<HouseAdOverlay>().provider = provider;
    return provider;
}

} // namespace game
