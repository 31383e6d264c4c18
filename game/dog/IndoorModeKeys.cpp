/*
 * Maps key presses to the mode controller's requests, choosing by the current mode because the
 * faded requests do not check it themselves.
 */
#include "game/dog/IndoorModeKeys.hpp"

#include "engine/core/World.hpp"
#include "game/dog/GameIndoorControl.hpp"

namespace game {

void IndoorModeKeys::onUpdate() {
    const eng::Input& in = world().input();
    GameIndoorControl* control = GameIndoorControl::instance.get();
    if (!control) return;
    // Read once, so the keys pressed in one frame are all judged by the same mode.
    const GameModel mode = GameIndoorControl::_currentModel;
    if (in.keyDown(eng::Key::N)) control->ChangeDayNight();
    if (mode == GameModel::SelectPlayerModel) {
        if (in.keyDown(eng::Key::Num1)) control->SetGameSelectPlayerModelToPlayerMoveModel();
        if (in.keyDown(eng::Key::Num2)) control->SetGameSelectPlayerModelToWashRoomModel();
        if (in.keyDown(eng::Key::Num3)) control->SetGameSelectPlayerModelToVoiceModel();
    }
    if (!in.keyDown(eng::Key::Backspace)) return;
    switch (mode) {
    case GameModel::SelectPlayerModel: control->SetGameToMapModel(); break;
    // Steering and the washroom share one way back to the picked dog.
    case GameModel::PlayerMoveModel:
    case GameModel::PLayerWashRoom: control->SetGamePlayerMoveModelToSelectPlayerModel(); break;
    case GameModel::PlayerVoiceState: control->SetGameSelectVoiceModelToPlayerModel(); break;
    case GameModel::MapModel: break;
    }
}

} // namespace game
