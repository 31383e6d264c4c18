/*
 * Checks the sky on two levels. The first tests call LookAt with an hour, a preset and a season
 * and compare the looks it returns, with no world involved. The later ones run a SkySystem in a
 * small world and check that its clock, look and weather blend reach the sun, the band and the
 * emitters it was given.
 */
#include "game/sky/SkySystem.hpp"

#include <gtest/gtest.h>

#include "engine/core/Object.hpp"
#include "engine/core/World.hpp"
#include "engine/render/Light.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/ParticleEmitter.hpp"
#include "support/TestWorld.hpp"

namespace game {
namespace {

// Alpha is left out, so the sum compares only how light two colours are.
float brightness(eng::Color c) { return c.r + c.g + c.b; }

// The cast turns a negative id into a huge index, so pass only ids that are in the table.
const WeatherPreset& preset(int id) { return kWeatherPresets[static_cast<std::size_t>(id)]; }

// Only the hour differs between the four looks. The checks compare them with each other instead of
// with fixed colours, so the palette can be tuned without breaking them.
TEST(SkySystem, TheTimeOfDayMovesTheSunAndTheLight) {
    const SkyLook morning = SkySystem::LookAt(7.5f, preset(0), Season::Spring);
    const SkyLook noon = SkySystem::LookAt(13, preset(0), Season::Spring);
    const SkyLook evening = SkySystem::LookAt(19, preset(0), Season::Spring);
    const SkyLook night = SkySystem::LookAt(23, preset(0), Season::Spring);
    EXPECT_GT(noon.sunEuler.x, morning.sunEuler.x);
    EXPECT_LT(morning.sunEuler.y, 0.0f);
    EXPECT_GT(evening.sunEuler.y, 0.0f) << "the sun rises on one side and sets on the other";
    EXPECT_GT(noon.sunIntensity, morning.sunIntensity);
    EXPECT_GT(morning.sunIntensity, night.sunIntensity);
    EXPECT_TRUE(night.night);
    EXPECT_FALSE(evening.night);
    EXPECT_LT(brightness(night.skyTop), brightness(noon.skyTop) * 0.4f);
    // Low sun is warm: more red than blue, where the noon sun is nearly white.
    EXPECT_GT(evening.sunColor.r - evening.sunColor.b, noon.sunColor.r - noon.sunColor.b);
    EXPECT_LT(night.ambientColor.r, night.ambientColor.b) << "moonlight is blue";
}

TEST(SkySystem, WeatherAndSeasonChangeTheLook) {
    const SkyLook clear = SkySystem::LookAt(12, preset(0), Season::Spring);
    const SkyLook rain = SkySystem::LookAt(12, preset(6), Season::Spring);
    const SkyLook winter = SkySystem::LookAt(12, preset(0), Season::Winter);
    // If clear weather gives an intensity of 1.0, rain has to stay below 0.7.
    EXPECT_LT(rain.sunIntensity, clear.sunIntensity * 0.7f);
    EXPECT_GT(rain.rain, 0.0f);
    EXPECT_GT(brightness(winter.ground), brightness(clear.ground) + 0.5f) << "snow lies in winter";
    EXPECT_NE(winter.ambientColor, clear.ambientColor);
}

// A sky with one window's worth of things to paint.
struct Sky {
    eng::test::TestWorld w;
    SkySystem* sky = nullptr;
    eng::Light* sun = nullptr;
    eng::MeshRenderer* band = nullptr;
    eng::ParticleEmitter* rain = nullptr;
    eng::ParticleEmitter* snow = nullptr;

    // The clock is set before the sky is made, so it starts at 8:30, and everything it paints is
    // wired up before the first step.
    Sky() {
        w->clock().set({2026, 4, 2, 8, 30, 0});
        sun = &w->createObject("Sun").addComponent<eng::Light>();
        sky = &w->createObject("SkySystem").addComponent<SkySystem>();
        band = &w->createObject("Band").addComponent<eng::MeshRenderer>();
        sky->skyBands.emplace_back(band);
        // Heights pair with skyBands by index; 0.5 puts this band halfway between the bottom and
        // top colours.
        sky->skyBandHeights.push_back(0.5f);
        // The loop runs over the addresses of the two members, so the assignment through e fills
        // rain first and then snow.
        for (auto** e : {&rain, &snow}) {
            eng::Object& o = w->createObject("Fall");
            auto& emitter = o.addComponent<eng::ParticleEmitter>();
            emitter.playOnStart = false;
            *e = &emitter;
        }
        sky->rain.emplace_back(rain);
        sky->snow.emplace_back(snow);
        sky->startWeather = 0;
        w.step();
    }
};

TEST(SkySystem, StartsAtTheLocalTimeAndRunsWithTheClock) {
    Sky s;
    EXPECT_NEAR(s.sky->TimeOfDay(), 8.5f, 0.01f);
    // 36 seconds are 36 / 3600 = 0.01 hours, which takes 8.50 to 8.51.
    s.w.advance(36);
    EXPECT_NEAR(s.sky->TimeOfDay(), 8.51f, 0.002f);
    // Hours past 24 wrap round: 25.5 - 24 = 1.5. No step follows, so the sun and the band must be
    // repainted by the call itself.
    s.sky->SetTimeOfDay(25.5f);
    EXPECT_NEAR(s.sky->TimeOfDay(), 1.5f, 1e-4f);
    EXPECT_TRUE(s.sky->look().night);
    EXPECT_EQ(s.sun->intensity, s.sky->look().sunIntensity);
    EXPECT_EQ(s.band->material.color, eng::lerp(s.sky->look().skyTop, s.sky->look().skyBottom, 0.5f));
}

TEST(SkySystem, RainAndSnowBlendInAndOut) {
    Sky s;
    s.sky->ChangeWeather(7);
    s.w.advance(0.5);
    EXPECT_TRUE(s.rain->isPlaying());
    EXPECT_FALSE(s.snow->isPlaying());
    EXPECT_LT(s.rain->rate, s.sky->rainRate * 0.5f);
    s.w.advance(3);
    EXPECT_FLOAT_EQ(s.rain->rate, s.sky->rainRate);
    EXPECT_GT(s.rain->particleCount(), 0u);
    s.sky->ChangeWeather(9);
    s.w.advance(3.5);
    EXPECT_FALSE(s.rain->isPlaying());
    EXPECT_TRUE(s.snow->isPlaying());
    // An id that is no preset leaves the weather as it is, and says so once.
    s.sky->ChangeWeather(11);
    // The second bad id differs from the first, yet the log must hold one warning for both.
    s.sky->ChangeWeather(-3);
    EXPECT_EQ(s.sky->Weather(), 9);
    EXPECT_EQ(s.w.log().count(eng::LogLevel::Warning), 1);
}

} // namespace
} // namespace game
