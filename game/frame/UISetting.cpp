/*
 * Keeps the sound and music switches, their volumes and their "off" marks in step with the save
 * store. A switch button flips only the saved flag; the matching Init method then reads it back
 * and applies it to volume and mark, exactly as it does after the start. So the store holds the
 * one true state, and nothing is cached here.
 */
#include "game/frame/UISetting.hpp"

#include "engine/core/World.hpp"
#include "game/frame/AudioManager.hpp"
#include "game/frame/GameSaveManager.hpp"
#include "game/frame/Singleton.hpp"

namespace game {

eng::Ref<UISetting> UISetting::instance;

namespace {
constexpr float kInitDelay = 0.5f;

void showMark(const eng::Ref<eng::Object>& mark, bool shown) {
    eng::ifLive(mark, [shown](eng::Object& o) { o.setActive(shown); });
}
} // namespace

void UISetting::onStart() {
    // The main menu calls SettingVisible through this instance in its own onStart, so this must
    // run earlier; orderKey sees to that.
    instance = this;
    startRoutine(initAfterStart());
}

void UISetting::onDestroy() {
    if (instance.get() == this) instance = nullptr;
}

eng::Routine UISetting::initAfterStart() {
    // Until this delay has passed, volumes and marks stay as they were.
    co_await eng::seconds(kInitDelay);
    InitMusic();
    InitSound();
}

void UISetting::SettingVisible(bool is_visible) {
    eng::ifLive(panel, [is_visible](eng::Object& p) { p.setActive(is_visible); });
}

void UISetting::ButtonSound() {
    AudioManager::PlayButtonClick();
    if (GameSaveManager* save = Singleton<GameSaveManager>::Instance()) save->SaveIsSound(!save->GetIsSound());
    InitSound();
}

void UISetting::InitSound() {
    const GameSaveManager* save = Singleton<GameSaveManager>::Instance();
    // With no store the switch counts as on: full volume and no mark, and a press changes nothing.
    const bool on = !save || save->GetIsSound();
    AudioManager::SetSFXVolume(on ? 1.0f : 0.0f);
    showMark(_soundclose, !on);
}

void UISetting::ButtonMusic() {
    AudioManager::PlayButtonClick();
    if (GameSaveManager* save = Singleton<GameSaveManager>::Instance()) save->SaveIsMusic(!save->GetIsMusic());
    InitMusic();
}

void UISetting::InitMusic() {
    const GameSaveManager* save = Singleton<GameSaveManager>::Instance();
    const bool on = !save || save->GetIsMusic();
    AudioManager::SetMusicVolume(on ? 1.0f : 0.0f);
    showMark(_musicclose, !on);
}

void UISetting::ButtonResetData() { AudioManager::PlayButtonClick(); }

void UISetting::ButtonOpen() {
    AudioManager::PlayButtonClick();
    SettingVisible(true);
}

void UISetting::ButtonClose() {
    AudioManager::PlayButtonClick();
    SettingVisible(false);
}

} // namespace game
