#pragma once
#include <array>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/input/Input.hpp"
#include "game/minigames/guitar/ControlInput.hpp"

namespace game {

// The strings from the keyboard: a key going down presses, going up releases, and a key still
// held presses again once a string frees up.
class KeyboardControl : public eng::Clonable<KeyboardControl> {
public:
    std::array<eng::Key, ControlInput::NumStrings> StringKeys{};
    eng::Ref<ControlInput> Input;

    int orderKey() const override { return -10; }
    void onStart() override;
    void onUpdate() override;
};

} // namespace game
