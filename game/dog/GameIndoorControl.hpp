#pragma once
#include "engine/audio/AudioClip.hpp"
#include "engine/core/Component.hpp"

namespace game {

// The living room's modes.
enum class GameModel {
    MapModel = 0,
    SelectPlayerModel = 1,
    PlayerMoveModel = 2,
    PLayerWashRoom = 3,
    PlayerVoiceState = 4
};

// The living room's mode controller: every change of mode switches the camera, the panels and
// who controls the current dog together. Changes between the selected dog and steering, the
// washroom or a talk happen under the full-screen fade, at the moment it covers the screen.
// The mode is static, so it survives leaving the room: the main menu sets it to the map, while
// coming back from a walk finds the same dog selected.
class GameIndoorControl : public eng::Clonable<GameIndoorControl> {
public:
    static constexpr float kMapSettleSeconds = 1.5f;
    static constexpr float kFadeClearSeconds = 2.0f;

    static eng::Ref<GameIndoorControl> instance;
    static GameModel _currentModel;
    eng::Ref<eng::Object> TalkingSet;
    // The bark heard when the camera flies in to a picked dog.
    eng::AudioClipPtr _select_clip;

    void onCreate() override;
    void onStart() override;
    void onDestroy() override;

    void SetGameToMapModel();
    void SetGameMapModelToSlectPlayerModel(int player_tag, bool is_first);
    void SetGameSelectPlayerModelToPlayerMoveModel();
    void SetGamePlayerMoveModelToSelectPlayerModel();
    void SetGameSelectPlayerModelToWashRoomModel();
    void SetGameSelectPlayerModelToVoiceModel();
    void SetGameSelectVoiceModelToPlayerModel();
    void ChangeDayNight();

    // The switches the faded requests schedule, run when the screen is covered.
    void DelayChange();
    void DelayToSelectPlayerModel();
    void DelayToWashRoomModel();
    void DelayToVoiceModel();
    void DelayVoiceModelToPlayerModel();

private:
    // Starts the fade and schedules `method` for when it covers the screen; false (and nothing
    // happens) while a fade runs or there is no overlay.
    bool fadeTo(const char* method);
    void setModel(GameModel model);
    eng::Routine settleOnMap();
    eng::RoutineId mapRoutine_ = 0;
};

} // namespace game
