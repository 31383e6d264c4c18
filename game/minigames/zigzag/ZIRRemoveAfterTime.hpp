#pragma once
#include "engine/core/Component.hpp"

namespace game {

// Removes its object `removeAfter` seconds after it appears (effects, debris).
class ZIRRemoveAfterTime : public eng::Clonable<ZIRRemoveAfterTime> {
public:
    float removeAfter = 1;

    void onStart() override;
};

} // namespace game
