/*
 * Reads each string's key from its button once at start, then turns key edges and held keys into
 * OnStringChange calls on the shared ControlInput. Key changes made on a button after onStart are
 * not picked up.
 */
#include "game/minigames/guitar/KeyboardControl.hpp"

#include "engine/core/World.hpp"
#include "game/minigames/guitar/StringButton.hpp"

namespace game {

void KeyboardControl::onStart() {
    eng::ifLive(Input, [this](ControlInput& input) {
        for (int i = 0; i < ControlInput::NumStrings; ++i)
            if (StringButton* b = input.GetStringButton(i)) StringKeys[static_cast<std::size_t>(i)] = b->Key;
    });
}

void KeyboardControl::onUpdate() {
    ControlInput* input = Input.get();
    if (!input) return;
    const eng::Input& keys = world().input();
    for (int i = 0; i < ControlInput::NumStrings; ++i) {
        const eng::Key k = StringKeys[static_cast<std::size_t>(i)];
        // A button left on its default key has no keyboard binding, so its string is skipped.
        if (k == eng::Key::Unknown) continue;
        if (keys.keyDown(k)) input->OnStringChange(i, true);
        if (keys.keyUp(k)) input->OnStringChange(i, false);
        if (keys.key(k) && !input->IsButtonPressed(i)) input->OnStringChange(i, true);
    }
}

} // namespace game
