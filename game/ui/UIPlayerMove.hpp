#pragma once
#include "engine/core/Component.hpp"

namespace eng {
class UiButton;
}

namespace game {

// The steering panel: the walk/run switch and the way back to the dog panel. Steering starts
// at a walk.
class UIPlayerMove : public eng::Clonable<UIPlayerMove> {
public:
    static constexpr float kSwitchWidth = 80;

    eng::Ref<eng::UiButton> _changebutton;
    bool is_run = false;

    void ButtonRunChange();
    // The switch itself: a click, then the change.
    void ButtonRunChangeClick();
    void ButtonBack();

    void onCreate() override;
};

} // namespace game
