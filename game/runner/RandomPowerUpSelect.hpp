#pragma once
#include "engine/core/Component.hpp"
#include "engine/core/StaticReset.hpp"

namespace game {

// On a breakable: every 6th one laid in a run leaves a power-up where it stands.
class RandomPowerUpSelect : public eng::Clonable<RandomPowerUpSelect> {
public:
    static inline int placed = 0; // breakables laid this run
    static constexpr int kEvery = 6;
    static constexpr float kPowerUpSeconds = 20;

    void onEnable() override;
};

} // namespace game
