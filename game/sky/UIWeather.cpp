/*
 * Turns taps on the weather and time panels into calls on the sky and keeps the weather choice in
 * PrefsKey, from where it is applied again a moment after the scene starts. A manual pick goes
 * through SetWeatherID, which ends automatic weather and sets a season to suit; AutoWeather turns
 * the automatic side back on. The slider and the preset buttons meet in ChangeTimeSlider, which
 * sets the hour, the background picture and the lit toggle together. Calls to the sky are skipped
 * when none is live.
 */
#include "game/sky/UIWeather.hpp"

#include "engine/core/Object.hpp"
#include "engine/core/World.hpp"
#include "engine/ui/UiImage.hpp"
#include "engine/ui/UiSlider.hpp"
#include "engine/ui/UiToggle.hpp"
#include "game/ads/MobileAdsManager.hpp"
#include "game/frame/AudioManager.hpp"
#include "game/frame/PrefsKey.hpp"
#include "game/sky/SkySystem.hpp"

namespace game {

eng::Ref<UIWeather> UIWeather::instance;

namespace {

constexpr float kHoursPerDay = 24;

template <class Fn>
void sky(Fn&& fn) {
    eng::ifLive(SkySystem::instance, std::forward<Fn>(fn));
}

void showBanner() {
    eng::ifLive(MobileAdsManager::Instance,
                [](MobileAdsManager& ads) { ads.ShowBannerAds(BannerAnchor::LowerCenter); });
}

} // namespace

void UIWeather::onCreate() { instance = this; }

void UIWeather::onDestroy() {
    // Another panel may have taken the slot before this one goes, so only the current holder
    // clears it.
    if (instance == this) instance = nullptr;
}

void UIWeather::onStart() { startRoutine(applyStoredWeather()); }

eng::Routine UIWeather::applyStoredWeather() {
    co_await eng::seconds(kStartDelay);
    const int id = PrefsKey::WeatherID();
    // The presets end at id 10, so 11 must not reach ChangeWeather; it only raises the saved
    // automatic flag.
    if (id == kAutoWeatherId)
        PrefsKey::IsAutoWeather(true);
    else
        sky([id](SkySystem& s) { s.ChangeWeather(id); });
    // Read after the branch above, which may just have set it.
    const bool automatic = PrefsKey::IsAutoWeather();
    // Snow (8) and Blizzard (9) need winter to hold, so the cycle goes off first; other ids leave
    // the season alone.
    if (IsWinterWeather(id) && !automatic)
        sky([](SkySystem& s) {
            s.SetSeasonCycle(false);
            s.SetSeason(Season::Winter);
        });
    sky([automatic](SkySystem& s) { s.SetAutoWeather(automatic); });
}

// Hours before 6 and from 20 on both end at 3, so the night band spans midnight: 23 and 2 give the
// same answer.
int UIWeather::TimeBand(float hours) {
    if (hours >= 6 && hours < 11) return 0;
    if (hours >= 11 && hours < 15) return 1;
    if (hours >= 15 && hours < 20) return 2;
    return 3;
}

float UIWeather::PresetHours(int index) {
    static constexpr float kHours[] = {6, 11, 15, 20};
    return index >= 0 && index < 4 ? kHours[index] : 0.0f;
}

int UIWeather::ToggleIndex(int weatherId) {
    return weatherId >= kFairWeather && weatherId <= kFairWeatherLast ? kFairWeather : weatherId;
}

void UIWeather::showToggle(const std::vector<eng::Ref<eng::UiToggle>>& toggles, int index) {
    for (std::size_t i = 0; i < toggles.size(); ++i)
        eng::ifLive(toggles[i], [&](eng::UiToggle& t) {
            // An index that matches no toggle puts them all out.
            const bool on = static_cast<int>(i) == index;
            if (t.isOn() != on) t.setIsOn(on, false);
        });
}

void UIWeather::ShowWeather() {
    AudioManager::PlayButtonClick();
    eng::setActive(Panel_Common, false);
    eng::setActive(Panel_Weather, true);
    // Taken from the saved choice, not from the sky: under automatic weather toggle 11 is lit
    // whichever preset the sky has picked.
    showToggle(WeatherToggles, ToggleIndex(PrefsKey::WeatherID()));
    showBanner();
}

void UIWeather::ShowTime() {
    AudioManager::PlayButtonClick();
    eng::setActive(Panel_Common, false);
    eng::setActive(Panel_Time, true);
    float hours = 0;
    sky([&](SkySystem& s) { hours = s.TimeOfDay(); });
    // The slider holds a share of the day: 18 hours gives 18 / 24 = 0.75.
    eng::ifLive(sliderTime, [hours](eng::UiSlider& slider) { slider.setValue(hours / kHoursPerDay); });
    showBanner();
}

void UIWeather::Hide() {
    eng::setActive(Panel_Common, true);
    eng::setActive(Panel_Weather, false);
    eng::setActive(Panel_Time, false);
    eng::ifLive(MobileAdsManager::Instance, [](MobileAdsManager& ads) { ads.HideBannerAds(); });
}

void UIWeather::DeadHide() {
    const eng::Object* common = Panel_Common.get();
    if (common && !common->activeSelf()) Hide();
}

void UIWeather::SetWeatherID(int id) {
    sky([](SkySystem& s) { s.SetAutoWeather(false); });
    // Drawn before the saving below, so the weather really picked is stored: choosing 1 may save
    // 3, and the next start brings 3 back.
    if (id == kFairWeather) id = world().random().range(kFairWeather, kFairWeatherLast + 1);
    sky([id](SkySystem& s) { s.ChangeWeather(id); });
    PrefsKey::WeatherID(id);
    PrefsKey::IsAutoWeather(false);
    const bool winter = IsWinterWeather(id);
    sky([winter](SkySystem& s) {
        // Leaving snow for rain sets spring at once and lets the cycle run again.
        s.SetSeasonCycle(!winter);
        s.SetSeason(winter ? Season::Winter : Season::Spring);
    });
    showToggle(WeatherToggles, ToggleIndex(id));
}

void UIWeather::AutoWeather() {
    PrefsKey::WeatherID(kAutoWeatherId);
    PrefsKey::IsAutoWeather(true);
    sky([](SkySystem& s) {
        s.SetSeasonCycle(true);
        s.SetAutoWeather(true);
        s.FollowLocalClock();
    });
    showToggle(WeatherToggles, kAutoWeatherId);
}

void UIWeather::ChangeTimeSlider() {
    eng::UiSlider* slider = sliderTime.get();
    if (!slider) return;
    // The floor of 0.01 is 0.24 hours, about a quarter past midnight. The false keeps this change
    // from calling back.
    if (slider->value() < kSliderFloor) slider->setValue(kSliderFloor, false);
    const float hours = slider->value() * kHoursPerDay;
    sky([hours](SkySystem& s) { s.SetTimeOfDay(hours); });
    const int band = TimeBand(hours);
    if (band < static_cast<int>(ImagerSet.size()))
        eng::ifLive(ImageBack, [&](eng::UiImage& back) { back.sprite = ImagerSet[static_cast<std::size_t>(band)]; });
    showToggle(TimeToggles, band);
}

// Preset 2 puts the slider at 15 / 24 = 0.625, which ChangeTimeSlider turns back into 15 hours and
// band 2.
void UIWeather::ChangeTimeClick(int index) {
    // Applied here rather than through the slider's callback, which stays quiet when the
    // slider already stands there.
    eng::ifLive(sliderTime,
                [index](eng::UiSlider& slider) { slider.setValue(PresetHours(index) / kHoursPerDay, false); });
    ChangeTimeSlider();
}

} // namespace game
