/*
 * Carries out the changes of mode. Going to the map and picking a dog act at once; the other five
 * requests pass through fadeTo, which starts the overlay and has the matching Delay method called
 * by name after the overlay's FadeInTime. Each switch moves the mode, camera, panel and roster
 * together, skipping partners that are not live. The return to the map changes the mode late, in
 * settleOnMap; the other switches use setModel, which also cancels a map return still waiting.
 */
#include "game/dog/GameIndoorControl.hpp"

#include "engine/core/StaticReset.hpp"

#include "engine/core/World.hpp"
#include "game/dog/FadeIn.hpp"
#include "game/dog/PLayerBase.hpp"
#include "game/dog/PlayerAniController.hpp"
#include "game/dog/PlayerIndoorManager.hpp"
#include "game/dog/PlayerInfo.hpp"
#include "game/frame/AudioManager.hpp"
#include "game/frame/CameraManager.hpp"
#include "game/frame/GameSaveManager.hpp"
#include "game/frame/ScreenRequests.hpp"
#include "game/frame/Singleton.hpp"

namespace game {

eng::Ref<GameIndoorControl> GameIndoorControl::instance;
GameModel GameIndoorControl::_currentModel = GameModel::MapModel;
// The mode is static and outlives each controller, so this hook gives it back its starting value.
static const eng::StaticReset resetCurrentModel{[] { GameIndoorControl::_currentModel = GameModel::MapModel; }};

namespace {
PlayerIndoorManager* roster() { return PlayerIndoorManager::instance.get(); }
} // namespace

void GameIndoorControl::onCreate() {
    instance = this;
    // Methods are invoked by name, so each string must match the one passed to fadeTo; the
    // compiler cannot catch a mismatch.
    bind("DelayChange", &GameIndoorControl::DelayChange);
    bind("DelayToSelectPlayerModel", &GameIndoorControl::DelayToSelectPlayerModel);
    bind("DelayToWashRoomModel", &GameIndoorControl::DelayToWashRoomModel);
    bind("DelayToVoiceModel", &GameIndoorControl::DelayToVoiceModel);
    bind("DelayVoiceModelToPlayerModel", &GameIndoorControl::DelayVoiceModelToPlayerModel);
}

void GameIndoorControl::onDestroy() {
    if (instance == this) instance = nullptr;
}

// The roster starts first (its order key is lower), so the dogs are on their slots by now.
void GameIndoorControl::onStart() {
    if (_currentModel == GameModel::MapModel)
        SetGameToMapModel();
    else if (_currentModel == GameModel::SelectPlayerModel)
        SetGameMapModelToSlectPlayerModel(PlayerIndoorManager::current_list_tag, true);
}

// Any other change made meanwhile wins over a map still settling.
void GameIndoorControl::setModel(GameModel model) {
    // Without the stop, settleOnMap would wake later and overwrite the new mode with MapModel.
    stopRoutine(mapRoutine_);
    mapRoutine_ = 0;
    _currentModel = model;
}

void GameIndoorControl::SetGameToMapModel() {
    // The door is signalled only when a dog was picked, and its tag is read before the roster is
    // told -1 for no dog.
    if (_currentModel == GameModel::SelectPlayerModel)
        ScreenRequests::KennelDoor.raise(PlayerIndoorManager::current_list_tag, false);
    // A repeated request starts the wait afresh, so one settle at most is pending.
    stopRoutine(mapRoutine_);
    mapRoutine_ = startRoutine(settleOnMap());
    eng::ifLive(CameraManager::instance, [](CameraManager& c) { c.SetMapMoveCameraVisible(); });
    ScreenRequests::ShowIndoorPanel.raise(ScreenRequests::IndoorPanel::Main, 0);
    eng::ifLive(PlayerIndoorManager::instance, [](PlayerIndoorManager& r) { r.SetCurrentPLayer(-1, false); });
}

// Until the camera is back over the room the old mode stays, so taps on dogs are ignored.
eng::Routine GameIndoorControl::settleOnMap() {
    co_await eng::seconds(kMapSettleSeconds);
    // The mode is set directly because setModel would stop the very routine running here. A
    // request at 10 s changes the mode at 11.5 s.
    mapRoutine_ = 0;
    _currentModel = GameModel::MapModel;
}

void GameIndoorControl::SetGameMapModelToSlectPlayerModel(int player_tag, bool is_first) {
    // onStart passes is_first to get by this guard, since the static mode already reads
    // SelectPlayerModel then.
    if (!is_first && _currentModel == GameModel::SelectPlayerModel) return;
    if (player_tag < 0) return;
    // With four dogs, tags 0 to 3 pass and 4 is refused. Refusals come before setModel, so they
    // leave a settling map undisturbed.
    if (const PlayerIndoorManager* r = roster(); r && player_tag >= r->GetPlayerLength()) return;
    setModel(GameModel::SelectPlayerModel);
    eng::ifLive(CameraManager::instance, [&](CameraManager& c) { c.SetPlayerStaticCameraVisible(player_tag); });
    ScreenRequests::ShowIndoorPanel.raise(ScreenRequests::IndoorPanel::Player, kMapSettleSeconds);
    eng::ifLive(PlayerIndoorManager::instance, [&](PlayerIndoorManager& r) { r.SetCurrentPLayer(player_tag, false); });
    ScreenRequests::KennelDoor.raise(player_tag, true);
    if (!is_first && _select_clip) AudioManager::PlaySound(_select_clip);
}

bool GameIndoorControl::fadeTo(const char* method) {
    FadeIn* fade = FadeIn::Instance.get();
    // A request made while a fade is unfinished is dropped, not queued.
    if (!fade || !fade->Done) return false;
    fade->StartFadeIn(kFadeClearSeconds);
    // The wait is the covering time, 0.6 s by default, not the 2 s passed to StartFadeIn, so the
    // switch does not wait for the screen to clear.
    invoke(method, fade->FadeInTime);
    return true;
}

// None of these five checks the current mode or reports a refusal, so the caller must send the one
// that fits the mode.
void GameIndoorControl::SetGameSelectPlayerModelToPlayerMoveModel() { fadeTo("DelayChange"); }
void GameIndoorControl::SetGamePlayerMoveModelToSelectPlayerModel() { fadeTo("DelayToSelectPlayerModel"); }
void GameIndoorControl::SetGameSelectPlayerModelToWashRoomModel() { fadeTo("DelayToWashRoomModel"); }
void GameIndoorControl::SetGameSelectPlayerModelToVoiceModel() { fadeTo("DelayToVoiceModel"); }
void GameIndoorControl::SetGameSelectVoiceModelToPlayerModel() { fadeTo("DelayVoiceModelToPlayerModel"); }

void GameIndoorControl::DelayChange() {
    setModel(GameModel::PlayerMoveModel);
    eng::ifLive(CameraManager::instance, [](CameraManager& c) { c.SetPlayerMoveCameraVisible(); });
    ScreenRequests::ShowIndoorPanel.raise(ScreenRequests::IndoorPanel::PlayerMove, 0);
    eng::ifLive(PlayerIndoorManager::instance,
                [](PlayerIndoorManager& r) { r.SetCurrentPlayerScriptsEnable(true, false); });
}

// Serves as the way back from both steering and the washroom; the two script flags are the reverse
// of those in DelayChange.
void GameIndoorControl::DelayToSelectPlayerModel() {
    setModel(GameModel::SelectPlayerModel);
    eng::ifLive(CameraManager::instance, [](CameraManager& c) { c.SetPlayerStaticCameraVisible(); });
    ScreenRequests::ShowIndoorPanel.raise(ScreenRequests::IndoorPanel::Player, 0);
    eng::ifLive(PlayerIndoorManager::instance,
                [](PlayerIndoorManager& r) { r.SetCurrentPlayerScriptsEnable(false, true); });
}

void GameIndoorControl::DelayToWashRoomModel() {
    setModel(GameModel::PLayerWashRoom);
    eng::ifLive(CameraManager::instance, [](CameraManager& c) { c.SetPlayerWashRoomCameraVisible(); });
    ScreenRequests::ShowIndoorPanel.raise(ScreenRequests::IndoorPanel::WashRoom, 0);
    eng::ifLive(PlayerIndoorManager::instance, [](PlayerIndoorManager& r) { r.SetCurrentPlayerWashRoomPosition(); });
}

void GameIndoorControl::DelayToVoiceModel() {
    setModel(GameModel::PlayerVoiceState);
    // The dog is frozen before the talking panel shows.
    eng::ifLive(PlayerIndoorManager::instance, [](PlayerIndoorManager& r) { r.SetCurrentPlayerToVoiceState(); });
    ScreenRequests::ShowIndoorPanel.raise(ScreenRequests::IndoorPanel::VoiceState, 0);
    eng::ifLive(TalkingSet, [](eng::Object& set) { set.setActive(true); });
}

void GameIndoorControl::DelayVoiceModelToPlayerModel() {
    setModel(GameModel::SelectPlayerModel);
    eng::ifLive(PlayerIndoorManager::instance, [](PlayerIndoorManager& r) {
        r.SetCurrentPlayerScriptsEnable(false, true);
        // An animation driver held by the roster goes back to the dog and is then cleared, so a
        // later return cannot hand it over again.
        if (!r._animation_control) return;
        if (PLayerBase* dog = r.GetCurrentPlayer()) dog->m_Animation = r._animation_control;
        r._animation_control = nullptr;
    });
    ScreenRequests::ShowIndoorPanel.raise(ScreenRequests::IndoorPanel::Player, 0.5f);
    eng::ifLive(TalkingSet, [](eng::Object& set) { set.setActive(false); });
}

void GameIndoorControl::ChangeDayNight() {
    // The day goes up before the dogs' data changes, so anything that reads the saved day there
    // sees the new one.
    if (GameSaveManager* save = Singleton<GameSaveManager>::Instance()) save->AddCurrentDayNum(1);
    eng::ifLive(PlayerIndoorManager::instance, [](PlayerIndoorManager& r) { r.ChangeAllPlayerData(); });
}

} // namespace game
