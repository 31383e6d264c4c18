#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.hpp"

namespace eng {
class Camera;
class UiImage;
class UiSlider;
class UiToggle;
} // namespace eng

namespace game {

// The weather and time-of-day panels. The player picks a weather (or automatic weather, which
// also brings the clock back to the local time) and moves the time of day with a slider or four
// preset buttons. The weather choice is saved; the time of day is not.
class UIWeather : public eng::Clonable<UIWeather> {
public:
    static eng::Ref<UIWeather> instance;
    static constexpr float kStartDelay = 1.0f;
    static constexpr float kSliderFloor = 0.01f;
    static constexpr int kFairWeather = 1; // picking it picks one of the fair weathers 1 to 4
    static constexpr int kFairWeatherLast = 4;

    eng::Ref<eng::Object> Panel_Common;
    eng::Ref<eng::Object> Panel_Weather;
    eng::Ref<eng::Object> Panel_Time;
    std::vector<eng::Ref<eng::UiToggle>> WeatherToggles; // index = weather id
    std::vector<eng::Ref<eng::UiToggle>> TimeToggles;    // one per time band
    eng::Ref<eng::Camera> MainCamare;
    eng::Ref<eng::UiSlider> sliderTime;
    eng::Ref<eng::UiImage> ImageBack;
    std::vector<std::string> ImagerSet; // a background picture per time band

    void onCreate() override;
    void onDestroy() override;
    void onStart() override;

    void ShowWeather();
    void ShowTime();
    void Hide();
    void DeadHide();
    void SetWeatherID(int id);
    void AutoWeather();
    void ChangeTimeSlider();
    void ChangeTimeClick(int index);

    // Band 0 for [6, 11) hours, 1 for [11, 15), 2 for [15, 20), 3 for the night.
    static int TimeBand(float hours);
    // 6, 11, 15 or 20 hours for the presets 0 to 3; 0 for any other.
    static float PresetHours(int index);
    // The toggle that shows a weather id: the fair weathers 1 to 4 share toggle 1.
    static int ToggleIndex(int weatherId);
    static bool IsWinterWeather(int id) { return id == 8 || id == 9; }

private:
    eng::Routine applyStoredWeather();
    // Lights the chosen toggle and puts the others out, without calling back.
    void showToggle(const std::vector<eng::Ref<eng::UiToggle>>& toggles, int index);
};

} // namespace game
