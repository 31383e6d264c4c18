#pragma once
#include "engine/core/Math.hpp"
#include "engine/render/Bounds.hpp"

namespace eng {
class MeshRenderer;
}

namespace platform {

// One mesh renderer as the frame found it: gathered once, read by every pass.
struct MeshItem {
    eng::MeshRenderer* renderer;
    eng::Mat4 model;
    eng::Bounds bounds;
    int layer;
    // Under an object with a ContactShadow: kept out of the shadow map (it still receives).
    bool ownShadow = false;
};

// A mesh item chosen for a pass, and how much of its detail shows.
struct DrawnMesh {
    enum Detail { Full, Coarse, Tiny }; // the mesh, its coarse copy, or the coarse copy's own
    const MeshItem* item;
    Detail detail;
};

} // namespace platform
