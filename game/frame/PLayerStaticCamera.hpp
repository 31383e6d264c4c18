#pragma once
#include "engine/core/Component.hpp"

namespace game {

// Glides a fixed camera between viewpoints (scene objects whose position and rotation are the
// pose to take), for the view on the selected dog.
class PLayerStaticCamera : public eng::Clonable<PLayerStaticCamera> {
public:
    eng::Ref<eng::Object> _camera;
    eng::Ref<eng::Object> _cameraToPoint;
    eng::Ref<eng::Object> _cameraLastPoint;

    // Puts the camera at `transposlast` at once and glides it to `transpos` in 1.5 s;
    // `transposlast` is remembered as the point to come back to.
    void SetCameraPositon(eng::Object* transposlast, eng::Object* transpos);
    void SetCameraMove(eng::Object* transpos, float wait_time);
    void SetCameraBackPosition(float wait_time);
};

} // namespace game
