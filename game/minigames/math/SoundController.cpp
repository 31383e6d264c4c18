/*
 * Keeps the on/off choice in the preferences and turns it into the listener volume; a switch and a
 * fresh start both go through setVolume.
 */
#include "game/minigames/math/SoundController.hpp"

#include "engine/audio/AudioListener.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/core/World.hpp"
#include "engine/ui/UiImage.hpp"
#include "engine/ui/UiLabel.hpp"

namespace game {

eng::Ref<SoundController> SoundController::sound;

void SoundController::onStart() {
    sound = this;
    setVolume();
}

void SoundController::onDestroy() {
    // Cleared only while it still points here, so a controller that started later stays reachable.
    if (sound.get() == this) sound = nullptr;
}

void SoundController::switchSound() {
    const int on = world().prefs().getInt(kSoundKey, 1);
    world().prefs().setInt(kSoundKey, on == 1 ? 0 : 1);
    setVolume();
}

void SoundController::setVolume() {
    if (world().prefs().getInt(kSoundKey, 1) == 1) {
        eng::AudioListener::setVolume(world(), 1);
    } else {
        eng::AudioListener::setVolume(world(), 0);
        eng::ifLive(soundIcon, [](eng::UiLabel& icon) { icon.text = kSoundOffIcon; });
        eng::ifLive(soundIconImage, [this](eng::UiImage& icon) { icon.sprite = soundOffSprite; });
    }
}

void SoundController::PlayOnce(const eng::AudioClipPtr& clip) {
    // An unset clip, or an object with no audio source, plays nothing.
    if (!clip) return;
    if (auto* source = getComponent<eng::AudioSource>()) source->playOneShot(clip);
}

} // namespace game
