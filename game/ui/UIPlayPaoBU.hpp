#pragma once
#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"

namespace game {

// The treadmill panel: while the dog runs on the belt the steering controls are put away, and
// the dog goes back where it stood when the panel closes.
class UIPlayPaoBU : public eng::Clonable<UIPlayPaoBU> {
public:
    struct Pose {
        eng::Vec3 position{0};
        eng::Quat rotation{1, 0, 0, 0};
    };

    eng::Ref<eng::Object> _ControlPad;
    eng::Ref<eng::Object> _UiPlayerMove;
    Pose _last_position;

    // `position`: the belt's place for the dog, with its heading.
    void Show(eng::Object& position);
    void Hide();
    void Back();
};

} // namespace game
