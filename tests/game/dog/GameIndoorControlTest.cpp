/*
 * Drives the living room through its modes (overview, selected dog, steering, washroom, talk) and
 * checks the mode, the active camera and which component moves the dog. Picking a dog acts at
 * once, going back to the overview takes effect after a delay, and the other switches go through
 * the FadeIn overlay, which drops a request made while a fade is running. The tests therefore wait
 * for one fade to finish before asking for the next change. The last test runs the overlay alone
 * and follows its opacity over time.
 */
#include "game/dog/GameIndoorControl.hpp"

#include <gtest/gtest.h>

#include "game/dog/FadeIn.hpp"
#include "game/frame/CameraManager.hpp"
#include "tests/game/dog/LifeRoom.hpp"

namespace game {
namespace {

using test::LifeRoom;

struct ModeRoom : LifeRoom {
    // DogA and DogB owned, so tag 1 is in the roster and tag 2 is not.
    ModeRoom() {
        w->prefs().setInt("buyDogB", 1);
        roster().InitPlayerVisible();
        w.advance(2.0); // the opening fade has cleared and the map mode is set
    }
    FadeIn& fade() { return *FadeIn::Instance; }
    // A static of the game's class, so it belongs to no particular world and outlives this room.
    GameModel mode() { return GameIndoorControl::_currentModel; }
    CameraManager& cameras() { return *CameraManager::instance; }
    bool shows(const eng::Ref<eng::Object>& camera) { return camera->activeSelf(); }
    const std::string& current() { return PlayerIndoorManager::CurrentPlayerName; }
    bool steered() { return dog().getComponent<PLayerMove>()->enabled(); }
    // Asked separately from steered(), because a dog that is no longer steered need not be on its
    // own yet: it first settles back on its slot.
    bool onItsOwn() { return ai().enabled(); }
};

TEST(GameIndoorControl, TheSceneStartsInTheOverviewWithTheFadeClearing) {
    ModeRoom r;
    EXPECT_EQ(r.mode(), GameModel::MapModel);
    EXPECT_TRUE(r.shows(r.cameras()._mapmovecamera));
    EXPECT_EQ(r.current(), "");
    EXPECT_TRUE(r.fade().Done);
}

TEST(GameIndoorControl, SelectingIgnoresRepeatsAndTagsOutsideTheRoster) {
    ModeRoom r;
    // With two dogs the valid tags are 0 and 1, so 2 and -1 are the nearest values outside on
    // either side.
    r.control().SetGameMapModelToSlectPlayerModel(2, false);
    r.control().SetGameMapModelToSlectPlayerModel(-1, false);
    EXPECT_EQ(r.mode(), GameModel::MapModel) << "no such dog";
    EXPECT_EQ(r.current(), "");

    r.control().SetGameMapModelToSlectPlayerModel(1, false);
    EXPECT_EQ(r.mode(), GameModel::SelectPlayerModel);
    EXPECT_EQ(r.current(), "DogB");
    EXPECT_TRUE(r.shows(r.cameras()._playerstaticcamera));
    r.control().SetGameMapModelToSlectPlayerModel(0, false);
    EXPECT_EQ(r.current(), "DogB") << "a second pick while one is selected is ignored";
    // Passing true skips the rule that a pick counts only in the overview, so the selection moves
    // straight from DogB to DogA.
    r.control().SetGameMapModelToSlectPlayerModel(0, true);
    EXPECT_EQ(r.current(), "DogA") << "unless it is the scene's own";
}

TEST(GameIndoorControl, BackToTheMapSetsTheModeOnlyAfterOneAndAHalfSeconds) {
    ModeRoom r;
    r.control().SetGameMapModelToSlectPlayerModel(0, false);
    r.control().SetGameToMapModel();
    EXPECT_EQ(r.current(), "") << "no current dog at once";
    r.w.advance(1.4);
    EXPECT_EQ(r.mode(), GameModel::SelectPlayerModel);
    r.control().SetGameMapModelToSlectPlayerModel(1, false);
    EXPECT_EQ(r.current(), "") << "a pick during the flight back is ignored";
    // Brings the total to 1.55 seconds, just past the delay of 1.5; the check at 1.4 was just
    // short of it.
    r.w.advance(0.15);
    EXPECT_EQ(r.mode(), GameModel::MapModel);
    r.control().SetGameMapModelToSlectPlayerModel(1, false);
    EXPECT_EQ(r.current(), "DogB");
    // Longer than the delay of 1.5 seconds, so a leftover return to the map would have run by now
    // and overwritten the mode.
    r.w.advance(2);
    EXPECT_EQ(r.mode(), GameModel::SelectPlayerModel) << "no map routine left to undo the pick";
}

// The faded requests: dropped while a fade runs, switching once the screen is covered.
TEST(GameIndoorControl, FadedRequestsWaitForTheFadeAndSwitchWhenTheScreenIsCovered) {
    ModeRoom r;
    r.control().SetGameMapModelToSlectPlayerModel(0, false);
    r.control().SetGameSelectPlayerModelToPlayerMoveModel();
    EXPECT_FALSE(r.fade().Done);
    r.control().SetGameSelectPlayerModelToWashRoomModel(); // a second press during the fade
    // Stops 0.05 seconds before full cover. The next advance of 0.1 ends 0.05 seconds after it, so
    // the switch is pinned to that narrow gap.
    r.w.advance(r.fade().FadeInTime - 0.05f);
    EXPECT_EQ(r.mode(), GameModel::SelectPlayerModel) << "not before the screen is covered";
    EXPECT_GT(r.fade().Opacity(), 0.85f);
    r.w.advance(0.1);
    EXPECT_EQ(r.mode(), GameModel::PlayerMoveModel);
    EXPECT_TRUE(r.shows(r.cameras()._playermovecamera));
    EXPECT_TRUE(r.steered());
    EXPECT_FALSE(r.onItsOwn());
    // Long enough for the overlay to clear and for a request that had been queued, not dropped, to
    // show itself.
    r.w.advance(3);
    EXPECT_EQ(r.mode(), GameModel::PlayerMoveModel) << "the dropped washroom press never switches";
    EXPECT_TRUE(r.fade().Done);

    // Accepted only because the previous fade is done, as the line above has checked.
    r.control().SetGamePlayerMoveModelToSelectPlayerModel();
    r.w.advance(r.fade().FadeInTime + 0.05f);
    EXPECT_EQ(r.mode(), GameModel::SelectPlayerModel);
    EXPECT_FALSE(r.steered());
    r.w.advance(0.25); // the dog settles back on its slot
    EXPECT_TRUE(r.onItsOwn());
    EXPECT_TRUE(r.shows(r.cameras()._playerstaticcamera));
}

TEST(GameIndoorControl, WithoutAnOverlayFadedRequestsAreDropped) {
    ModeRoom r;
    r.control().SetGameMapModelToSlectPlayerModel(0, false);
    r.w->destroy(r.fade().object());
    // Gives the destruction a frame to take effect before the request looks for the overlay.
    r.w.step();
    r.control().SetGameSelectPlayerModelToPlayerMoveModel();
    r.w.advance(2);
    EXPECT_EQ(r.mode(), GameModel::SelectPlayerModel);
}

TEST(GameIndoorControl, WashroomAndTalkGoAndComeBack) {
    ModeRoom r;
    r.control().SetGameMapModelToSlectPlayerModel(0, false);
    r.control().SetGameSelectPlayerModelToWashRoomModel();
    r.w.advance(1.0);
    EXPECT_EQ(r.mode(), GameModel::PLayerWashRoom);
    EXPECT_TRUE(r.shows(r.cameras()._playewashroomcamera));
    EXPECT_TRUE(r.roster()._player_wash.at(0)->activeSelf()) << "DogA's washroom model is shown";
    // Lets the fade run out; the request to go back would otherwise be dropped.
    r.w.advance(3);
    // The same call leads back from the washroom and from steering, whatever its name suggests.
    r.control().SetGamePlayerMoveModelToSelectPlayerModel();
    r.w.advance(3);
    EXPECT_EQ(r.mode(), GameModel::SelectPlayerModel);

    eng::Object& props = r.w->createObject("Talking");
    // Hidden first, so that finding it active later proves that the switch to talking showed it.
    props.setActive(false);
    r.control().TalkingSet = &props;
    r.control().SetGameSelectPlayerModelToVoiceModel();
    r.w.advance(1.0);
    EXPECT_EQ(r.mode(), GameModel::PlayerVoiceState);
    EXPECT_TRUE(props.activeSelf());
    EXPECT_FALSE(r.onItsOwn()) << "frozen while it listens";
    r.w.advance(3);
    r.control().SetGameSelectVoiceModelToPlayerModel();
    r.w.advance(1.0);
    EXPECT_EQ(r.mode(), GameModel::SelectPlayerModel);
    EXPECT_FALSE(props.activeSelf());
    EXPECT_EQ(r.roster()._animation_control.get(), nullptr);
    // After the talk the dog must be driven by its own animation controller again, and the roster
    // must no longer hold one.
    EXPECT_EQ(r.dog().getComponent<PLayerBase>()->m_Animation.get(), r.dog().getComponent<PlayerAniController>());
}

TEST(GameIndoorControl, TheSceneStartFollowsTheModeLeftBehind) {
    struct Case {
        GameModel left;
        const char* current;
        GameModel after;
    };
    const Case cases[] = {{GameModel::MapModel, "", GameModel::MapModel},
                          {GameModel::SelectPlayerModel, "DogA", GameModel::SelectPlayerModel},
                          {GameModel::PlayerMoveModel, "", GameModel::PlayerMoveModel}};
    for (const Case& c : cases) {
        // Declared before the world, so it is destroyed after it and restores the mode once the
        // world is gone.
        test::MapModeAround restore;
        eng::test::TestWorld w; // a fresh start resets the statics, so they are set after it
        GameIndoorControl::_currentModel = c.left;
        // Tag 0 is DogA, which is why the selected case expects that name; the other two modes
        // start with no current dog.
        PlayerIndoorManager::current_list_tag = 0;
        registerGameScenes(w.world());
        w.loadNow("Scene_LivingRoom");
        w.advance(2);
        EXPECT_EQ(PlayerIndoorManager::CurrentPlayerName, c.current) << static_cast<int>(c.left);
        EXPECT_EQ(GameIndoorControl::_currentModel, c.after) << static_cast<int>(c.left);
    }
}

TEST(GameIndoorControl, TheDayChangeAdvancesTheDayAndFillsEveryDogsEnergy) {
    ModeRoom r;
    // Energy is lowered and the food flag set first, so that the reset by the day change can be
    // seen.
    r.info().SetEnergy(-60);
    r.info().SetIsFood(true);
    const int day = r.save().getCurrentDayNum();
    r.control().ChangeDayNight();
    EXPECT_EQ(r.save().getCurrentDayNum(), day + 1);
    EXPECT_EQ(r.stored("Energy"), 100);
    EXPECT_FALSE(r.info().IsFood());
    // DogB is read straight from the stored settings. The fallback of -1 makes a missing entry
    // fail instead of passing for a full one.
    EXPECT_EQ(r.w->prefs().getFloat("DogBEnergy", -1), 100);
}

// The overlay: clearing at the first start, then covering over FadeInTime and clearing over the
// duration it is given.
TEST(FadeIn, OpacityRisesOverFadeInTimeAndFallsOverTheDuration) {
    eng::test::TestWorld w;
    eng::Object& o = w->createObject("Fade");
    // Kept inactive while it is set up, so that its first start uses the times given here and not
    // the defaults.
    o.setActive(false);
    FadeIn& fade = o.addComponent<FadeIn>();
    fade.FadeInTime = 0.5f;
    fade.Duration = 1.0f;
    o.setActive(true);
    w.step();
    EXPECT_NEAR(fade.Opacity(), 1.0f, 0.03f) << "the first start only clears, from covered";
    EXPECT_FALSE(fade.IsFadeIn);
    w.advance(0.5);
    EXPECT_NEAR(fade.Opacity(), 0.5f, 0.03f);
    w.advance(0.55);
    EXPECT_TRUE(fade.Done);
    EXPECT_EQ(fade.Opacity(), 0);

    fade.StartFadeIn(2);
    EXPECT_TRUE(fade.IsFadeIn);
    // Times add up from the request: half covered at 0.25, covered at 0.5, then clearing over 2
    // seconds. At 1.5 half of that has passed, giving 0.5; at 2.4 it is 1.9 of 2, giving 0.05. The
    // end at 2.5 falls inside the last advance.
    const struct {
        double after;
        float opacity;
    } curve[] = {{0.25, 0.5f}, {0.25, 1.0f}, {1.0, 0.5f}, {0.9, 0.05f}};
    for (const auto& at : curve) {
        w.advance(at.after);
        EXPECT_NEAR(fade.Opacity(), at.opacity, 0.03f);
    }
    EXPECT_FALSE(fade.Done);
    w.advance(0.2);
    EXPECT_TRUE(fade.Done);

    // A newer overlay takes over and removes the older one.
    FadeIn& newer = w->createObject("Newer").addComponent<FadeIn>();
    EXPECT_EQ(FadeIn::Instance.get(), &newer);
    // The newer overlay is the current one at once, but the older component is looked for only
    // after a frame, when its removal has gone through.
    w.step();
    EXPECT_EQ(o.getComponent<FadeIn>(), nullptr);
}

} // namespace
} // namespace game
