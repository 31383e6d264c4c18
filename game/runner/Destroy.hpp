#pragma once
#include "engine/core/Component.hpp"

namespace game {

// Clears its object away a while after it is placed (back to its pool, if it came from one).
class Destroy : public eng::Clonable<Destroy> {
public:
    float time = 1;

    void onCreate() override { bind("Remove", &Destroy::Remove); }
    void onEnable() override;
    void Remove();
};

} // namespace game
