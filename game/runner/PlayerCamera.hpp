#pragma once
#include "engine/core/Component.hpp"

namespace game {

class PlayerController;

// The runner camera: behind and above the dog, easing after it on each axis; higher and further
// back while the dog flies.
class PlayerCamera : public eng::Clonable<PlayerCamera> {
public:
    enum class Cam { StartingCam = 0, NormalCam = 1, flyModeCam = 2, none = 3 };

    static eng::Ref<PlayerCamera> Static;

    eng::Ref<eng::Object> targetTrans;
    eng::Vec3 offset{0, 3.0f, 0};
    eng::Vec3 flyModeOffset{0, 2.5f, 4.0f};
    float camChangeSpeedX = 0.12f;
    float camChangeSpeedY = 0.08f;
    float flyCamChangeY = 0.05f;
    float camChangeSpeedZ = 0.9f;
    float camPositionX = 0, camPositionY = 0, camPositionZ = 0;
    Cam currentCam = Cam::NormalCam;

    void onCreate() override;
    void onDestroy() override;
    void onFixedUpdate() override;

    eng::Routine CameraReadyGo(PlayerController& pc);
};

} // namespace game
