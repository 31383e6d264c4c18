/*
 * Integrates a simple fall each frame until the body reaches its floor point.
 */
#include "game/care/ToyMove.hpp"

#include "engine/core/World.hpp"

namespace game {

namespace {
constexpr int kIgnoreRaycastLayer = 2;
} // namespace

void ToyMove::onStart() {
    if (eng::Object* body = character.get())
        for (eng::Object* child : body->children()) child->setLayer(kIgnoreRaycastLayer);
}

void ToyMove::onUpdate() {
    eng::Object* body = character.get();
    if (!body) return;
    const float dt = world().time().delta();
    pathPosition += dt * speed;
    // ySpeed counts downward, so it is subtracted from the height below.
    ySpeed += gravity * dt;
    eng::Transform& t = body->transform();
    const float height = t.position().y - ySpeed * dt;
    if (height < floorPosition.y) {
        ySpeed = 0;
        t.setPosition(floorPosition);
    } else {
        // x and z come from floorPosition every frame, so moving that point moves the body, even
        // in mid-fall.
        t.setPosition({floorPosition.x, height, floorPosition.z});
    }
}

} // namespace game
