/*
 * Takes a power-up from its fall to its removal. While enabled it listens to its body's contacts;
 * the first one with the paddle runs the subclass's OnPickup and hides the object, which sinks on
 * unseen until onUpdate destroys it.
 */
#include "game/minigames/breaker/PowerUpBase.hpp"

#include "engine/audio/AudioSource.hpp"
#include "engine/core/World.hpp"
#include "engine/physics2d/Collider2D.hpp"
#include "engine/render/Renderer.hpp"
#include "game/minigames/breaker/Paddle.hpp"

namespace game::breaker {

void PowerUpBase::onEnable() {
    if (auto* body = getComponent<eng::Body2D>())
        token_ = body->contactBegan.add([this](const eng::Contact2D& c) { Touched(c); });
}

void PowerUpBase::onDisable() {
    if (auto* body = getComponent<eng::Body2D>()) body->contactBegan.remove(token_);
    token_ = 0;
}

void PowerUpBase::onUpdate() {
    // Set anew each frame to keep the fall steady.
    if (auto* body = getComponent<eng::Body2D>()) body->setVelocity({0, -DropSpeed});
    if (transform().position().y < removeBelow && !EffectRunning()) world().destroy(object());
}

void PowerUpBase::Touched(const eng::Contact2D& contact) {
    // The paddle is known by its object name, so that must match kName.
    if (pickedUp_ || !contact.other || contact.other->object().name() != Paddle::kName) return;
    // Set before the effect so a further contact cannot repeat it.
    pickedUp_ = true;
    OnPickup();
    for (auto* shape : object().getComponents<eng::Collider2D>()) shape->setEnabled(false);
    for (auto* look : object().getComponentsInChildren<eng::Renderer>()) look->setEnabled(false);
    if (auto* source = getComponent<eng::AudioSource>(); source && Sound) {
        source->pitch = world().time().timeScale();
        source->playOneShot(Sound);
    }
}

} // namespace game::breaker
