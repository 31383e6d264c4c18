/*
 * Cleans a spot through a timed routine: the effect and sound start at once, and after the wait
 * the spot hides and reports to the DirtyManager on its parent.
 */
#include "game/care/DirtyReaction.hpp"

#include "game/care/DirtyManager.hpp"
#include "game/frame/AudioManager.hpp"

namespace game {

void DirtyReaction::PlayerClick() { WaitToVisible(); }

void DirtyReaction::WaitToVisible() {
    // `cleaning_` stays set for the whole wait, so one cleaning is reported once.
    if (cleaning_ || !object().activeInHierarchy()) return;
    cleaning_ = true;
    startRoutine(cleanSpot());
}

eng::Routine DirtyReaction::cleanSpot() {
    eng::ifLive(_dirtyeffect, [](eng::ParticleEmitter& sparkle) {
        sparkle.object().setActive(true);
        sparkle.play();
    });
    if (_dirty_clip) AudioManager::PlaySound(_dirty_clip);
    co_await eng::seconds(kCleanSeconds);
    // Must come before the report, because the manager looks for spots still active to tell
    // whether this was the last one.
    object().setActive(false);
    cleaning_ = false;
    if (eng::Object* parent = object().parent())
        if (auto* dirt = parent->getComponent<DirtyManager>()) dirt->ChangeDityManager();
}

} // namespace game
