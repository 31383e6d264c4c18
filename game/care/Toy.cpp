/*
 * Plays a toy's sound and hops its body up and back with two chained tweens.
 */
#include "game/care/Toy.hpp"

#include "engine/tween/Tween.hpp"
#include "game/frame/AudioManager.hpp"

namespace game {

namespace {
constexpr float kHopHeight = 0.25f;
constexpr float kHopSeconds = 0.18f;
} // namespace

void Toy::Click() {
    if (_clip) AudioManager::PlaySound(_clip);
    eng::Object* body = _ani.get();
    // A tap during a hop only plays the sound; a new hop would take a mid-air position as its rest
    // point.
    if (!body || eng::tween::isTweening(*body)) return;
    const eng::Vec3 rest = body->transform().localPosition;
    // The body may be destroyed during the rise, so the callback checks this reference first.
    eng::Ref<eng::Object> ref(*body);
    eng::tween::moveLocalTo(*body, rest + eng::Vec3{0, kHopHeight, 0}, kHopSeconds,
                            {.ease = eng::Ease::OutQuad, .onComplete = [ref, rest] {
                                 if (ref) eng::tween::moveLocalTo(*ref, rest, kHopSeconds, {.ease = eng::Ease::InQuad});
                             }});
}

} // namespace game
