#pragma once
#include "engine/core/Component.hpp"

namespace eng {
class UiLabel;
}

namespace game {

// A label that shows the best distance run, whenever it comes on screen.
class BeatDistance : public eng::Clonable<BeatDistance> {
public:
    eng::Ref<eng::UiLabel> label;

    void onEnable() override;
};

} // namespace game
