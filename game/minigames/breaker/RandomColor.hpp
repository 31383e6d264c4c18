#pragma once
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"

namespace game::breaker {

// Paints its object in one of the colours, picked at random when it starts.
class RandomColor : public eng::Clonable<RandomColor> {
public:
    std::vector<eng::Color> colors;

    void onStart() override;
};

} // namespace game::breaker
