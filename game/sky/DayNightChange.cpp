/*
 * Runs the night as a chain of timed routines. ShowNightBg hushes the music, shows the panel and
 * starts night(), which changes the day after one second and a second later calls HideNightBg;
 * fadeBack then ends it after another 0.6. The flag running_ spans the whole chain, hiding_ only
 * its last part.
 */
#include "game/sky/DayNightChange.hpp"

#include "engine/core/Object.hpp"
#include "engine/core/World.hpp"
#include "engine/ui/UiTween.hpp"
#include "game/dog/GameIndoorControl.hpp"
#include "game/frame/AudioManager.hpp"

namespace game {

eng::Ref<DayNightChange> DayNightChange::instance;

void DayNightChange::onCreate() { instance = this; }

void DayNightChange::onDestroy() {
    // A newer instance that has already taken the place keeps it.
    if (instance == this) instance = nullptr;
}

void DayNightChange::onStart() { startRoutine(hideSoon()); }

eng::Routine DayNightChange::hideSoon() {
    co_await eng::seconds(kHideOnStartSeconds);
    // A night begun within the first half second keeps its panel.
    if (!running_) showPanel(false);
}

void DayNightChange::showPanel(bool on) {
    if (eng::Object* camera = object().findChild("Camera")) camera->setActive(on);
    eng::ifLive(_panel, [on](eng::Object& p) { p.setActive(on); });
}

void DayNightChange::ShowNightBg() {
    if (running_) {
        world().log().info("Night already falling: the press is ignored.");
        return;
    }
    running_ = true;
    if (_next_day) AudioManager::PlaySound(_next_day);
    // Saved before the mute; the running_ check above keeps a second press from saving the muted
    // 0.
    music_valuem = AudioManager::GetMusicVolume();
    AudioManager::SetMusicVolume(0);
    showPanel(true);
    ChangeBgAlpha(0.4f, 1.0f);
    startRoutine(night(++nights_));
}

// A night ended early (HideNightBg from outside) changes no day, and its routine never touches
// a later night.
eng::Routine DayNightChange::night(int which) {
    co_await eng::seconds(kDarkSeconds);
    if (which != nights_ || hiding_) co_return;
    eng::ifLive(GameIndoorControl::instance, [](GameIndoorControl& c) { c.ChangeDayNight(); });
    co_await eng::seconds(kNightSeconds);
    if (which == nights_) HideNightBg();
}

void DayNightChange::HideNightBg() {
    // Only a running night has a music volume to give back.
    if (!running_ || hiding_) return;
    hiding_ = true;
    ChangeBgAlpha(1.0f, 0.4f);
    startRoutine(fadeBack());
}

eng::Routine DayNightChange::fadeBack() {
    co_await eng::seconds(kFadeBackSeconds);
    AudioManager::SetMusicVolume(music_valuem);
    showPanel(false);
    // Cleared last, so presses during the fade are still ignored.
    running_ = hiding_ = false;
}

void DayNightChange::ChangeBgAlpha(float from, float to) {
    // The tween's ends have two parts, and the one alpha fills both.
    eng::ifLive(_spritebg, [from, to](eng::UiTween& fade) {
        fade.from = {from, from};
        fade.to = {to, to};
        fade.sample(false);
        fade.playForward();
    });
}

} // namespace game
