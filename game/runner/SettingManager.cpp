/*
 * Loads the saved sound and music flags when the scene starts; each button press then flips one
 * flag, writes it back as 1 or 0 and redraws both buttons. The flags are static in GameData, so
 * they outlive this component.
 */
#include "game/runner/SettingManager.hpp"

#include "engine/core/World.hpp"
#include "engine/ui/UiImage.hpp"
#include "game/runner/RunnerSoundController.hpp"
#include "game/runner/RunnerTypes.hpp"

namespace game {

void SettingManager::onStart() {
    eng::Prefs& prefs = world().prefs();
    // A key that was never saved reads as 1, so both switches start on.
    GameData::Sound_state = prefs.getInt("SoundOn", 1) == 1;
    GameData::Music_state = prefs.getInt("MusicOn", 1) == 1;
    showButtons();
}

void SettingManager::showButtons() {
    eng::ifLive(SoundBtn, [this](eng::UiImage& i) { i.sprite = GameData::Sound_state ? SoundOn : SoundOff; });
    eng::ifLive(MusicBtn, [this](eng::UiImage& i) { i.sprite = GameData::Music_state ? MusicOn : MusicOff; });
}

void SettingManager::SoundButton() {
    runnerSound("Click");
    GameData::Sound_state = !GameData::Sound_state;
    world().prefs().setInt("SoundOn", GameData::Sound_state ? 1 : 0);
    showButtons();
}

void SettingManager::MusicButton() {
    runnerSound("Click");
    GameData::Music_state = !GameData::Music_state;
    world().prefs().setInt("MusicOn", GameData::Music_state ? 1 : 0);
    showButtons();
}

} // namespace game
