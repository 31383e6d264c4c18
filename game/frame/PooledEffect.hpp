#pragma once
#include "engine/core/Component.hpp"

namespace game {

// An effect that comes from the object pool: each time it is shown it replays its particles
// from the start, and once `lifetime` seconds have passed it goes back to the pool.
class PooledEffect : public eng::Clonable<PooledEffect> {
public:
    float lifetime = 1.5f;

    void onEnable() override;
    void onUpdate() override;

private:
    float shownFor_ = 0;
};

} // namespace game
