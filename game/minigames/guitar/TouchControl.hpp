#pragma once
#include <array>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "game/minigames/guitar/ControlInput.hpp"

namespace eng {
class Camera;
}

namespace game {

// The strings from touches: a string is held while a finger rests or moves on its button (from
// the finger's second frame on). Only this source lets strings go, so it runs only while a
// finger is down or was down last frame; the keyboard stays in charge otherwise.
class TouchControl : public eng::Clonable<TouchControl> {
public:
    eng::Ref<ControlInput> Input;
    eng::Ref<eng::Camera> camera;
    std::array<bool, ControlInput::NumStrings> StringChanges{};

    int orderKey() const override { return -10; }
    void onUpdate() override;

private:
    bool touchedLastFrame_ = false;
};

} // namespace game
