#pragma once
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"

namespace game {

// Keeps a set of points in a camera's picture whatever the window's shape: each frame it picks
// the narrowest vertical field of view that still holds them all with a margin. The living room's
// map camera holds the whole room with it, from 4:3 tablets to 21:9 phones.
class OverviewFraming : public eng::Clonable<OverviewFraming> {
public:
    std::vector<eng::Vec3> keepInView; // world points
    float margin = 0.03f;              // share of the picture left free at the tightest edge
    float topReserve = 0.1f;           // share of the height kept clear at the top, under the top bar
    float minFieldOfView = 30;         // degrees
    float maxFieldOfView = 80;

    void onLateUpdate() override;
    // The vertical field of view (degrees) the camera needs at this aspect.
    float FieldOfViewFor(float aspect) const;
};

} // namespace game
