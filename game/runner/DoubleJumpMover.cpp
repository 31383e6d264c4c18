/*
 * Answers a touch by the player or its coin trigger by raising the double-jump flag on
 * PlayerController and the jump flag on InputController.
 */
#include "game/runner/DoubleJumpMover.hpp"

#include "engine/physics/Collider.hpp"
#include "game/runner/InputController.hpp"
#include "game/runner/PlayerController.hpp"
#include "game/runner/RunnerSoundController.hpp"

namespace game {

void DoubleJumpMover::onTriggerEnter(eng::Collider& other) {
    const eng::Object& o = other.object();
    if (!o.compareTag("Player") && !o.compareTag("coinTrigger")) return;
    eng::ifLive(DoubleJumpTriggerAnim, [](eng::Animator& a) { a.setTrigger("DoubleJumpTrigger"); });
    PlayerController::doubleJump = true;
    eng::ifLive(InputController::Static, [](InputController& i) { i.isJump = true; });
    runnerSound("jumpTrigger");
    // Switched off after the first hit, so the other tag cannot set it off again.
    if (auto* own = getComponent<eng::Collider>()) own->setEnabled(false);
}

} // namespace game
