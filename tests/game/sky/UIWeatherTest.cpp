/*
 * Checks the weather panel together with a real SkySystem and the stored preferences. A weather
 * choice goes through the panel into the store and on to the sky, and a stored choice is applied
 * to the sky about a second after the start. The time of day goes from a preset button or the
 * slider to the sky's clock, and the band it falls in picks the picture and the lit toggle. Fair
 * weather is a group: ids 1 to 4 share toggle 1, while id 11 stands for automatic weather.
 */
#include "game/sky/UIWeather.hpp"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/core/Object.hpp"
#include "engine/core/World.hpp"
#include "engine/ui/UiImage.hpp"
#include "engine/ui/UiSlider.hpp"
#include "engine/ui/UiToggle.hpp"
#include "game/frame/PrefsKey.hpp"
#include "game/sky/SkySystem.hpp"
#include "support/TestWorld.hpp"

namespace game {
namespace {

// The sky at a fixed noon in May, and the weather panel with a toggle for every weather id.
struct Weather {
    eng::test::TestWorld w;
    SkySystem* sky = nullptr;
    UIWeather* ui = nullptr;
    eng::Object* common = nullptr;

    // The stored callback runs before the panel is created, so its values are there when the panel
    // starts. Left empty, it is skipped and the preferences stay as on a first run.
    explicit Weather(std::uint64_t seed = 1, const std::function<void(eng::Prefs&)>& stored = {})
        : w(":memory:", seed) {
        w->clock().set({2026, 5, 10, 12, 0, 0});
        if (stored) stored(w->prefs());
        sky = &w->createObject("SkySystem").addComponent<SkySystem>();
        // No start case stores 3, so a sky still at 3 shows that nothing has been applied yet.
        sky->startWeather = 3;
        eng::Object& root = w->createObject("WeatherPanels");
        ui = &root.addComponent<UIWeather>();
        common = &w->createObject("SkyButtons");
        ui->Panel_Common = common;
        ui->Panel_Weather = &w->createObject("PanelWeather", &root);
        ui->Panel_Time = &w->createObject("PanelTime", &root);
        // A toggle's index is its weather id, so the index returned by lit can be compared with an
        // id directly.
        for (int id = 0; id <= 11; ++id)
            ui->WeatherToggles.emplace_back(
                &w->createObject("Weather" + std::to_string(id), &root).addComponent<eng::UiToggle>());
        for (int i = 0; i < 4; ++i) {
            ui->TimeToggles.emplace_back(
                &w->createObject("Time" + std::to_string(i), &root).addComponent<eng::UiToggle>());
            // The names follow the order of TimeToggles, so the sprite on ImageBack tells which
            // band was chosen.
            ui->ImagerSet.push_back("band" + std::to_string(i));
        }
        ui->sliderTime = &w->createObject("Slider", &root).addComponent<eng::UiSlider>();
        ui->ImageBack = &w->createObject("Back", &root).addComponent<eng::UiImage>();
        ui->Panel_Weather->setActive(false);
        ui->Panel_Time->setActive(false);
        w.step();
    }
    // Gives the index of the single lit toggle, -1 if none is lit and -2 if several are. With 2, 5
    // and 7 lit, on goes from 2 to -2 and stays there, so a second lit toggle can't pass for a
    // valid choice.
    int lit(const std::vector<eng::Ref<eng::UiToggle>>& toggles) {
        int on = -1;
        for (std::size_t i = 0; i < toggles.size(); ++i)
            if (toggles[i]->isOn()) on = on == -1 ? static_cast<int>(i) : -2;
        return on;
    }
};

struct StartCase {
    const char* name;
    int storedId;   // -1: nothing stored
    // The raw value runs backwards: 0 means automatic and 1 means chosen by hand. A stored id of
    // 11 still gives automatic weather, even beside a 1.
    int storedAuto; // the raw "IsAutoWeather" value, -1: nothing stored
    int weather;    // the sky's weather after the start
    bool automatic; // the sky's automatic weather after the start
    bool winter;
    // False only where snow was chosen by hand, since the season is then held at winter.
    bool seasonCycle;
};

class WeatherAtStart : public ::testing::TestWithParam<StartCase> {};

// The two waits straddle the one second delay: at 0.9 s the sky still has its own start weather,
// and at 1.1 s the stored choice is in force. For ChosenRain that is 3 and then 6.
TEST_P(WeatherAtStart, FollowsTheStoredChoiceASecondIn) {
    const StartCase& c = GetParam();
    Weather s(1, [&](eng::Prefs& p) {
        // A -1 leaves the key unwritten, so the case tests a missing value and not a stored -1.
        if (c.storedId >= 0) p.setInt("WeatherID", c.storedId);
        if (c.storedAuto >= 0) p.setInt("IsAutoWeather", c.storedAuto);
    });
    s.w.advance(0.9);
    EXPECT_EQ(s.sky->Weather(), 3);
    s.w.advance(0.2);
    EXPECT_EQ(s.sky->Weather(), c.weather);
    EXPECT_EQ(s.sky->AutoWeather(), c.automatic);
    EXPECT_EQ(s.sky->CurrentSeason() == Season::Winter, c.winter);
    EXPECT_EQ(s.sky->SeasonCycle(), c.seasonCycle);
    EXPECT_EQ(PrefsKey::IsAutoWeather(), c.automatic);
}

// Ids 8 and 9 turn the season to winter only when chosen by hand; the last case stores 8 with
// automatic on, and the season stays. The case names become part of the test names, so googletest
// needs them unique and without spaces.
INSTANTIATE_TEST_SUITE_P(
    UIWeather, WeatherAtStart,
    ::testing::Values(StartCase{"FirstRunIsAutomaticAndChangesNoWeather", -1, -1, 3, true, false, true},
                      StartCase{"StoredAutomaticWinsOverAStoredFlagOff", 11, 1, 3, true, false, true},
                      StartCase{"ChosenRain", 6, 1, 6, false, false, true},
                      StartCase{"ChosenSnowGivesWinter", 8, 1, 8, false, true, false},
                      StartCase{"ChosenBlizzardGivesWinter", 9, 1, 9, false, true, false},
                      StartCase{"SnowWhileAutomaticKeepsTheSeason", 8, 0, 8, true, false, true}),
    [](const auto& info) { return std::string(info.param.name); });

// Each seed makes a new world and one draw. If the four ids are equally likely, 40 draws miss one
// of them about once in 25,000 tries, and the fixed seeds make the result repeatable.
TEST(UIWeather, PickingFairWeatherPicksOneOfTheFourAndStoresIt) {
    std::set<int> seen;
    for (std::uint64_t seed = 1; seed <= 40; ++seed) {
        Weather s(seed);
        s.ui->SetWeatherID(1);
        const int id = PrefsKey::WeatherID();
        EXPECT_GE(id, 1);
        EXPECT_LE(id, 4);
        EXPECT_EQ(s.sky->Weather(), id);
        EXPECT_FALSE(s.sky->AutoWeather());
        EXPECT_FALSE(PrefsKey::IsAutoWeather());
        // The default of -1 tells a stored flag from a missing one, as a missing flag reads as
        // automatic.
        EXPECT_EQ(s.w->prefs().getInt("IsAutoWeather", -1), 1);
        seen.insert(id);
    }
    EXPECT_EQ(seen.size(), 4u);
}

// The clock stands in May, so once the winter hold is released the season comes out as spring.
TEST(UIWeather, WinterWeatherTurnsTheSeasonAndAnyOtherTurnsItBack) {
    Weather s;
    s.ui->SetWeatherID(9);
    EXPECT_EQ(s.sky->CurrentSeason(), Season::Winter);
    EXPECT_FALSE(s.sky->SeasonCycle());
    s.ui->SetWeatherID(6);
    EXPECT_EQ(s.sky->CurrentSeason(), Season::Spring);
    EXPECT_TRUE(s.sky->SeasonCycle());
    EXPECT_EQ(PrefsKey::WeatherID(), 6);
}

TEST(UIWeather, AutomaticWeatherIsStoredAndBringsTheClockBack) {
    Weather s;
    s.ui->SetWeatherID(7);
    // Moves the sky away from the clock's noon, so that the return to 12 below can only come from
    // AutoWeather.
    s.sky->SetTimeOfDay(22);
    s.ui->AutoWeather();
    EXPECT_EQ(PrefsKey::WeatherID(), 11);
    EXPECT_EQ(s.w->prefs().getInt("IsAutoWeather", -1), 0);
    EXPECT_TRUE(s.sky->AutoWeather());
    EXPECT_TRUE(s.sky->SeasonCycle());
    EXPECT_EQ(s.sky->Weather(), 7) << "the weather itself changes later";
    EXPECT_NEAR(s.sky->TimeOfDay(), 12.0f, 0.01f);
    // Automatic weather moves on by itself, and in December it snows.
    s.w->clock().set({2026, 12, 20, 9, 0, 0});
    s.ui->AutoWeather();
    EXPECT_EQ(s.sky->CurrentSeason(), Season::Winter);
    s.w.advance(s.sky->autoWeatherSeconds + 0.1);
    const int picked = s.sky->Weather();
    // The 7 picked by hand above is not in this list, so a sky that never moved on fails here.
    EXPECT_TRUE(picked == 8 || picked == 9 || picked == 5 || picked == 1 || picked == 2 || picked == 10) << picked;
}

TEST(UIWeather, TheWeatherPanelLightsTheToggleOfTheStoredChoice) {
    const struct {
        int stored;
        int toggle;
    } cases[] = {{3, 1}, {1, 1}, {4, 1}, {6, 6}, {11, 11}, {0, 0}};
    for (const auto& c : cases) {
        Weather s;
        // Stored after the start and with no time passing, so the delayed start can't apply it; a
        // change of weather could come only from ShowWeather.
        PrefsKey::WeatherID(c.stored);
        s.ui->ShowWeather();
        EXPECT_FALSE(s.common->activeSelf());
        EXPECT_TRUE(s.ui->Panel_Weather->activeSelf());
        EXPECT_EQ(s.lit(s.ui->WeatherToggles), c.toggle) << c.stored;
        EXPECT_EQ(s.sky->Weather(), 3) << "showing the choice changes no weather";
        s.ui->Hide();
        EXPECT_TRUE(s.common->activeSelf());
        EXPECT_FALSE(s.ui->Panel_Weather->activeSelf());
    }
}

// A band includes its first hour: 10.99 is still band 0 and 11 is band 1. Band 3 runs over
// midnight, from 20 up to 6.
TEST(UIWeather, ATimeOfDayFallsInItsBand) {
    const struct {
        float hours;
        int band;
    } cases[] = {{0.24f, 3},  {5.99f, 3}, {6, 0},      {10.99f, 0}, {11, 1},
                 {14.99f, 1}, {15, 2},    {19.99f, 2}, {20, 3},     {23.9f, 3}};
    for (const auto& c : cases) EXPECT_EQ(UIWeather::TimeBand(c.hours), c.band) << c.hours;
    // A preset is the first hour of its band, and an index outside 0 to 3 gives hour 0.
    const struct {
        int index;
        float hours;
    } presets[] = {{0, 6}, {1, 11}, {2, 15}, {3, 20}, {4, 0}, {-1, 0}};
    for (const auto& p : presets) EXPECT_EQ(UIWeather::PresetHours(p.index), p.hours) << p.index;
}

TEST(UIWeather, TheSliderMovesTheSkysClockAndShowsTheBand) {
    Weather s;
    s.ui->ShowTime();
    // The slider covers the day from 0 to 1, so noon is 12 / 24 = 0.5.
    EXPECT_NEAR(s.ui->sliderTime->value(), 0.5f, 0.01f);
    for (int i = 0; i < 4; ++i) {
        s.ui->ChangeTimeClick(i);
        EXPECT_NEAR(s.sky->TimeOfDay(), UIWeather::PresetHours(i), 0.01f);
        EXPECT_EQ(s.ui->ImageBack->sprite, "band" + std::to_string(i));
        EXPECT_EQ(s.lit(s.ui->TimeToggles), i);
    }
    // The handler lifts a slider at 0 to 0.01, which is 0.01 * 24 = 0.24 hours and so lies in band
    // 3.
    s.ui->sliderTime->setValue(0, false);
    s.ui->ChangeTimeSlider();
    EXPECT_FLOAT_EQ(s.ui->sliderTime->value(), 0.01f);
    EXPECT_NEAR(s.sky->TimeOfDay(), 0.24f, 1e-3f);
    EXPECT_EQ(s.ui->ImageBack->sprite, "band3");
    // Pressing the preset of where the slider already stands still puts the sky there.
    s.ui->ChangeTimeClick(1);
    // Only the sky moves to 13; the slider stays at 11 / 24, so the next press doesn't change its
    // value.
    s.sky->SetTimeOfDay(13);
    s.ui->ChangeTimeClick(1);
    EXPECT_NEAR(s.sky->TimeOfDay(), 11.0f, 0.01f);
    s.ui->DeadHide();
    EXPECT_TRUE(s.common->activeSelf());
    EXPECT_FALSE(s.ui->Panel_Time->activeSelf());
}

} // namespace
} // namespace game
