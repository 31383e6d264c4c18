/*
 * Pushes a toy out of the reach of nearby dogs each frame. The pushes of all active visible dogs
 * are summed, the result is clamped to the floor, and the same push then drives the roll. A
 * ToyMove on the same object is told the new place.
 */
#include "game/care/ToyNudge.hpp"

#include <algorithm>
#include <cmath>

#include "game/care/ToyMove.hpp"
#include "game/dog/PlayerIndoorManager.hpp"

namespace game {

void ToyNudge::onUpdate() {
    PlayerIndoorManager* roster = PlayerIndoorManager::instance.get();
    if (!roster) return;
    eng::Transform& toy = transform();
    eng::Vec3 at = toy.position();
    eng::Vec3 moved{0};
    for (const eng::Ref<PLayerBase>& ref : roster->GetAllVisiblePlayer()) {
        const PLayerBase* dog = ref.get();
        if (!dog || !dog->object().activeInHierarchy()) continue;
        const eng::Vec3 from = dog->transform().position();
        eng::Vec2 away{at.x - from.x, at.z - from.z};
        const float distance = glm::length(away);
        if (distance >= reach) continue;
        // Straight on top of the toy: push it the way the dog faces.
        if (distance < 1e-4f) {
            const eng::Vec3 f = dog->transform().forward();
            away = {f.x, f.z};
        }
        // The push is just the overlap: a dog 0.3 away with reach 0.42 moves the toy by 0.12.
        away = glm::normalize(away) * (reach - distance);
        moved += eng::Vec3{away.x, 0, away.y};
    }
    // No push, or pushes that cancel out, must stop here: normalizing a zero vector below would
    // give NaN.
    if (moved == eng::Vec3{0}) return;
    at.x = std::clamp(at.x + moved.x, floorMin.x, floorMax.x);
    at.z = std::clamp(at.z + moved.z, floorMin.y, floorMax.y);
    toy.setPosition(at);
    // Without this, ToyMove would put its body back at the old x and z on its next update.
    if (auto* drop = object().getComponent<ToyMove>()) drop->floorPosition = {at.x, drop->floorPosition.y, at.z};
    if (rollRadius > 0) {
        // Rolling without slipping: turn about the axis across the push by distance / radius.
        const eng::Vec3 axis = glm::normalize(glm::cross(eng::Vec3{0, 1, 0}, moved));
        // In radians: a push of 0.12 on a radius of 0.12 turns the toy by 1.
        const float angle = glm::length(moved) / rollRadius;
        toy.setRotation(glm::angleAxis(angle, axis) * toy.rotation());
    }
}

} // namespace game
