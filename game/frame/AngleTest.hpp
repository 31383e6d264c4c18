#pragma once
#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Ref.hpp"
#include "engine/ui/UiLabel.hpp"

namespace game {

// A development readout: the angle, in degrees, of atan2 of the two objects' x positions.
class AngleTest : public eng::Clonable<AngleTest> {
public:
    eng::Ref<eng::UiLabel> angleTxt;
    eng::Vec2 MouseStartPos{0, 0};
    eng::Ref<eng::Object> start;
    eng::Ref<eng::Object> end;

    void onUpdate() override;
};

} // namespace game
