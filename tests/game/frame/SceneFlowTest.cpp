/*
 * Drives whole scenes through a FlowWorld to check how the player gets from one to the next: a
 * back press may first show an advert, then the loading panel runs its bar, and the next scene
 * comes once the bar is full. Two tables list the expected routes, and single tests cover held
 * keys, repeated or unknown targets and an advert that never answers. The rest checks the top bar
 * against saved progress, the room's mode on entry from the menu, the portrait layout and quiet
 * logs.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/render/Camera.hpp"
#include "engine/ui/UiButton.hpp"
#include "engine/ui/UiLabel.hpp"
#include "engine/ui/UiProgressBar.hpp"
#include "engine/ui/UiSystem.hpp"
#include "game/ads/MobileAdsManager.hpp"
#include "game/dog/GameIndoorControl.hpp"
#include "game/dog/PLayerBase.hpp"
#include "game/dog/PlayerInfo.hpp"
#include "game/frame/FlowWorld.hpp"
#include "game/frame/GameSaveManager.hpp"
#include "game/frame/UIControl.hpp"

namespace game {
namespace {

using test::FlowWorld;

enum class Advert { None, Video, Interstitial };

// One row: where back is pressed, which adverts are ready and what must follow. videoResult is
// used just in rows that expect a video; elsewhere it is filler.
struct BackCase {
    const char* scene;
    bool videoReady;
    bool interstitialReady;
    eng::AdShowResult videoResult;
    Advert shown;
    const char* next; // null: the app quits
};

class DeviceBack : public testing::TestWithParam<BackCase> {};

// Follows one back press in order: quit or not, advert or not, then panel, bar and next scene. The
// advert is ended by hand through f.sdk, so the scene can be looked at while the advert is still
// open.
TEST_P(DeviceBack, LeadsWhereTheTableSays) {
    const BackCase& c = GetParam();
    FlowWorld f;
    f.startIn(c.scene);
    f.startAds(c.interstitialReady);
    f.sdk->setReady("video", c.videoReady);

    f.holdBack(1);
    if (!c.next) {
        EXPECT_TRUE(f.w->quitRequested());
        // Quitting shows no video, although the quitting rows have both kinds of advert ready.
        EXPECT_TRUE(f.sdk->shown.empty());
        return;
    }
    EXPECT_FALSE(f.w->quitRequested());
    switch (c.shown) {
    case Advert::Video:
        ASSERT_EQ(f.sdk->shown, std::vector<std::string>{"video"});
        EXPECT_FALSE(f.panelShown()) << "the scene stays until the video ends";
        // Half a second of frames with the advert open must not change the scene.
        f.w.step(30);
        EXPECT_EQ(f.w->activeSceneName(), c.scene);
        f.sdk->finish("video", c.videoResult);
        break;
    case Advert::Interstitial:
        ASSERT_EQ(f.sdk->interstitialShows(), 1);
        EXPECT_TRUE(f.sdk->shown.empty());
        f.w.step(30);
        EXPECT_EQ(f.w->activeSceneName(), c.scene);
        f.sdk->closeInterstitial();
        break;
    case Advert::None:
        EXPECT_TRUE(f.sdk->shown.empty());
        EXPECT_EQ(f.sdk->interstitialShows(), 0);
        break;
    }
    f.w.step(2);
    EXPECT_TRUE(f.panelShown()) << "every change shows the loading panel";
    // About 30 frames of waiting and 100 steps of the bar come first, hence more than 100 frames.
    EXPECT_GT(f.stepUntilActive(c.next), 100) << "the bar runs before the change";
    EXPECT_EQ(f.w->activeSceneName(), c.next);
}

using R = eng::AdShowResult;
// A ready video wins over a ready interstitial, and each of the three video results leads on, so a
// skipped or failed advert does not hold the player back. The store and the talking scene change
// without an advert though both are ready, and the last three rows quit.
INSTANTIATE_TEST_SUITE_P(
    Table, DeviceBack,
    testing::Values(BackCase{"LittleGameSelector", true, true, R::Finished, Advert::Video, "Scene_LivingRoom"},
                    BackCase{"LittleGameSelector", false, true, R::Finished, Advert::Interstitial, "Scene_LivingRoom"},
                    BackCase{"LittleGameSelector", false, false, R::Finished, Advert::None, "Scene_LivingRoom"},
                    BackCase{"Scene_OutDoor", true, false, R::Skipped, Advert::Video, "Scene_LivingRoom"},
                    BackCase{"Scene_OutDoor", true, true, R::Failed, Advert::Video, "Scene_LivingRoom"},
                    BackCase{"Scene_OutDoor", false, true, R::Finished, Advert::Interstitial, "Scene_LivingRoom"},
                    BackCase{"Scene_Store", true, true, R::Finished, Advert::None, "Scene_LivingRoom"},
                    BackCase{"Scene_Talking", true, true, R::Finished, Advert::None, "Scene_LivingRoom"},
                    BackCase{"Scene_LivingRoom", true, true, R::Finished, Advert::None, nullptr},
                    BackCase{"Scene_Loading", true, true, R::Finished, Advert::None, nullptr},
                    BackCase{"Scene_Runner", true, true, R::Finished, Advert::None, nullptr}));

// One row of the button table; throughPanel tells whether the loading panel must be up right after
// the press.
struct ButtonCase {
    const char* scene;
    const char* button; // null: nothing pressed, the scene moves on by itself
    const char* next;
    bool throughPanel;
};

class Buttons : public testing::TestWithParam<ButtonCase> {};

TEST_P(Buttons, LeadWhereTheTableSays) {
    const ButtonCase& c = GetParam();
    FlowWorld f;
    f.startIn(c.scene);
    if (c.button) f.tap(c.button);
    f.w.step();
    EXPECT_EQ(f.panelShown(), c.throughPanel);
    // The result is a count of frames; the tests take a value below 0 as never arriving.
    EXPECT_GE(f.stepUntilActive(c.next), 0);
    EXPECT_TRUE(f.sdk->shown.empty());
    EXPECT_EQ(f.sdk->interstitialShows(), 0);
    EXPECT_EQ(f.w.log().count(eng::LogLevel::Error), 0);
}

// The splash is the one row with no button and no panel.
INSTANTIATE_TEST_SUITE_P(Table, Buttons,
                         testing::Values(ButtonCase{"Scene_Splash", nullptr, "Scene_Loading", false},
                                         ButtonCase{"Scene_Loading", "ButtonPlay", "Scene_LivingRoom", true},
                                         ButtonCase{"Scene_LivingRoom", "ButtonBack", "Scene_Loading", true},
                                         ButtonCase{"Scene_LivingRoom", "ButtonLittleGame", "LittleGameSelector", true},
                                         ButtonCase{"Scene_LivingRoom", "ButtonAr", "Scene_ArgumentedReality", true}));

TEST(SceneFlow, HoldingBackShowsOneAdvertAndChangesOnce) {
    FlowWorld f;
    f.startIn("LittleGameSelector");
    f.startAds(true);
    f.sdk->setReady("video", true);
    // 40 frames with the key down must count as one press, even while the video is still open.
    f.holdBack(40);
    EXPECT_EQ(f.sdk->shown.size(), 1u);
    EXPECT_EQ(f.sdk->interstitialShows(), 0) << "no second gate while the key stays down";
    f.sdk->finish("video", eng::AdShowResult::Finished);
    f.holdBack(40); // pressed again while the bar runs
    EXPECT_EQ(f.sdk->shown.size(), 1u);
    EXPECT_GE(f.stepUntilActive("Scene_LivingRoom"), 0);
    EXPECT_FALSE(f.w.log().contains("ignored")) << "no second change was asked for";
}

TEST(SceneFlow, APressHeldIntoTheNextSceneDoesNotCountThere) {
    FlowWorld f;
    f.startIn("Scene_Store");
    // Held from the store through the whole change and on into the living room, where a
    // fresh press would quit.
    f.w->setInputScript(std::make_shared<eng::InputScript>(eng::InputScript().key(0, eng::Key::Escape, 300)));
    ASSERT_GE(f.stepUntilActive("Scene_LivingRoom"), 0);
    // The change takes about 130 frames, so 60 more end near frame 190, with the key (down for
    // 300) still held. The 250 after that end near frame 440, well past the release.
    f.w.step(60);
    EXPECT_FALSE(f.w->quitRequested());
    f.w.step(250); // released, then pressed again
    f.holdBack(1);
    EXPECT_TRUE(f.w->quitRequested());
}

TEST(SceneFlow, InstantLoadStillRunsTheBarInHundredths) {
    FlowWorld f;
    // A scene that builds nothing, so the bar's pace has to come from the controller and not from
    // loading work.
    f.w->scenes().add("Empty", [](eng::World&) {});
    f.startIn("Scene_Store");
    SceneController& controller = *SceneController::instance;
    controller.LoadingScene("Empty");
    controller.LoadingScene("Scene_Talking"); // a second ask while changing is ignored

    // The bar as each frame before the new scene's shows it.
    std::vector<float> shown;
    // 400 frames is a cap well above the roughly 130 needed, so a change that never comes ends in
    // the assertion below and not in a hang. The break comes before the bar is read, so shown
    // holds frames of the old scene alone.
    for (int frame = 0; frame < 400; ++frame) {
        f.w.step();
        if (f.w->activeSceneName() == "Empty") break;
        shown.push_back(controller.mLoadingProgressBar->value);
    }
    ASSERT_EQ(f.w->activeSceneName(), "Empty");
    // Half a second with the bar at 0, then one hundredth per frame up to 1.
    int waiting = 0;
    while (waiting < static_cast<int>(shown.size()) && shown[static_cast<std::size_t>(waiting)] == 0.0f) ++waiting;
    EXPECT_GE(waiting, 29);
    EXPECT_LE(waiting, 32);
    // shown[waiting] is the first 0.01, so with 30 waiting frames shown[30] is 0.01 and shown[129]
    // is 1.00.
    const std::size_t full = static_cast<std::size_t>(waiting) + 99; // the frame the bar reaches 1
    // Fatal, because the checks below index shown up to full.
    ASSERT_LT(full, shown.size());
    for (std::size_t i = static_cast<std::size_t>(waiting); i <= full; ++i)
        EXPECT_NEAR(shown[i] - shown[i - 1], 0.01f, 1e-5f) << "frame " << i;
    EXPECT_FLOAT_EQ(shown[full], 1.0f);
    // The difference counts the full frame itself, so 2 allows one more frame at 1 before the
    // scene changes.
    EXPECT_LE(shown.size() - full, 2u) << "the new scene follows as soon as the bar is full";
}

TEST(SceneFlow, ChangesToScenesNotInTheBuildAreSkipped) {
    FlowWorld f;
    f.startIn("Scene_Store");
    SceneController::instance->LoadingScene("Scene_Nowhere");
    // One second, longer than the half-second wait before the bar moves, so a change that had
    // begun would be showing its panel.
    f.w.step(60);
    EXPECT_FALSE(f.panelShown());
    // Is_Loading is expected to be true while no change is under way, the reverse of what its name
    // suggests.
    EXPECT_TRUE(SceneController::instance->Is_Loading) << "the back button still works afterwards";
    EXPECT_EQ(f.w->activeSceneName(), "Scene_Store");
    EXPECT_EQ(f.w.log().count(eng::LogLevel::Error), 0);
}

TEST(SceneFlow, AVideoThatNeverEndsDoesNotKeepThePlayer) {
    FlowWorld f;
    f.startIn("Scene_OutDoor");
    f.startAds(false);
    f.sdk->setReady("video", true);
    // Two seconds without an answer must release the player: the 10 frames stepped below are still
    // inside that time, and the 2.1 s added after them are past it.
    MobileAdsManager::Instance->AdAnswerTimeout = 2;
    f.holdBack(1);
    // Someone else's video ending is not ours.
    f.sdk->finish("rewardedVideo", eng::AdShowResult::Finished);
    f.w.step(10);
    EXPECT_FALSE(f.panelShown());
    f.w.advance(2.1);
    EXPECT_TRUE(f.panelShown());
    EXPECT_GE(f.stepUntilActive("Scene_LivingRoom"), 0);
}

TEST(TopBar, ShowsAndFollowsTheStore) {
    FlowWorld f;
    // Set before the scene starts, so the label must take its first value from the saved coins.
    f.w->prefs().setInt("CurrentCoin", 1250);
    f.startIn("Scene_LivingRoom");
    UIControl& bar = *UIControl::instance;
    EXPECT_EQ(bar._coin_label->text, "1250");
    EXPECT_EQ(bar._daynum_label->text, "0");
    EXPECT_EQ(bar._expreiencenum->text, "0");
    EXPECT_FLOAT_EQ(bar._expreience->value, 0.0f);

    GameSaveManager& save = *Singleton<GameSaveManager>::Instance();
    // 1250 - 5000 would be -3750; the total stops at 0, and the label follows at once with no
    // frame stepped in between.
    save.AddCurrentCoin(-5000);
    EXPECT_EQ(bar._coin_label->text, "0");
    // One day of two fills the bar to 1/2 = 0.5. The second completes the level, so the day label
    // and the bar fall back to 0 and the level label goes from 0 to 1.
    save.AddCurrentDayNum(1); // level 0 takes two days
    EXPECT_EQ(bar._daynum_label->text, "1");
    EXPECT_FLOAT_EQ(bar._expreience->value, 0.5f);
    save.AddCurrentDayNum(1);
    EXPECT_EQ(bar._daynum_label->text, "0");
    EXPECT_EQ(bar._expreiencenum->text, "1");
    EXPECT_FLOAT_EQ(bar._expreience->value, 0.0f);

    // The coin counter's video button opens the free-coins panel.
    EXPECT_FALSE(f.w->find("CoinsPanel"));
    f.tap("ButtonCoin");
    EXPECT_TRUE(f.w->find("CoinsPanel"));
}

TEST(TopBar, NextDayIsRefusedWhileAShownDogHasNotDrunk) {
    FlowWorld f;
    // Owning DogC brings a second dog into the room, and the next day depends on both.
    f.w->prefs().setInt("buyDogC", 1);
    f.startIn("Scene_LivingRoom");
    f.w.step(20); // the roster settles
    const auto& dogs = PlayerIndoorManager::instance->GetAllVisiblePlayer();
    ASSERT_EQ(dogs.size(), 2u);
    PlayerInfo& first = *dogs[0]->info;
    PlayerInfo& second = *dogs[1]->info;
    // The first dog has all it needs, so a refusal can come from the second alone.
    first.SetIsFood(true);
    first.SetIsWater(true);
    second.SetIsFood(true); // fed, not watered

    f.tap("ButtonNextDay");
    EXPECT_TRUE(f.w.log().contains("Next day refused: DogC has not both eaten and drunk."));
    EXPECT_FALSE(f.w.log().contains("every dog has eaten and drunk"));
    // A refused tap must leave the stored day as it was.
    EXPECT_EQ(f.w->prefs().getInt("CurrentDay", 0), 0);

    second.SetIsWater(true);
    // Without this the earlier refusal would still be in the log and fail the next check.
    f.w.log().clear();
    f.tap("ButtonNextDay");
    EXPECT_FALSE(f.w.log().contains("refused"));
    EXPECT_TRUE(f.w.log().contains("Next day: every dog has eaten and drunk."));
}

// _currentModel is static and outlives scene loads, so entering from the menu has to set MapModel
// over whatever was left in it.
TEST(MainMenu, EnteringTheRoomFromTheMenuStartsInTheMap) {
    FlowWorld f;
    GameIndoorControl::_currentModel = GameModel::SelectPlayerModel; // the room was left with a dog selected
    f.startIn("Scene_Loading");
    EXPECT_TRUE(f.w->find("ButtonShop")->getComponent<eng::UiButton>()->interactable);
    f.tap("ButtonPlay");
    ASSERT_GE(f.stepUntilActive("Scene_LivingRoom"), 0);
    EXPECT_EQ(GameIndoorControl::_currentModel, GameModel::MapModel);
}

TEST(PhoneOrient, PortraitSceneFillsAColumnAndLandscapeComesBack) {
    FlowWorld f;
    f.w->scenes().add("Portrait", [](eng::World& world) {
        world.createObject("Camera").addComponent<eng::Camera>();
        world.createObject("Orient").addComponent<PhoneOrientChanger>().target = ScreenOrientation::Portrait;
    });
    f.w->scenes().add("Landscape", [](eng::World& world) { world.createObject("Camera").addComponent<eng::Camera>(); });
    f.startIn("Portrait");
    EXPECT_EQ(PhoneOrientChanger::orientation, ScreenOrientation::Portrait);
    // In a 1280 x 720 window a 9:16 column of full height is 720 * 9 / 16 = 405 wide and starts at
    // (1280 - 405) / 2 = 437.5. In this rectangle z is the width and w the height.
    const eng::Vec4 r = eng::Camera::main(f.w.world())->pixelRect({1280, 720});
    EXPECT_NEAR(r.z / r.w, 9.0f / 16.0f, 0.01f);
    EXPECT_NEAR(r.x + r.z * 0.5f, 640.0f, 1.0f) << "centred";

    // The sides are covered, and taps there are taken.
    const eng::UiDrawList& gui = eng::UiSystem::of(f.w.world()).guiDrawList();
    // One cover for each side; the first is as wide as the left margin, about 437.5 here.
    ASSERT_EQ(gui.commands.size(), 2u);
    EXPECT_NEAR(gui.commands[0].rect.w, r.x, 1.0f);

    // This scene has no PhoneOrientChanger, so landscape and the full picture must come back
    // without the scene asking for them.
    f.startIn("Landscape");
    EXPECT_EQ(PhoneOrientChanger::orientation, ScreenOrientation::LandscapeLeft);
    const eng::Vec4 full = eng::Camera::main(f.w.world())->pixelRect({1280, 720});
    EXPECT_FLOAT_EQ(full.z, 1280.0f);
    EXPECT_TRUE(eng::UiSystem::of(f.w.world()).guiDrawList().commands.empty());
}

// Warnings fail the test as well as errors. Each scene gets a world of its own, so a failure
// belongs to the scene it names.
TEST(SceneFlow, EachScreenRunsTenSecondsWithoutErrors) {
    for (const char* scene : {"Scene_Splash", "Scene_Loading", "Scene_LivingRoom"}) {
        FlowWorld f;
        f.startIn(scene);
        f.startAds(true);
        f.w.advance(10);
        EXPECT_EQ(f.w.log().count(eng::LogLevel::Error), 0) << scene;
        EXPECT_EQ(f.w.log().count(eng::LogLevel::Warning), 0) << scene;
    }
}

} // namespace
} // namespace game
