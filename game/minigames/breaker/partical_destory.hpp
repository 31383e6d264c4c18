#pragma once
#include "engine/core/Component.hpp"

namespace game::breaker {

// Removes a one-off effect once it has played out.
class partical_destory : public eng::Clonable<partical_destory> {
public:
    float life_time = 1.5f;

    void onStart() override;
};

} // namespace game::breaker
