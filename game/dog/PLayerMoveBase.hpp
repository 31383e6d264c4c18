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

} // namespace game
