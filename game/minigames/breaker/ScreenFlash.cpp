/*
 * Blinks the camera's background through a routine whose id doubles as the running flag. onStart
 * stores the colour that each blink returns to, so it has to run before Flash.
 */
#include "game/minigames/breaker/ScreenFlash.hpp"

#include "engine/core/Object.hpp"
#include "engine/render/Camera.hpp"

namespace game::breaker {

void ScreenFlash::onStart() {
    if (const auto* camera = getComponent<eng::Camera>()) background_ = camera->backgroundColor;
}

void ScreenFlash::Flash() {
    // A flash cut short may have left FlashColor showing, so the background is restored first.
    if (routine_) {
        stopRoutine(routine_);
        SetBackground(background_);
    }
    routine_ = startRoutine(Flashing());
}

void ScreenFlash::SetBackground(eng::Color c) {
    if (auto* camera = getComponent<eng::Camera>()) camera->backgroundColor = c;
}

eng::Routine ScreenFlash::Flashing() {
    // Real seconds: a flash as the game pauses (time scale 0) still ends.
    for (int i = 0; i < 2; ++i) {
        SetBackground(FlashColor);
        co_await eng::realSeconds(FlashDuration);
        SetBackground(background_);
        co_await eng::realSeconds(FlashDuration);
    }
    routine_ = 0;
}

} // namespace game::breaker
