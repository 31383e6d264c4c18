#pragma once
#include "game/dog/PLayerBase.hpp"
#include "game/dog/PlayerAniController.hpp"
#include "game/dog/PlayerInfo.hpp"
#include "game/frame/ThirdPersonCameraRig.hpp"

namespace game {

// A dog the player moves: two states, idling and moving, each checked every frame, and the
// third-person camera rig that follows it.
class PLayerMoveBase : public eng::Clonable<PLayerMoveBase, PLayerBase> {
public:
    enum class PlayerState { Idle = 0, Move = 1 };

    PlayerState _current_state = PlayerState::Idle;
    // The rig found in the scene when left unset.
    eng::Ref<ThirdPersonCameraRig> _camera;

    void onCreate() override;
    void onEnable() override;
    void onStart() override;
    void onDisable() override;

    void CheckPlayerState() override;
    virtual void ChangeToIdle() {}
    virtual void CheckIdle() {}
    virtual void CheckIdleEnd() {}
    virtual void ChangeToMove() {}
    virtual void CheckMove() {}
    virtual void CheckMoveEnd() {}
};

// The steering rules both of the player's dogs follow, in the room and in town.
namespace steering {
inline constexpr float kForwardAtLeast = 0.1f; // pushes this far forward speed up
inline constexpr float kBackAtMost = -0.3f;    // pulls this far back reverse, and stop the turning
inline constexpr float kSwingGain = 100;       // camera swing speed gained per second of turning
inline constexpr float kSwingMax = 100;
inline constexpr float kSwingBack = 50; // degrees per second when not turning
// Frame times summed in floats fall a hair short of a whole second (60 x 1/60 < 1), which
// would stretch every timer by a frame.
inline bool reached(float elapsed, float limit) { return elapsed >= limit - 1e-4f; }
} // namespace steering

} // namespace game
