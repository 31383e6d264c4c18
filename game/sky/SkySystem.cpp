/*
 * Drives the whole outdoor look from three inputs: the hour, the weather and the season. LookAt
 * turns them into a SkyLook without touching the scene, and apply() writes that look to the light,
 * sky bands, ground, clouds, discs, emitters and cameras. Each update moves the hour on, lets the
 * season and automatic weather timers fire, and eases shown_ towards the preset chosen by weather_
 * before applying. Code that changes the weather therefore sets only the target, and the strengths
 * follow over the next frames.
 */
#include "game/sky/SkySystem.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/Object.hpp"
#include "engine/core/World.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Light.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/ParticleEmitter.hpp"
#include "engine/render/RenderRegistry.hpp"

namespace game {

eng::Ref<SkySystem> SkySystem::instance;

namespace {

using eng::Color;

constexpr float kPi = 3.14159265f;
constexpr float kSeasonCheckSeconds = 60;
constexpr float kSecondsPerHour = 3600;

struct SkyKey {
    float hours;
    Color top, bottom;
};
// The clear sky through a day.
constexpr SkyKey kSkyKeys[] = {
    {0, Color::rgb(0x0B1634), Color::rgb(0x1F2F57)},     {5, Color::rgb(0x0E1A3C), Color::rgb(0x26375F)},
    {6.5f, Color::rgb(0x6F8FC8), Color::rgb(0xFFB684)},  {9, Color::rgb(0x5FA8E6), Color::rgb(0xD7EEFB)},
    {16.5f, Color::rgb(0x5FA8E6), Color::rgb(0xD7EEFB)}, {19.3f, Color::rgb(0x4E5FAE), Color::rgb(0xFF9A62)},
    {21, Color::rgb(0x0E1A3C), Color::rgb(0x26375F)},    {24, Color::rgb(0x0B1634), Color::rgb(0x1F2F57)},
};

float clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
// Eases in and out with a flat slope at both ends: 0.25 gives about 0.16, 0.5 stays 0.5.
float smooth(float v) {
    v = clamp01(v);
    return v * v * (3 - 2 * v);
}

float wrapHours(float h) {
    // fmod keeps the sign of its input, so -1 must be lifted to 23; 25.5 becomes 1.5 and 24
    // becomes 0.
    h = std::fmod(h, 24.0f);
    return h < 0 ? h + 24.0f : h;
}

// The sun's height: 0 at 6 and 20 hours, 1 at 13; the moon's below zero through the night.
float sunHeightAt(float h) {
    if (h >= 6 && h <= 20) return std::sin(kPi * (h - 6) / 14);
    // Measures the ten hours of night from 20, with h + 4 carrying the count past midnight: 22
    // gives 0.2, and 1 gives 0.5, the deepest point at -1.
    const float t = (h > 20 ? h - 20 : h + 4) / 10;
    return -std::sin(kPi * t);
}

void skyAt(float h, Color& top, Color& bottom) {
    // Blends between the two keys round the hour: 7.75 lies halfway from 6.5 to 9, so t is 0.5.
    // The keys must stay in rising order, and the ones at 0 and 24 must match or the sky would
    // jump at midnight.
    for (std::size_t i = 1; i < std::size(kSkyKeys); ++i) {
        const SkyKey& a = kSkyKeys[i - 1];
        const SkyKey& b = kSkyKeys[i];
        if (h > b.hours) continue;
        const float t = (h - a.hours) / (b.hours - a.hours);
        top = eng::lerp(a.top, b.top, t);
        bottom = eng::lerp(a.bottom, b.bottom, t);
        return;
    }
    top = kSkyKeys[0].top;
    bottom = kSkyKeys[0].bottom;
}

// Stops at the target instead of passing it: from 0.9 towards 1 by 0.25 gives 1.
float approach(float from, float to, float by) { return from < to ? std::min(to, from + by) : std::max(to, from - by); }

} // namespace

// Depends on its arguments alone, so equal inputs give an equal look. Any hour is accepted, since
// it is wrapped first.
SkyLook SkySystem::LookAt(float hours, const WeatherPreset& w, Season season) {
    const float h = wrapHours(hours);
    SkyLook look;
    look.cloud = w.cloud;
    look.rain = w.rain;
    look.snow = w.snow;
    look.fog = w.fog;
    look.night = h < 6 || h >= 20;
    const float e = sunHeightAt(h);
    look.sunHeight = e;
    // Twilight reaches past the horizon: the blend begins at height -0.08 and is complete at 0.22,
    // so at 6 hours, with the sun at 0, it is already about 0.18.
    const float day = smooth((e + 0.08f) / 0.3f); // 0 at night, 1 once the sun is up

    skyAt(h, look.skyTop, look.skyBottom);
    const Color greyTop = eng::lerp(Color::rgb(0x1C222E), Color::rgb(0x8F9CAA), day);
    const Color greyBottom = eng::lerp(Color::rgb(0x2C3442), Color::rgb(0xC9D1D9), day);
    // The cloud and fog weights add up to 1 here and in the next line, so both at full strength
    // give exactly the grey.
    look.skyTop = eng::lerp(look.skyTop, greyTop, w.cloud * 0.8f + w.fog * 0.2f);
    look.skyBottom = eng::lerp(look.skyBottom, greyBottom, w.cloud * 0.7f + w.fog * 0.3f);

    // A switch and not a blend: outside winter the ground turns white once the snow strength
    // passes 0.3.
    const bool snowy = season == Season::Winter || w.snow > 0.3f;
    const Color ground = snowy ? Color::rgb(0xF1F5FA) : Color::rgb(0x8FD16E);
    const Color groundNight = snowy ? Color::rgb(0x6F7E9E) : Color::rgb(0x1E3A36);
    look.ground = eng::lerp(eng::lerp(groundNight, ground, day), greyBottom, w.fog * 0.6f);

    // Full cloud and full fog together still leave 0.15 of the direct light.
    const float cover = 1 - 0.65f * w.cloud - 0.2f * w.fog;
    if (look.night) {
        look.sunEuler = {40 - 15 * e, 25, 0}; // the moon, high while the night is deep
        look.sunColor = Color::rgb(0xA8B8EC);
        look.sunIntensity = 0.25f * cover;
        look.ambientColor = Color::rgb(0x7484BC);
        look.ambientIntensity = 0.5f;
    } else {
        // At 13 hours the height is 1, giving a pitch of 70 and a yaw of 0; the yaw sweeps from
        // -70 at 6 to 70 at 20.
        look.sunEuler = {8 + 62 * e, -70 + 140 * (h - 6) / 14, 0};
        look.sunColor = eng::lerp(Color::rgb(0xFFA868), Color::rgb(0xFFF4E0), smooth(e * 2.5f));
        // The max keeps a height rounded just below zero near sunset out of the square root.
        look.sunIntensity = (0.35f + 0.55f * std::sqrt(std::max(e, 0.0f))) * cover;
        look.ambientColor = eng::lerp(Color::rgb(0xFFD2B0), Color::rgb(0xFFE6CC), smooth(e * 2));
        look.ambientIntensity = 0.55f + 0.25f * e;
    }
    const Color dull = look.night ? Color::rgb(0x6A7490) : Color::rgb(0xD8DEE6);
    look.ambientColor = eng::lerp(look.ambientColor, dull, std::max(w.cloud, w.fog) * 0.7f);
    look.ambientIntensity *= 1 - 0.18f * w.cloud;
    if (season == Season::Winter) look.ambientColor = eng::lerp(look.ambientColor, Color::rgb(0xDCE8FF), 0.35f);
    return look;
}

void SkySystem::onCreate() { instance = this; }

void SkySystem::onDestroy() {
    if (instance == this) instance = nullptr;
}

void SkySystem::onStart() {
    weather_ = std::clamp(startWeather, 0, static_cast<int>(kWeatherPresets.size()) - 1);
    // Starts on the preset itself, so the scene opens in its weather without a blend.
    shown_ = kWeatherPresets[static_cast<std::size_t>(weather_)];
    season_ = startSeason;
    if (startFromLocalClock)
        FollowLocalClock();
    else
        hours_ = wrapHours(startHours);
    // Comes after startSeason is taken over, so with the cycle on the calendar wins.
    if (seasonCycle_) seasonFromClock();
    // With no sun assigned, the first registered light is used, if there is one.
    if (!sun) {
        const auto& lights = eng::RenderRegistry::of(world()).lights();
        if (!lights.empty()) sun = lights.front();
    }
    apply();
}

void SkySystem::onUpdate() {
    const float dt = world().time().delta();
    hours_ = wrapHours(hours_ + dt / kSecondsPerHour);
    if (seasonCycle_) {
        seasonTimer_ += dt;
        if (seasonTimer_ >= kSeasonCheckSeconds) seasonFromClock();
    }
    if (autoWeather_) {
        autoTimer_ += dt;
        if (autoTimer_ >= autoWeatherSeconds) pickAutoWeather();
    }
    const WeatherPreset& target = kWeatherPresets[static_cast<std::size_t>(weather_)];
    // The step is a share of the full 0 to 1 range, so a change from 0.2 to 0.6 takes 0.4 of
    // blendSeconds. Zero or less jumps to the target and avoids the division.
    const float by = blendSeconds > 0 ? dt / blendSeconds : 1.0f;
    shown_.cloud = approach(shown_.cloud, target.cloud, by);
    shown_.rain = approach(shown_.rain, target.rain, by);
    shown_.snow = approach(shown_.snow, target.snow, by);
    shown_.fog = approach(shown_.fog, target.fog, by);
    apply();
}

void SkySystem::ChangeWeather(int id) {
    if (id < 0 || id >= static_cast<int>(kWeatherPresets.size())) {
        // Warns only on the first bad id, so a caller that repeats it does not flood the log.
        if (!warnedWeather_) {
            warnedWeather_ = true;
            world().log().warning("Sky: weather " + std::to_string(id) + " is no preset; the weather stays.");
        }
        return;
    }
    weather_ = id;
    shown_.name = kWeatherPresets[static_cast<std::size_t>(id)].name;
    // Restarts the automatic wait, so a weather chosen by hand lasts a full autoWeatherSeconds.
    autoTimer_ = 0;
}

void SkySystem::SetSeasonCycle(bool on) {
    seasonCycle_ = on;
    if (on) seasonFromClock();
}

void SkySystem::SetTimeOfDay(float hours) {
    hours_ = wrapHours(hours);
    apply();
}

void SkySystem::FollowLocalClock() {
    const eng::DateTime now = world().clock().now();
    // Reads the clock once, and onUpdate carries the hour on from there. 18:30:36 becomes 18 + 0.5
    // + 0.01 = 18.51.
    hours_ = static_cast<float>(now.hour) + static_cast<float>(now.minute) / 60.0f +
             static_cast<float>(now.second) / kSecondsPerHour;
}

void SkySystem::seasonFromClock() {
    seasonTimer_ = 0;
    const int month = world().clock().now().month;
    // December to February is winter, and every other month counts as spring.
    season_ = month == 12 || month <= 2 ? Season::Winter : Season::Spring;
}

void SkySystem::pickAutoWeather() {
    // Entries are preset ids, and a repeated id is drawn more often. Each must be a valid index,
    // because onUpdate uses weather_ unchecked.
    static constexpr int kSpring[] = {1, 1, 2, 2, 3, 0, 4, 5, 6, 7, 10};
    static constexpr int kWinter[] = {8, 8, 9, 5, 1, 2, 10};
    autoTimer_ = 0;
    if (season_ == Season::Winter)
        weather_ = kWinter[world().random().range(0, static_cast<int>(std::size(kWinter)))];
    else
        weather_ = kSpring[world().random().range(0, static_cast<int>(std::size(kSpring)))];
}

void SkySystem::apply() {
    look_ = LookAt(hours_, shown_, season_);
    if (eng::Light* light = sun.get()) {
        light->transform().setLocalEulerAngles(look_.sunEuler);
        light->color = look_.sunColor;
        light->intensity = look_.sunIntensity;
        light->ambientColor = look_.ambientColor;
        light->ambientIntensity = look_.ambientIntensity;
    }
    for (std::size_t i = 0; i < skyBands.size(); ++i)
        if (eng::MeshRenderer* band = skyBands[i].get()) {
            // 0 takes the top colour and 1 the bottom one; a band without a height gets the
            // middle.
            const float at = i < skyBandHeights.size() ? skyBandHeights[i] : 0.5f;
            band->material.color = eng::lerp(look_.skyTop, look_.skyBottom, at);
        }
    for (const auto& g : grounds)
        if (eng::MeshRenderer* r = g.get()) r->material.color = look_.ground;
    const Color cloudColour = eng::lerp(look_.night ? Color::rgb(0x4A546C) : Color::rgb(0xFFFFFF),
                                        look_.night ? Color::rgb(0x2E3444) : Color::rgb(0xA9B2BC), look_.cloud);
    for (std::size_t i = 0; i < clouds.size(); ++i)
        if (eng::MeshRenderer* c = clouds[i].get()) {
            c->material.color = cloudColour;
            // The thresholds cycle through 0.12, 0.37 and 0.62, so clouds appear in groups: at a
            // cover of 0.4 two of every three show.
            c->object().setActive(look_.cloud > 0.12f + 0.25f * static_cast<float>(i % 3));
        }
    const bool discShows = look_.cloud < 0.8f && look_.fog < 0.6f;
    for (std::size_t i = 0; i < suns.size(); ++i)
        if (eng::Object* disc = suns[i].get()) {
            // The resting height is stored once, so each pass offsets from it and not from the
            // already moved disc. With a sunTravel of 10, a height of 0.5 lifts it by 5.
            if (discBase_.size() <= i) discBase_.resize(i + 1, disc->transform().localPosition.y);
            disc->setActive(discShows && !look_.night);
            disc->transform().localPosition.y = discBase_[i] + sunTravel * look_.sunHeight;
        }
    for (const auto& m : moons)
        if (eng::Object* moon = m.get()) moon->setActive(discShows && look_.night);
    const eng::Object* followed = player.get();
    // Without a player the rain and snow follow the main camera, but only when camera skies are
    // painted; otherwise the emitters stay where they are.
    if (!followed && paintCameraSky)
        if (const eng::Camera* camera = eng::Camera::main(world())) followed = &camera->object();
    const auto drive = [&](const std::vector<eng::Ref<eng::ParticleEmitter>>& emitters, float strength, float rate) {
        for (const auto& ref : emitters) {
            eng::ParticleEmitter* e = ref.get();
            if (!e) continue;
            if (followed) e->transform().setPosition(followed->transform().position() + eng::Vec3{0, 6, 0});
            e->rate = rate * strength;
            // The isPlaying checks make play and stop run only when the strength crosses 0.02, not
            // on every frame.
            if (strength > 0.02f && !e->isPlaying()) e->play();
            if (strength <= 0.02f && e->isPlaying()) e->stop();
        }
    };
    drive(rain, look_.rain, rainRate);
    drive(snow, look_.snow, snowRate);
    if (paintCameraSky)
        for (eng::Camera* c : eng::RenderRegistry::of(world()).cameras())
            if (c->clear == eng::Camera::Clear::Sky) {
                c->sky.top = look_.skyTop;
                c->sky.bottom = look_.skyBottom;
            }
}

} // namespace game
