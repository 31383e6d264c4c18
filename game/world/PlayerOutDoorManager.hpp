#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.hpp"

namespace game {

class PLayerBase;
class ThirdPersonCameraRig;

// Picks which dog goes for the walk (the one selected indoors when it is owned, else the first
// owned dog), shows only that one, points the follow camera at it and relays the buttons to it.
class PlayerOutDoorManager : public eng::Clonable<PlayerOutDoorManager> {
public:
    static eng::Ref<PlayerOutDoorManager> instance;

    std::vector<eng::Ref<PLayerBase>> _player_move;
    std::vector<eng::Ref<PLayerBase>> _player_move_snap;
    eng::Ref<PLayerBase> _current_player;
    eng::Ref<ThirdPersonCameraRig> _camera;

    void onCreate() override;
    void onDestroy() override;

    void InitPlayerVisible();
    void SetCurrentPlayerRunOrWalk(bool run);
    void SetCurrentPlayerJump();
    void SetCurrentPlayerHit();
    PLayerBase* GetCurrentPlayer() const { return _current_player.get(); }

    // The walk's choice among owned dogs for the indoor selection `currentName`: the first
    // whose name occurs within it, else the first; null when there is none.
    static PLayerBase* ChooseDog(const std::vector<eng::Ref<PLayerBase>>& owned, const std::string& currentName);
};

} // namespace game
