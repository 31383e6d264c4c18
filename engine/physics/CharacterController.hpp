#pragma once
#include "engine/physics/Collider.hpp"

namespace eng {

class CharacterController;

struct ControllerHit {
    CharacterController* controller = nullptr;
    Collider* collider = nullptr;
    Vec3 point{0};
    Vec3 normal{0};
    Vec3 moveDirection{0};
    float moveLength = 0;
};

// A capsule, standing along world Y, that moves by explicit steps and slides along solid
// colliders instead of passing through them. Every collider touched during a move is reported to
// the object's components through onControllerHit.
class CharacterController : public Clonable<CharacterController> {
public:
    float radius = 0.3f;
    float height = 1.0f;
    Vec3 center{0, 0.5f, 0};
    float gravity = 9.81f;
    float groundNormalMinY = 0.7f; // surfaces this flat or flatter count as ground

    // Moves by the world-space offset, sliding along what is in the way.
    void move(const Vec3& motion);
    // Moves at the horizontal speed for this frame, falling under gravity when in the air.
    void simpleMove(const Vec3& speed);
    bool isGrounded() const { return grounded_; }
    Vec3 velocity() const { return velocity_; }

private:
    bool resolve(Vec3& position, const Vec3& moveDirection, float moveLength);
    bool grounded_ = false;
    float fallSpeed_ = 0;
    Vec3 velocity_{0};
};

} // namespace eng
