#pragma once
#include <memory>

#include "engine/core/System.hpp"

namespace game {

class HouseAdProvider;

// Drives the house-ad provider once a frame, on real time, so adverts run while the game is
// paused. Holds the provider weakly: a replaced provider simply stops being driven.
class HouseAdTicker : public eng::System {
public:
    explicit HouseAdTicker(std::weak_ptr<HouseAdProvider> provider) : provider_(std::move(provider)) {}
    void afterUpdate(eng::World& world) override;

private:
    std::weak_ptr<HouseAdProvider> provider_;
};

} // namespace game
