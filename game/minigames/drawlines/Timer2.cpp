/*
 * Runs a routine that counts seconds into a shared total and shows it on a label. Start resets the
 * total; Stop leaves it readable.
 */
#include "game/minigames/drawlines/Timer2.hpp"

#include <string>

#include "engine/ui/UiLabel.hpp"

namespace game::drawlines {

void Timer2::onCreate() {
    if (!uiText)
        if (auto* own = getComponent<eng::UiLabel>()) uiText = *own;
    Start();
}

void Timer2::Start() {
    if (isRunning) return;
    // Set before the routine starts, because Count loops while this is true.
    isRunning = true;
    timeInSeconds = 0;
    routine_ = startRoutine(Count());
}

void Timer2::Stop() {
    if (!isRunning) return;
    isRunning = false;
    stopRoutine(routine_);
    routine_ = 0;
}

eng::Routine Timer2::Count() {
    while (isRunning) {
        ++timeInSeconds;
        eng::ifLive(uiText, [](eng::UiLabel& label) { label.text = "Time : " + std::to_string(timeInSeconds); });
        co_await eng::seconds(1.0f);
    }
}

} // namespace game::drawlines
