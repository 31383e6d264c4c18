/*
 * Counts frames and, once more than the interval of unscaled real time has passed, writes the
 * average rate to the label. onStart sets the moment onUpdate measures from, and each finished
 * stretch starts the next.
 */
#include "game/frame/Fps.hpp"

#include <cstdio>

#include "engine/core/World.hpp"

namespace game {

void Fps::onStart() {
    // The first frame counted is this one, so its own time belongs to the first stretch.
    f_LastInterval = world().time().realtime() - world().time().unscaledDelta();
    i_Frames = 0;
    eng::ifLive(fps, [this](eng::UiLabel& l) { l.color = textColor; });
}

void Fps::onUpdate() {
    if (world().input().keyDown(toggleKey)) {
        eng::Object* shown = background ? background.get() : fps ? &fps->object() : nullptr;
        if (shown) shown->setActive(!shown->activeSelf());
    }
    ++i_Frames;
    const double now = world().time().realtime();
    if (now <= f_LastInterval + f_UpdateInterval) return;
    // Divides by the time that really passed: 31 frames in 0.52 s show as 60.
    f_Fps = static_cast<float>(i_Frames / (now - f_LastInterval));
    i_Frames = 0;
    f_LastInterval = now;
    eng::ifLive(fps, [this](eng::UiLabel& l) {
        char text[32];
        std::snprintf(text, sizeof text, "%.0f FPS", static_cast<double>(f_Fps));
        l.text = text;
    });
}

} // namespace game
