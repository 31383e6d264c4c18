#pragma once
#include "engine/core/Component.hpp"

namespace game {

// The living room's modes.
enum class GameModel { MapModel = 0, SelectPlayerModel = 1, PlayerMoveModel = 2, PLayerWashRoom = 3, PlayerVoiceState = 4 };

// The living room's mode controller. Until it is built it holds only the mode, which is static
// so it survives leaving the room: the main menu sets it to the map, so entering from the menu
// starts in the overview.
class GameIndoorControl : public eng::Clonable<GameIndoorControl> {
public:
    static eng::Ref<GameIndoorControl> instance;
    static GameModel _currentModel;

    // Selects roster dog `player_tag`. For now it only makes the dog current, acting on its own;
    // the mode, camera and panels come with the mode controller.
    void SetGameMapModelToSlectPlayerModel(int player_tag, bool is_first);
};

} // namespace game
