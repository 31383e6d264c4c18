/*
 * Hides the listed objects on enable, then shows random picks from them in onStart.
 */
#include "game/runner/RandomObjectEnabler.hpp"

#include "engine/core/World.hpp"

namespace game {

void RandomObjectEnabler::onEnable() {
    for (const auto& o : objects) eng::ifLive(o, [](eng::Object& obj) { obj.setActive(false); });
}

void RandomObjectEnabler::onStart() {
    if (objects.empty()) return;
    // The picks are independent, so one object can come up twice and fewer than NumOfEnableObjs
    // may end up visible.
    for (int i = 0; i < NumOfEnableObjs; ++i) {
        const auto& o = objects[static_cast<std::size_t>(world().random().range(0, static_cast<int>(objects.size())))];
        eng::ifLive(o, [](eng::Object& obj) { obj.setActive(true); });
    }
}

} // namespace game
