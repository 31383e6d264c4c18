#pragma once
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/physics/Collider.hpp"

namespace game {

// Drops a toy's body onto its floor point: it falls faster and faster and then rests exactly
// there. Its children are on the ray-ignoring layer, so taps and the camera see through them.
class ToyMove : public eng::Clonable<ToyMove> {
public:
    std::vector<eng::Ref<eng::Object>> controlPath;
    eng::Ref<eng::Object> character;
    float pathPosition = 0;
    eng::RaycastHit hit;
    float speed = 0.1f;
    eng::Vec3 floorPosition{0};
    float ySpeed = 0;
    float gravity = 9.8f;

    void onStart() override;
    void onUpdate() override;
};

} // namespace game
