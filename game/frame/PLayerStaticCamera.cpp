/*
 * Moves a camera object between viewpoints with position and rotation tweens that run together.
 * SetCameraPositon sets the start and return point, then glides through SetCameraMove, which
 * SetCameraBackPosition reuses for the way back.
 */
#include "game/frame/PLayerStaticCamera.hpp"

#include "engine/tween/Tween.hpp"

namespace game {

namespace {
constexpr float kGlideSeconds = 1.5f;
}

void PLayerStaticCamera::SetCameraMove(eng::Object* transpos, float wait_time) {
    if (!transpos) return;
    _cameraToPoint = transpos;
    eng::ifLive(_camera, [&](eng::Object& camera) {
        eng::tween::moveTo(camera, transpos->transform().position(), wait_time);
        eng::tween::rotateTo(camera, transpos->transform().eulerAngles(), wait_time);
    });
}

void PLayerStaticCamera::SetCameraPositon(eng::Object* transposlast, eng::Object* transpos) {
    // Stored even when null; the camera then glides from where it stands, and
    // SetCameraBackPosition does nothing.
    _cameraLastPoint = transposlast;
    eng::Object* camera = _camera.get();
    if (!camera) return;
    // Placed before the glide starts, so the glide starts from here.
    if (transposlast) {
        camera->transform().setPosition(transposlast->transform().position());
        camera->transform().setRotation(transposlast->transform().rotation());
    }
    SetCameraMove(transpos, kGlideSeconds);
}

void PLayerStaticCamera::SetCameraBackPosition(float wait_time) { SetCameraMove(_cameraLastPoint.get(), wait_time); }

} // namespace game
