#include "game/sky/DayNightChange.hpp"

#include <gtest/gtest.h>

#include "engine/core/Object.hpp"
#include "engine/core/World.hpp"
#include "engine/ui/UiPanel.hpp"
#include "engine/ui/UiTween.hpp"
#include "game/dog/GameIndoorControl.hpp"
#include "game/frame/AudioManager.hpp"
#include "game/frame/EventLinks.hpp"
#include "game/frame/GameSaveManager.hpp"
#include "support/TestWorld.hpp"

namespace game {
namespace {

// The night as the room lays it out, with the mode controller that changes the day.
struct Night {
    eng::test::TestWorld w;
    DayNightChange* night = nullptr;
    eng::Object* camera = nullptr;
    eng::Object* panel = nullptr;
    eng::UiPanel* dark = nullptr;

    explicit Night(bool withModes = true) {
        w->createObject("AudioManager").addComponent<AudioManager>();
        if (withModes) w->createObject("GameIndoorControl").addComponent<GameIndoorControl>();
        eng::Object& root = w->createObject("NightPanel");
        night = &root.addComponent<DayNightChange>();
        camera = &w->createObject("Camera", &root);
        panel = &w->createObject("NightBg", camera);
        dark = &w->createObject("Dark", panel).addComponent<eng::UiPanel>();
        auto& fade = dark->object().addComponent<eng::UiTween>();
        fade.property = eng::UiTween::Property::Alpha;
        fade.duration = 0.8f;
        fade.ignoreTimeScale = false;
        night->_panel = panel;
        night->_spritebg = &fade;
        links.join(GameSaveManager::DayChanged, [this](int) { ++days; });
        w.step();
        AudioManager::SetMusicVolume(0.7f);
    }
    // Days passed since the start (the store's day counter starts over at a level-up).
    int days = 0;
    EventLinks links;
    int day() { return days; }
};

TEST(DayNightChange, HidesItselfHalfASecondAfterTheRoomOpens) {
    Night n;
    EXPECT_TRUE(n.camera->activeSelf());
    n.w.advance(0.5);
    EXPECT_FALSE(n.camera->activeSelf());
    EXPECT_FALSE(n.panel->activeSelf());
}

TEST(DayNightChange, TheNightHushesTheMusicChangesTheDayOnceAndBringsTheRoomBack) {
    Night n;
    n.w.advance(0.6);
    const int before = n.day();
    n.night->ShowNightBg();
    EXPECT_TRUE(n.camera->activeSelf());
    EXPECT_TRUE(n.panel->activeSelf());
    EXPECT_FLOAT_EQ(AudioManager::GetMusicVolume(), 0.0f);
    EXPECT_FLOAT_EQ(n.night->music_valuem, 0.7f);
    EXPECT_NEAR(n.dark->alpha, 0.4f, 0.05f);
    n.w.advance(0.95);
    EXPECT_EQ(n.day(), before) << "the day changes a second in";
    EXPECT_GT(n.dark->alpha, 0.9f);
    n.w.advance(0.1);
    EXPECT_EQ(n.day(), before + 1);
    // A second press while the night shows is ignored: one night, one day.
    n.night->ShowNightBg();
    n.w.advance(0.5);
    n.night->ShowNightBg();
    EXPECT_EQ(n.day(), before + 1);
    n.w.advance(0.45); // 2.0 s: the fade back starts at once from 0.4
    EXPECT_TRUE(n.panel->activeSelf());
    EXPECT_FLOAT_EQ(AudioManager::GetMusicVolume(), 0.0f);
    n.w.advance(0.5);
    EXPECT_TRUE(n.panel->activeSelf());
    n.w.advance(0.15); // 0.6 s after the fade back
    EXPECT_FALSE(n.panel->activeSelf());
    EXPECT_FALSE(n.camera->activeSelf());
    EXPECT_FLOAT_EQ(AudioManager::GetMusicVolume(), 0.7f);
    EXPECT_EQ(n.day(), before + 1);
    EXPECT_FALSE(n.night->IsRunning());

    // The next night runs from the start again.
    n.night->ShowNightBg();
    n.w.advance(2.7);
    EXPECT_EQ(n.day(), before + 2);
    EXPECT_FLOAT_EQ(AudioManager::GetMusicVolume(), 0.7f);
}

TEST(DayNightChange, EndingANightThatIsNotRunningLeavesTheMusicAlone) {
    Night n;
    n.night->HideNightBg();
    n.w.advance(0.7);
    EXPECT_FLOAT_EQ(AudioManager::GetMusicVolume(), 0.7f);
    // Ended early, a night ends once and changes no day; its routine leaves the next night be.
    n.night->ShowNightBg();
    n.w.advance(0.5);
    n.night->HideNightBg();
    n.w.advance(0.7);
    EXPECT_FLOAT_EQ(AudioManager::GetMusicVolume(), 0.7f);
    EXPECT_FALSE(n.night->IsRunning());
    n.night->ShowNightBg(); // 1.2 s after the first
    n.w.advance(1.3);       // the first night's routine would have ended this one by now
    EXPECT_TRUE(n.night->IsRunning());
    EXPECT_EQ(n.day(), 1);
    n.w.advance(1.4);
    EXPECT_FLOAT_EQ(AudioManager::GetMusicVolume(), 0.7f);
    EXPECT_FALSE(n.panel->activeSelf());
    EXPECT_EQ(n.day(), 1);
}

TEST(DayNightChange, WithoutTheModeControllerTheNightPlaysButNoDayIsAdded) {
    Night n(false);
    const int before = n.day();
    n.night->ShowNightBg();
    n.w.advance(2.7);
    EXPECT_EQ(n.day(), before);
    EXPECT_FALSE(n.panel->activeSelf());
    EXPECT_FLOAT_EQ(AudioManager::GetMusicVolume(), 0.7f);
}

} // namespace
} // namespace game
