#pragma once
#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Ref.hpp"
#include "engine/input/Input.hpp"
#include "engine/ui/UiLabel.hpp"

namespace game {

// The frame-rate label: frames counted over half-second stretches of real time, shown as
// frames per second. A key shows and hides it (F3; hidden at first).
class Fps : public eng::Clonable<Fps> {
public:
    eng::Color textColor{1, 1, 1, 1};
    eng::Ref<eng::UiLabel> fps;
    eng::Ref<eng::Object> background; // shown and hidden with the label, when there is one
    float f_UpdateInterval = 0.5f;
    double f_LastInterval = 0;
    int i_Frames = 0;
    float f_Fps = 0;
    eng::Key toggleKey = eng::Key::F3;

    void onStart() override;
    void onUpdate() override;
};

} // namespace game
