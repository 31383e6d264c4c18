/*
 * Keeps which strings are held and which were pressed this frame, and shows a press on the
 * button's light and paddle. Input sources report through OnStringChange; onUpdate clears the
 * just-pressed flags first, so one raised afterwards in a frame lasts until the next update.
 */
#include "game/minigames/guitar/ControlInput.hpp"

#include <algorithm>
#include <string>

#include "engine/core/World.hpp"
#include "game/minigames/guitar/StringButton.hpp"

namespace game {

void ControlInput::onStart() {
    ButtonsPressed.fill(false);
    ButtonsJustPressed.fill(false);
    for (int i = 0; i < NumStrings; ++i)
        StringButtons[static_cast<std::size_t>(i)] = world().find("StringButton" + std::to_string(i + 1));
}

void ControlInput::onUpdate() { ButtonsJustPressed.fill(false); }

int ControlInput::GetNumButtonsPressed() const {
    return static_cast<int>(std::count(ButtonsPressed.begin(), ButtonsPressed.end(), true));
}

StringButton* ControlInput::GetStringButton(int i) const {
    if (!valid(i)) return nullptr;
    eng::Object* button = StringButtons[static_cast<std::size_t>(i)].get();
    return button ? button->getComponent<StringButton>() : nullptr;
}

void ControlInput::OnStringChange(int stringIndex, bool pressed) {
    if (!valid(stringIndex)) return;
    const std::size_t i = static_cast<std::size_t>(stringIndex);
    // Repeated reports are dropped, so holding a string raises its just-pressed flag once.
    if (ButtonsPressed[i] == pressed) return;
    // The count does not yet include this string: with two held, a third press stops here and
    // leaves the state unchanged.
    if (pressed && GetNumButtonsPressed() >= 2) return;
    ButtonsPressed[i] = pressed;
    if (pressed) ButtonsJustPressed[i] = true;
    eng::Object* button = StringButtons[i].get();
    if (!button) return;
    if (eng::Object* light = button->findChild("Light")) light->setActive(pressed);
    if (eng::Object* paddle = button->findChild("Paddle")) {
        eng::Vec3 p = paddle->transform().position();
        p.y = pressed ? kPaddleUp : kPaddleDown;
        paddle->transform().setPosition(p);
    }
}

} // namespace game
