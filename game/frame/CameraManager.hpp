#pragma once
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"

namespace game {

// The living room's four cameras, one per indoor mode: the map over the whole house, the one
// behind the steered dog, the fixed view on the selected dog and the washroom's. Exactly one of
// them shows at a time; going from the map to a dog and back flies instead of cutting, and the
// map camera's place is remembered for the rest of the run.
class CameraManager : public eng::Clonable<CameraManager> {
public:
    static constexpr float kFlySeconds = 1.5f;

    static eng::Ref<CameraManager> instance;
    eng::Ref<eng::Object> _mapmovecamera;
    eng::Ref<eng::Object> _playermovecamera;
    eng::Ref<eng::Object> _playerstaticcamera; // carries the fixed camera's glide
    eng::Ref<eng::Object> _playewashroomcamera;
    std::vector<eng::Ref<eng::Object>> _cameramoveposition; // one viewpoint per roster index
    // Where the map camera was when the player last left it for a dog; zero means nothing yet.
    static eng::Vec3 _mapcameraposition;

    void onCreate() override;
    void onDestroy() override;

    void SetMapMoveCameraVisible();
    void SetPlayerStaticCameraVisible(int player_tag);
    void SetPlayerStaticCameraVisible();
    void SetPlayerMoveCameraVisible();
    void SetPlayerWashRoomCameraVisible();

private:
    void CameraVisible(eng::Object* _obj);
    eng::Routine showMapAfterFlyBack();
    // The map camera's field of view follows the window's shape; the dog camera's is its own.
    // During a flight the dog camera's moves from one to the other, so the picture never jumps.
    void blendFieldOfView(float to);
    eng::Routine fieldOfViewBlend(float from, float to);

    eng::RoutineId flyBack_ = 0;
    eng::RoutineId fieldOfViewBlend_ = 0;
    float dogFieldOfView_ = 0;
};

} // namespace game
