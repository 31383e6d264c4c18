#pragma once
#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"

namespace game {

// Keeps its object's starting rotation whatever its parent does (a shadow or a label that must
// not lean with the vehicle).
class ZIRLockRotation : public eng::Clonable<ZIRLockRotation> {
public:
    eng::Quat initialRotation{1, 0, 0, 0};

    int orderKey() const override { return 100; } // after the vehicle has turned and leaned
    void onStart() override { initialRotation = transform().rotation(); }
    void onLateUpdate() override { transform().setRotation(initialRotation); }
};

} // namespace game
