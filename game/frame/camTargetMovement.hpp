#pragma once
#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"

namespace game {

// Glides its object's local position to targetPosition at speed units a second and switches
// itself off on arrival.
class camTargetMovement : public eng::Clonable<camTargetMovement> {
public:
    eng::Vec3 targetPosition{0, 0, 0};
    eng::Object* thisTrans = nullptr; // its own object, found when it starts
    float speed = 1;

    void onStart() override;
    void onUpdate() override;
};

} // namespace game
