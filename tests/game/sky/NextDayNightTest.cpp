#include <gtest/gtest.h>

#include "../frame/FlowWorld.hpp"
#include "engine/core/World.hpp"
#include "game/dog/PLayerBase.hpp"
#include "game/dog/PlayerIndoorManager.hpp"
#include "game/dog/PlayerInfo.hpp"
#include "game/frame/AudioManager.hpp"
#include "game/frame/EventLinks.hpp"
#include "game/frame/GameSaveManager.hpp"
#include "game/sky/DayNightChange.hpp"

namespace game {
namespace {

// The top bar's next-day button in the living room, once the dog has eaten and drunk: night
// falls, one day passes however often the button is pressed meanwhile, and the room comes back.
TEST(NextDay, RunsThroughTheNight) {
    test::FlowWorld f;
    f.startIn("Scene_LivingRoom");
    f.w.step(40);
    PlayerInfo& dog = *PlayerIndoorManager::instance->GetAllVisiblePlayer()[0]->info;
    dog.SetIsFood(true);
    dog.SetIsWater(true);
    const float music = AudioManager::GetMusicVolume();
    int days = 0;
    EventLinks links;
    links.join(GameSaveManager::DayChanged, [&](int) { ++days; });

    f.tap("ButtonNextDay");
    ASSERT_TRUE(DayNightChange::instance);
    EXPECT_TRUE(DayNightChange::instance->IsRunning());
    EXPECT_TRUE(f.w->find("NightBg"));
    EXPECT_EQ(days, 0) << "the day changes in the dark";
    f.w.advance(1.1);
    EXPECT_EQ(days, 1);
    EXPECT_EQ(f.w->prefs().getInt("CurrentDay", 0), 1);
    f.tap("ButtonNextDay"); // the night is in the way of the button: nothing happens
    DayNightChange::instance->ShowNightBg();
    f.w.advance(1.7);
    EXPECT_FALSE(DayNightChange::instance->IsRunning());
    EXPECT_FALSE(f.w->find("NightBg"));
    EXPECT_EQ(days, 1);
    EXPECT_FLOAT_EQ(AudioManager::GetMusicVolume(), music);
}

} // namespace
} // namespace game
