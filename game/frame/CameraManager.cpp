/*
 * Switches between four cameras and smooths the change between the map and dog views. Every switch
 * ends in CameraVisible, which activates one camera and moves the main tag to it. Going to a dog
 * switches at once and lets the dog camera glide from the map's place; going back flies the dog
 * camera first and switches when the flight time is over. The field of view blends alongside both
 * moves.
 */
#include "game/frame/CameraManager.hpp"

#include <algorithm>

#include "engine/core/World.hpp"
#include "engine/render/Camera.hpp"
#include "engine/tween/Ease.hpp"
#include "game/frame/PLayerStaticCamera.hpp"

namespace game {

eng::Ref<CameraManager> CameraManager::instance;
eng::Vec3 CameraManager::_mapcameraposition{0, 0, 0};

namespace {
// Taps cast their rays through the camera tagged so: always the one on screen.
constexpr const char* kMainCameraTag = "MainCamera";

eng::Camera* cameraOn(const eng::Ref<eng::Object>& o) { return o ? o->getComponent<eng::Camera>() : nullptr; }
} // namespace

void CameraManager::onCreate() {
    instance = this;
    // Remembered before any blend changes it, as the value to return to on each approach.
    if (const eng::Camera* dog = cameraOn(_playerstaticcamera)) dogFieldOfView_ = dog->fieldOfView;
    // The position is static and so outlives this manager; the zero vector means none has been
    // stored yet.
    if (_mapcameraposition != eng::Vec3{0, 0, 0})
        eng::ifLive(_mapmovecamera, [](eng::Object& map) { map.transform().setPosition(_mapcameraposition); });
}

void CameraManager::onDestroy() {
    if (instance.get() == this) instance = nullptr;
}

// A null object, or one that is not among the four, hides them all. The tag is cleared only where
// it is the main one, so other tags survive.
void CameraManager::CameraVisible(eng::Object* _obj) {
    // A switch asked for now overrides a map switch still waiting for its camera to fly back.
    if (flyBack_) {
        stopRoutine(flyBack_);
        flyBack_ = 0;
    }
    for (const eng::Ref<eng::Object>* camera :
         {&_mapmovecamera, &_playermovecamera, &_playerstaticcamera, &_playewashroomcamera}) {
        eng::ifLive(*camera, [_obj](eng::Object& o) {
            const bool shown = &o == _obj;
            o.setActive(shown);
            if (shown)
                o.setTag(kMainCameraTag);
            else if (o.compareTag(kMainCameraTag))
                o.setTag({});
        });
    }
}

void CameraManager::SetPlayerStaticCameraVisible(int player_tag) {
    CameraVisible(_playerstaticcamera.get());
    eng::Object* fixed = _playerstaticcamera.get();
    PLayerStaticCamera* glide = fixed ? fixed->getComponent<PLayerStaticCamera>() : nullptr;
    if (!glide) return;
    // A tag outside the list gives a null target, which is passed on to the glide.
    eng::Object* target = player_tag >= 0 && player_tag < static_cast<int>(_cameramoveposition.size())
                              ? _cameramoveposition[static_cast<std::size_t>(player_tag)].get()
                              : nullptr;
    eng::Object* map = _mapmovecamera.get();
    if (map) _mapcameraposition = map->transform().position();
    glide->SetCameraPositon(map, target);
    if (eng::Camera* dog = cameraOn(_playerstaticcamera); dog && cameraOn(_mapmovecamera)) {
        // Starts from the map's view so the switch does not jump: with 60 on the map and 40 for
        // the dog, it begins at 60 and narrows to 40.
        dog->fieldOfView = cameraOn(_mapmovecamera)->fieldOfView;
        blendFieldOfView(dogFieldOfView_);
    }
}

void CameraManager::SetPlayerStaticCameraVisible() { CameraVisible(_playerstaticcamera.get()); }

void CameraManager::SetPlayerMoveCameraVisible() { CameraVisible(_playermovecamera.get()); }

void CameraManager::SetPlayerWashRoomCameraVisible() { CameraVisible(_playewashroomcamera.get()); }

void CameraManager::SetMapMoveCameraVisible() {
    if (eng::Object* fixed = _playerstaticcamera.get())
        if (auto* glide = fixed->getComponent<PLayerStaticCamera>()) {
            glide->SetCameraBackPosition(kFlySeconds);
            if (const eng::Camera* map = cameraOn(_mapmovecamera)) blendFieldOfView(map->fieldOfView);
        }
    // A repeated request restarts the wait, so only one delayed switch is pending.
    if (flyBack_) stopRoutine(flyBack_);
    flyBack_ = startRoutine(showMapAfterFlyBack());
}

void CameraManager::blendFieldOfView(float to) {
    const eng::Camera* dog = cameraOn(_playerstaticcamera);
    if (!dog) return;
    // Two blends would write the same field. The new one starts from the current value, so an
    // interrupted blend continues without a jump.
    if (fieldOfViewBlend_) stopRoutine(fieldOfViewBlend_);
    fieldOfViewBlend_ = startRoutine(fieldOfViewBlend(dog->fieldOfView, to));
}

eng::Routine CameraManager::fieldOfViewBlend(float from, float to) {
    // The same ease as the glide's position tween.
    for (float t = 0; t < kFlySeconds;) {
        co_await eng::nextFrame();
        t += world().time().delta();
        if (eng::Camera* dog = cameraOn(_playerstaticcamera))
            dog->fieldOfView = from + (to - from) * eng::applyEase(eng::Ease::OutQuad, std::min(t / kFlySeconds, 1.0f));
    }
    fieldOfViewBlend_ = 0;
}

eng::Routine CameraManager::showMapAfterFlyBack() {
    co_await eng::seconds(kFlySeconds);
    // Cleared before CameraVisible, which would otherwise stop the routine that is calling it.
    flyBack_ = 0; // this routine is ending: nothing to stop any more
    CameraVisible(_mapmovecamera.get());
}

} // namespace game
