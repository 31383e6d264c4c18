#pragma once
#include <vector>

#include "engine/core/Component.hpp"
#include "game/sky/SkyTypes.hpp"

namespace eng {
class Camera;
class Light;
class MeshRenderer;
class ParticleEmitter;
} // namespace eng

namespace game {

// The sky, the time of day and the weather of a scene. The clock runs at the pace of the real
// one; weather presets change the clouds, rain, snow and light, blending over a few seconds;
// automatic weather picks a new preset from time to time, fitting the season; the season cycle
// follows the month of the local clock. It lights the scene's sun and paints whatever sky the
// scene shows it: window panes, the far ground, the cameras' sky, rain and snow emitters.
class SkySystem : public eng::Clonable<SkySystem> {
public:
    static eng::Ref<SkySystem> instance;

    // Scene settings.
    bool startFromLocalClock = true;
    float startHours = 12;
    int startWeather = 1;
    Season startSeason = Season::Spring;
    float autoWeatherSeconds = 150;
    float blendSeconds = 3;

    // What it paints; the scene's first light is used when no sun is given.
    eng::Ref<eng::Light> sun;
    std::vector<eng::Ref<eng::MeshRenderer>> skyBands; // top to bottom, each a share of the gradient
    std::vector<float> skyBandHeights;                 // 0 (top) to 1 (horizon) per band
    std::vector<eng::Ref<eng::MeshRenderer>> grounds;
    std::vector<eng::Ref<eng::MeshRenderer>> clouds;
    std::vector<eng::Ref<eng::Object>> suns;  // sun discs, moved up and down their window
    std::vector<eng::Ref<eng::Object>> moons; // shown at night instead
    float sunTravel = 0.3f;                   // how far a disc rises from its built height at noon
    std::vector<eng::Ref<eng::ParticleEmitter>> rain;
    std::vector<eng::Ref<eng::ParticleEmitter>> snow;
    float rainRate = 70, snowRate = 30; // particles a second per emitter at full strength
    bool paintCameraSky = false;        // outdoors: the cameras that clear to the sky
    eng::Ref<eng::Object> player;       // outdoors: the weather falls around it (else the main camera)

    // What the game asks of it.
    void ChangeWeather(int id);
    int Weather() const { return weather_; }
    void SetAutoWeather(bool on) { autoWeather_ = on; }
    bool AutoWeather() const { return autoWeather_; }
    void SetSeasonCycle(bool on);
    bool SeasonCycle() const { return seasonCycle_; }
    void SetSeason(Season season) { season_ = season; }
    Season CurrentSeason() const { return season_; }
    float TimeOfDay() const { return hours_; }
    void SetTimeOfDay(float hours);
    void SetPlayer(eng::Object* o) { player = o; }
    // Back to the local clock's time (automatic mode).
    void FollowLocalClock();

    const SkyLook& look() const { return look_; }
    // The look of a time of day, a weather and a season, with nothing blending.
    static SkyLook LookAt(float hours, const WeatherPreset& weather, Season season);

    void onCreate() override;
    void onDestroy() override;
    void onStart() override;
    void onUpdate() override;

private:
    void seasonFromClock();
    void pickAutoWeather();
    void apply();

    float hours_ = 12;
    int weather_ = 1;
    bool autoWeather_ = true;
    bool seasonCycle_ = true;
    Season season_ = Season::Spring;
    WeatherPreset shown_{}; // blends towards the chosen preset
    float autoTimer_ = 0;
    float seasonTimer_ = 0;
    std::vector<float> discBase_;
    bool warnedWeather_ = false;
    SkyLook look_{};
};

} // namespace game
