/*
 * Sends triggers and bools to the dog's animator and remembers the last animation started by name.
 * Without a live animator, requests are dropped.
 */
#include "game/dog/PlayerAniController.hpp"

#include "engine/core/World.hpp"

namespace game {

void PlayerAniController::onStart() {
    if (world().activeSceneName() != "Scene_OutDoor") MStartIdleAnimation();
}

void PlayerAniController::PlayAnimation(const std::string& clipName) {
    if (clipName.empty() || clipName == m_currentAniClip) return;
    eng::ifLive(gameobj_animtor, [&](eng::Animator& a) {
        a.setTrigger(clipName);
        // Recorded only when the trigger was really sent, so a request made before the animator
        // exists can be repeated later.
        m_currentAniClip = clipName;
    });
}

void PlayerAniController::PlayAnimationTrigger(const std::string& trigger) {
    eng::ifLive(gameobj_animtor, [&](eng::Animator& a) { a.setTrigger(trigger); });
}

void PlayerAniController::PlayAnimation(const std::string& boolName, bool value) {
    eng::ifLive(gameobj_animtor, [&](eng::Animator& a) { a.setBool(boolName, value); });
}

// True from normalized time 1 on, not during the first pass.
bool PlayerAniController::IsAnimationPlaying() const {
    const eng::Animator* a = gameobj_animtor.get();
    return !m_currentAniClip.empty() && a && a->normalizedTime() >= 1.0f;
}

void PlayerAniController::PlayRandom(const std::vector<std::string>& names) {
    if (names.empty()) return;
    // Drawing the idle that is already current sends nothing, and it simply plays on.
    PlayAnimation(names[static_cast<std::size_t>(world().random().range(0, static_cast<int>(names.size())))]);
}

} // namespace game
