/*
 * Works out at start how far the object reaches along z, then switches its colliders whenever that
 * span enters or leaves a window around the dog. Objects with moving parts skip the test for good.
 */
#include "game/runner/ColliderWindow.hpp"

#include "engine/core/World.hpp"
#include "engine/physics/Collider.hpp"
#include "game/runner/ObstacleMoving.hpp"
#include "game/runner/ObstacleMoving_Cart.hpp"
#include "game/runner/PlayerController.hpp"
#include "game/runner/RocketMoving.hpp"

namespace game {

void ColliderWindow::onStart() {
    always_ = object().getComponentInChildren<ObstacleMoving>(true) ||
              object().getComponentInChildren<ObstacleMoving_Cart>(true) ||
              object().getComponentInChildren<RocketMoving>(true);
    if (halfLength > 0) {
        from_ = -halfLength;
        to_ = halfLength;
    } else {
        const eng::Object* end = object().findChild("End");
        from_ = -2;
        to_ = (end ? end->transform().localPosition.z : 0) + extraLength;
    }
}

void ColliderWindow::setColliders(bool on) {
    on_ = on;
    for (eng::Collider* c : object().getComponentsInChildren<eng::Collider>(true)) c->setEnabled(on);
}

void ColliderWindow::onUpdate() {
    if (always_) return;
    const float dogZ = PlayerController::thisPosition.z;
    const float z = transform().localPosition.z;
    // Tests two spans for overlap. With the defaults and the dog at 100, the window is 85 to 145,
    // so a piece spanning 140 to 160 counts as near.
    const bool near = z + to_ > dogZ - behind && z + from_ < dogZ + ahead;
    if (near != on_) setColliders(near);
}

} // namespace game
