#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.hpp"
#include "game/care/DirtyManager.hpp"
#include "game/dog/PLayerBase.hpp"
#include "game/dog/PlayerAniController.hpp"
#include "game/frame/ThirdPersonCameraRig.hpp"

namespace game {

class BaseReaction;

// The living room's dogs: shows the owned ones on their slots, keeps the current dog and who
// controls it (its own behaviour, the player's steering, or nobody while frozen), hands it
// room spots, refills every dog at night and pays the small care reward.
class PlayerIndoorManager : public eng::Clonable<PlayerIndoorManager> {
public:
    static constexpr float kSlotYaw = 90.0f; // dogs stand side-on to the camera
    static eng::Ref<PlayerIndoorManager> instance;
    // The current dog's PlayerName, read by later scenes; empty when there is none.
    static std::string CurrentPlayerName;
    // Roster index of the current dog; kept across scene changes within a run.
    static int current_list_tag;

    std::vector<eng::Ref<eng::Object>> _playerposition;
    std::vector<eng::Ref<PLayerBase>> _player_move;
    std::vector<eng::Ref<eng::Object>> _player_reaction;
    std::vector<eng::Ref<eng::Object>> _player_wash;
    std::vector<eng::Ref<PLayerBase>> _player_move_snap;
    eng::Ref<PLayerBase> _current_player;
    int _current_index = 0;
    eng::Ref<ThirdPersonCameraRig> _camera;
    eng::Ref<PlayerAniController> _animation_control;
    std::vector<eng::Ref<DirtyManager>> _all_dirtymanager;
    eng::Ref<eng::Object> rewardeffect;

    // Starts before the indoor mode controller, which needs the roster built.
    int orderKey() const override { return -10; }
    void onCreate() override;
    void onStart() override;
    void onDestroy() override;

    void InitPlayerVisible();
    void SetCurrentPLayer(int player_tag, bool is_move_model);
    void SetCurrentPlayerScriptsEnable(bool is_move_model, bool is_resetpos);
    void SetCurrentPlayerWashRoomPosition();
    void SetCurrentPlayerToVoiceState();
    void SetPLayerReaction(BaseReaction* reaction, bool is_run);

    int GetPlayerLength() const { return static_cast<int>(_player_move_snap.size()); }
    PLayerBase* GetCurrentPlayer() const { return _current_player.get(); }
    PLayerBase* GetCurrentPlayer(int tag) const;
    eng::Object* GetWashPlayer() const;
    const std::vector<eng::Ref<PLayerBase>>& GetAllVisiblePlayer() const { return _player_move_snap; }

    void ChangeAllPlayerData();
    void SetCurrentPlayerRunOrWalk(bool is_run);
    void ShowReward();

private:
    eng::Routine settleRoster();
    eng::Routine resetToSlot(eng::Ref<PLayerBase> dog, bool is_move_model);
    eng::Routine showWashModel();
    void applyControl(PLayerBase& dog, bool is_move_model);
    void giveBackOwnBehaviour(PLayerBase& dog);

    eng::RoutineId settleRoutine_ = 0;
};

} // namespace game
