#pragma once
#include "engine/core/Component.hpp"

namespace game {

// The third-person camera rig of the living room. It follows its anchor; the follow motor and
// its swing come with the steering and the camera modes.
class ThirdPersonCameraRig : public eng::Clonable<ThirdPersonCameraRig> {
public:
    eng::Ref<eng::Object> anchor;

    void SetAnchor(eng::Object* target) { anchor = target; }
};

} // namespace game
