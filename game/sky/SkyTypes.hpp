#pragma once
#include <array>

#include "engine/core/Math.hpp"

namespace game {

enum class Season { Spring, Winter };

// What a weather preset puts in the sky, each 0 (none) to 1 (full).
struct WeatherPreset {
    const char* name;
    float cloud;
    float rain;
    float snow;
    float fog;
};

// The weather presets by id. Id 11 is not among them: it stands for automatic weather.
inline constexpr std::array<WeatherPreset, 11> kWeatherPresets{{
    {"Clear", 0.0f, 0, 0, 0},
    {"Sunny", 0.1f, 0, 0, 0},
    {"FewClouds", 0.3f, 0, 0, 0},
    {"PartlyCloudy", 0.5f, 0, 0, 0},
    {"Hazy", 0.35f, 0, 0, 0.35f},
    {"Overcast", 0.9f, 0, 0, 0.1f},
    {"Rain", 0.85f, 0.5f, 0, 0.15f},
    {"Storm", 1.0f, 1.0f, 0, 0.25f},
    {"Snow", 0.7f, 0, 0.5f, 0.1f},
    {"Blizzard", 0.95f, 0, 1.0f, 0.4f},
    {"Fog", 0.6f, 0, 0, 0.9f},
}};
inline constexpr int kAutoWeatherId = 11;

// How the sky, the sun and the weather look at one moment.
struct SkyLook {
    eng::Color skyTop;
    eng::Color skyBottom;
    eng::Color ground;            // what lies outside: lawn, or snow in winter
    eng::Vec3 sunEuler{50, 0, 0}; // the light's pitch and yaw in degrees
    eng::Color sunColor;
    float sunIntensity = 0;
    eng::Color ambientColor;
    float ambientIntensity = 0;
    float sunHeight = 0; // -1 (midnight) to 1 (noon): where the sun or the moon shows
    bool night = false;
    float cloud = 0, rain = 0, snow = 0, fog = 0;
};

} // namespace game
