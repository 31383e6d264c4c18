/*
 * Drives the runner's screens and rewards in a simulated world and checks what the player would
 * see, earn and lose. A test typically sets the state it needs straight on the panel, the dog or
 * the saved prefs, presses a button by name or hands the dog a pickup, steps time forward, then
 * reads labels, visibility and prefs. Order matters: several checks look between two steps,
 * because a step is what moves the HUD, missions and tutorial along. Some state, such as isGameEnd
 * and the magnet flag, is static, so it belongs to no single world.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "engine/physics/Collider.hpp"
#include "engine/ui/UiLabel.hpp"
#include "engine/ui/UiProgressBar.hpp"
#include "game/runner/CoinRandomActivation.hpp"
#include "game/runner/GameEnd.hpp"
#include "game/runner/ProgressBar.hpp"
#include "game/runner/RandomCoinActivation.hpp"
#include "game/runner/RandomPowerUpSelect.hpp"
#include "game/runner/Tutorials.hpp"
#include "game/runner/coinControl.hpp"
#include "support/FakeAdSdk.hpp"
#include "tests/game/runner/RunnerWorld.hpp"

namespace game {
namespace {

using test::RunnerWorld;

// A null reference counts as not showing. It asks for the state in the hierarchy, so an object
// under a switched-off parent is not up either.
bool up(const eng::Ref<eng::Object>& o) { return o && o->activeInHierarchy(); }
// A missing label yields a marker text, so a comparison fails with a readable message instead of
// dereferencing null.
std::string text(const eng::Ref<eng::UiLabel>& l) { return l ? l->text : "<none>"; }

TEST(RunnerHud, Formats) {
    struct Coins {
        int n;
        const char* shown;
    };
    // Three digits are a minimum width, not a limit: 7 is padded to 007 while 1234 keeps all four
    // digits.
    for (const Coins c : {Coins{0, "000"}, Coins{7, "007"}, Coins{42, "042"}, Coins{999, "999"}, Coins{1234, "1234"}})
        EXPECT_EQ(Ace_IngameUiControl::CoinsText(c.n), c.shown);
    struct Distance {
        float z;
        const char* shown;
    };
    // Distances are rounded, not cut: 5.4 gives 5 and 1234.6 gives 1235. 99999.5 carries over into
    // a sixth digit, and a seventh digit is kept rather than dropped.
    for (const Distance d : {Distance{0, "000000"}, Distance{5.4f, "000005"}, Distance{1234.6f, "001235"},
                             Distance{99999.5f, "100000"}, Distance{1234567, "1234567"}})
        EXPECT_EQ(Ace_IngameUiControl::DistanceText(d.z), d.shown) << d.z;
    struct Multiplier {
        float v;
        const char* shown;
    };
    for (const Multiplier m : {Multiplier{1, "x 1"}, Multiplier{2, "x 2"}, Multiplier{16, "x 16"}})
        EXPECT_EQ(Ace_IngameUiControl::MultiplierText(m.v), m.shown);
}

TEST(RunnerHud, ShowsTheRunsCoinsDistanceAndMultiplier) {
    RunnerWorld r;
    r.quietCourse();
    r.panel().inGameCoinCount = 12;
    r.panel().multiplierValue = 4;
    r.w.advance(3);
    EXPECT_EQ(text(r.panel().coinsCountText), "012");
    EXPECT_EQ(text(r.panel().multiplierCountText), "x 4");
    // The expected text is built from the dog's own z, so the test holds whatever distance the
    // three seconds cover. It also pins that the shown distance is that z.
    EXPECT_EQ(text(r.panel().distanceCountText), Ace_IngameUiControl::DistanceText(r.dog().transform().position().z));
    EXPECT_GT(r.panel().inGameDistance, 10);
}

// Seconds until a bar drained frame by frame at 60 frames a second ends, at exactly 0.
float secondsToEmpty(int level) {
    float fill = 1;
    int frames = 0;
    // Comparing with exactly 0 works only because Drain holds the bar there. The cap of 36000
    // frames, ten minutes, turns a bar that never empties into a failed check instead of an
    // endless loop.
    while (fill != 0 && frames < 60 * 600) {
        fill = ProgressBar::Drain(fill, 1 / 60.0f, level);
        ++frames;
    }
    return static_cast<float>(frames) / 60;
}

TEST(RunnerPowerUpBars, DrainBy4MinusTheLevelAndEndAtZero) {
    // The rate is (4 - level) / 50 of the bar a second: level 1 loses 0.06 and lasts 16.7 s, level
    // 2 loses 0.04 and lasts 25 s, level 3 loses 0.02 and lasts 50 s. Unlimited, level 4 would
    // drain nothing and level 9 would fill the bar. Level 0 is treated as level 1, or it would
    // last only 12.5 s.
    struct Case {
        int level;
        float seconds;
    };
    // Past level 3 a bar drains as level 3 does, so every power-up ends.
    for (const Case c : {Case{1, 50 / 3.0f}, Case{2, 25}, Case{3, 50}, Case{4, 50}, Case{9, 50}, Case{0, 50 / 3.0f}})
        EXPECT_NEAR(secondsToEmpty(c.level), c.seconds, 0.05f) << c.level;
    // One second at level 1 takes 0.06, more than the 0.01 that is left.
    EXPECT_EQ(ProgressBar::Drain(0.01f, 1, 1), 0.0f) << "held at 0, never below";
}

TEST(RunnerPowerUpBars, AMagnetAtLevel1EndsAfterAbout17SecondsAndItsBarRefills) {
    RunnerWorld r;
    r.quietCourse();
    ProgressBar& bars = *ProgressBar::main;
    // The times below hold only for level 1, so another level stops the test here.
    ASSERT_EQ(bars.MagnetValue, 1);
    // The magnet lies 50 units ahead and is handed to the trigger directly, so the power starts
    // now and not when the dog gets there.
    r.dog().onTriggerEnter(r.thing("Magnet", r.dog().transform().position() + eng::Vec3(0, 0, 50), true));
    EXPECT_TRUE(up(r.panel().magnetIndicator));
    EXPECT_TRUE(coinControl::isONMagetPower);
    // 16 s at 0.06 a second leaves 0.04 of the bar: nearly empty, but the power must still be on.
    r.w.advance(16.0);
    EXPECT_TRUE(r.dog().isMagnetIndicator);
    EXPECT_LT(bars.magnetProgressBar->value, 0.05f);
    // This makes 17.2 s in all, past the 16.7 s at which the bar runs out. Indicator, shared
    // magnet flag and dog state must all go off together, and the bar must be full for the next
    // magnet.
    r.w.advance(1.2);
    EXPECT_FALSE(r.dog().isMagnetIndicator);
    EXPECT_FALSE(coinControl::isONMagetPower);
    EXPECT_FALSE(up(r.panel().magnetIndicator));
    EXPECT_EQ(bars.magnetProgressBar->value, 1.0f);
}

TEST(RunnerPause, PausesResumesAndGivesUp) {
    RunnerWorld r;
    r.quietCourse();
    Ace_IngameUiControl& hud = r.panel();
    hud.OnButtonClick("Pause");
    EXPECT_EQ(r.w->time().timeScale(), 0);
    EXPECT_EQ(r.game().currentGameState, RunnerGameState::Pause);
    EXPECT_TRUE(up(hud.PausePanelParent));
    EXPECT_FALSE(up(hud.HUD));
    // The position is compared for exact equality below, since a time scale of 0 must allow no
    // drift at all.
    const float z = r.dog().transform().position().z;
    r.w.advance(1);
    EXPECT_EQ(r.dog().transform().position().z, z) << "nothing moves while paused";
    hud.OnButtonClick("NoGiveUp");
    EXPECT_EQ(r.w->time().timeScale(), 1);
    EXPECT_EQ(r.game().currentGameState, RunnerGameState::Playing);
    EXPECT_TRUE(up(hud.HUD));
    // The second pause leaves by the other button. Giving up must also lift the zero time scale,
    // and it must close the pause panel as the end screen opens.
    hud.OnButtonClick("Pause");
    hud.OnButtonClick("GiveUp");
    EXPECT_EQ(r.w->time().timeScale(), 1);
    EXPECT_EQ(r.game().currentGameState, RunnerGameState::GameOver);
    EXPECT_FALSE(up(hud.PausePanelParent));
    EXPECT_TRUE(up(hud.GameEndMenuParent));
}

// A death, and the continue offer with too few, just enough and more coins.
TEST(RunnerContinue, CostsFiftyCoinsOrShowsTheNotice) {
    struct Case {
        int coins;
        bool continues;
        int left;
    };
    // One coin either side of the price: 49 is refused and stays untouched, 50 is enough and
    // leaves 0, 51 leaves 1.
    for (const Case c : {Case{49, false, 49}, Case{50, true, 0}, Case{51, true, 1}}) {
        RunnerWorld r;
        r.quietCourse();
        r.setCoins(c.coins);
        r.panel().ContinueScreen();
        EXPECT_TRUE(Ace_IngameUiControl::isGameEnd);
        EXPECT_TRUE(up(r.panel().continueScreen));
        r.panel().OnButtonClick("CoinsContinues");
        EXPECT_EQ(r.coins(), c.left) << c.coins;
        EXPECT_FALSE(up(r.panel().continueScreen));
        // The notice and the HUD exclude each other: a paid continue brings the HUD back and
        // clears isGameEnd, a refused one shows the notice and leaves the run ended.
        EXPECT_EQ(up(r.panel().unSufficentCoins), !c.continues) << c.coins;
        EXPECT_EQ(up(r.panel().HUD), c.continues) << c.coins;
        EXPECT_EQ(Ace_IngameUiControl::isGameEnd, !c.continues) << c.coins;
        if (!c.continues) {
            // The notice's button ends the run: straight to the end screen without adverts.
            r.panel().OnButtonClick("NoCoinsGameOver");
            EXPECT_TRUE(up(r.panel().GameEndMenuParent));
            EXPECT_EQ(r.game().currentGameState, RunnerGameState::GameOver);
        }
    }
}

TEST(RunnerEndScreen, PaysOnceWhenShownTwiceAndKeepsTheBest) {
    RunnerWorld r;
    r.quietCourse();
    r.setCoins(100);
    r.prefs().setFloat("BestDistance", 1000);
    Ace_IngameUiControl& hud = r.panel();
    r.dog().CurrentState = PlayerStates::Idle;
    hud.inGameCoinCount = 7;
    // This step comes before the distance is written, because a HUD that is still counting would
    // put the dog's own distance over it.
    r.w.step();
    hud.inGameDistance = 1234.6f; // as the run left it
    hud.GameEnd();
    hud.isGameEnd = true; // the HUD stops counting
    r.w.step();
    EXPECT_EQ(r.coins(), 107);
    // The best is saved unrounded. Only the labels round it, which is why 1234.6 reads 1235
    // further down.
    EXPECT_FLOAT_EQ(r.prefs().getFloat("BestDistance", 0), 1234.6f);
    // GameEnd is a component found under the end screen here, not the HUD's method of the same
    // name called above.
    GameEnd& end = *hud.GameEndMenuParent->getComponentInChildren<GameEnd>();
    EXPECT_TRUE(up(end.newBestScore_Image));
    EXPECT_FALSE(up(end.buttonGroup)) << "the buttons wait for the count";
    r.w.advance(2);
    // State 4 is the one in which the figures stand at their final values and the buttons are up.
    EXPECT_EQ(end.currentState, 4);
    EXPECT_EQ(text(end.finalScore), "1235");
    EXPECT_EQ(text(end.finalCoins), "7");
    EXPECT_EQ(text(end.bestScore), "1235");
    EXPECT_TRUE(up(end.buttonGroup));

    // Hiding the screen and calling GameEnd again makes a real second showing. Were the 7 coins
    // paid again, the total would be 114.
    hud.GameEndMenuParent->setActive(false);
    hud.GameEnd();
    r.w.step(3);
    EXPECT_EQ(r.coins(), 107) << "a second showing pays nothing";
}

TEST(RunnerEndScreen, AShorterRunKeepsTheOldBest) {
    RunnerWorld r;
    r.quietCourse();
    // The fraction shows that the saved best is left alone: the pref must still read 500.4 while
    // the label rounds it to 500.
    r.prefs().setFloat("BestDistance", 500.4f);
    r.dog().CurrentState = PlayerStates::Idle;
    r.w.step();
    r.panel().inGameDistance = 80;
    r.panel().isGameEnd = true;
    r.panel().GameEnd();
    r.w.advance(1);
    GameEnd& end = *r.panel().GameEndMenuParent->getComponentInChildren<GameEnd>();
    EXPECT_FALSE(up(end.newBestScore_Image));
    EXPECT_FLOAT_EQ(r.prefs().getFloat("BestDistance", 0), 500.4f);
    EXPECT_EQ(text(end.bestScore), "500");
    EXPECT_EQ(text(end.finalScore), "80");
}

TEST(RunnerHud, PassingTheBestDistanceIsAnnouncedOnce) {
    // The best goes in through the constructor's callback, whereas the end screen tests write it
    // to the prefs once the world is built.
    RunnerWorld r(true, 1, [](eng::World& w) { w.prefs().setFloat("BestDistance", 20.4f); });
    r.quietCourse();
    while (r.dog().transform().position().z < 19) r.w.step();
    // The loop stops on the first step at or past 19, so this check needs a step to be shorter
    // than the 1.4 units left to 20.4.
    EXPECT_FALSE(up(r.panel().highestScoreAnim));
    while (r.dog().transform().position().z < 21) r.w.step();
    EXPECT_TRUE(up(r.panel().highestScoreAnim));
    EXPECT_EQ(text(r.panel().highestScoreText), "20");
    // The dog runs on beyond the old best all this time, so a banner raised again on later steps
    // would still be up here.
    r.w.advance(3.1);
    EXPECT_FALSE(up(r.panel().highestScoreAnim));
}

TEST(RunnerMissions, EachCompletedMissionIsAnnouncedOnceInOrder) {
    RunnerWorld r;
    r.quietCourse();
    eng::Prefs& prefs = r.prefs();
    // A flag of 1 means the mission is running and 2 that it has been announced. Its counter runs
    // down, and anything from 0 downwards is done, so the barrels at -2 qualify while the jumps
    // with 3 to go do not.
    prefs.setInt("CollectCoins", 1);
    prefs.setInt("MissionCoinsCount", 0);
    prefs.setInt("Barrel", 1);
    prefs.setInt("MissionDestroyBarrelCount", -2);
    prefs.setInt("JumpCount", 1);
    prefs.setInt("MissionJumpCount", 3); // not yet done
    // Coins and barrels are both done already, yet a step announces one mission only. The barrels
    // have to wait for the next step, so neither banner is lost.
    r.w.step();
    EXPECT_EQ(text(r.panel().missionCompletedText), "Collect Coins Completed");
    EXPECT_TRUE(up(r.panel().moveIndicatorAnim));
    EXPECT_EQ(prefs.getInt("CollectCoins", 0), 2);
    r.w.step();
    EXPECT_EQ(text(r.panel().missionCompletedText), "Destroy Barrels Completed");
    EXPECT_EQ(prefs.getInt("Barrel", 0), 2);
    r.w.step(10);
    EXPECT_EQ(text(r.panel().missionCompletedText), "Destroy Barrels Completed") << "nothing else is done";
    EXPECT_EQ(prefs.getInt("JumpCount", 0), 1);
    r.w.advance(4.1);
    EXPECT_FALSE(up(r.panel().moveIndicatorAnim)) << "the banner leaves after 4 seconds";
}

// On a fresh save the run sets every mission up; the magnet's has a flag of its own, apart from
// the store's magnet level, and each is counted down by its own pickups and announced once.
TEST(RunnerMissions, EveryMissionStartsIsCountedAndIsAnnouncedOnce) {
    // Passing false leaves the run unstarted until startRun, which gives the test time to delete
    // the flags and set the store's level first.
    RunnerWorld r(false);
    eng::Prefs& prefs = r.prefs();
    for (const RunnerMission& m : kRunnerMissions) prefs.deleteKey(m.flag);
    prefs.setInt("MagnetPower", 3); // three magnet upgrades bought
    r.startRun();
    r.w.step(2);
    r.quietCourse();
    for (const RunnerMission& m : kRunnerMissions) {
        EXPECT_EQ(prefs.getInt(m.flag, 0), 1) << m.flag;
        EXPECT_EQ(prefs.getInt(m.counter, 0), m.target) << m.counter;
    }
    EXPECT_EQ(prefs.getInt("MagnetPower", 0), 3) << "setting missions up buys nothing";

    PlayerController& dog = r.dog();
    const eng::Vec3 far = dog.transform().position() + eng::Vec3(0, 0, 50);
    // Two pickups are enough to bring the magnet's counter down to done.
    for (int i = 0; i < 2; ++i) dog.onTriggerEnter(r.thing("Magnet", far, true));
    r.w.step();
    EXPECT_EQ(text(r.panel().missionCompletedText), "Collect Magnet Power Completed");
    EXPECT_EQ(prefs.getInt("MagnetPowerMission", 0), 2);
    EXPECT_EQ(prefs.getInt("MagnetPower", 0), 3) << "announcing it leaves the store's level alone";

    // The rest, each finished in turn: every banner comes once, in the list's order.
    for (const RunnerMission& m : kRunnerMissions) {
        // The magnet's mission was announced above, so waiting for its banner again would fail.
        if (prefs.getInt(m.flag, 0) == 2) continue;
        // Writing 0 takes the place of the pickups. One mission is finished per step, so each
        // banner can be matched to its own entry.
        prefs.setInt(m.counter, 0);
        r.w.step();
        EXPECT_EQ(text(r.panel().missionCompletedText), std::string(m.completed));
        EXPECT_EQ(prefs.getInt(m.flag, 0), 2) << m.flag;
    }
    // The last banner's wording would otherwise remain on the label and hide a repeat of that same
    // mission.
    r.panel().missionCompletedText->text = "";
    r.w.step(5);
    EXPECT_EQ(text(r.panel().missionCompletedText), "") << "nothing is announced twice";
    // A later run sets no finished mission up again.
    SetUpRunnerMissions(prefs);
    for (const RunnerMission& m : kRunnerMissions) EXPECT_EQ(prefs.getInt(m.flag, 0), 2) << m.flag;
}

// A fresh save teaches the swipes on the first two runs; the course stays clear until then.
TEST(RunnerTutorial, ShownOnTheFirstTwoRunsOnly) {
    // The bare test world is used here, so the scene is loaded and the play button pressed as a
    // player would do it. One world serves all three runs, because the saved tutorials count has
    // to carry over from run to run.
    eng::test::TestWorld w;
    PlayerIndoorManager::CurrentPlayerName = "DogA";
    registerGameScenes(w.world());
    for (int run = 1; run <= 3; ++run) {
        w.loadNow("Scene_Runner");
        w.step();
        MainMenuScreens::Static->OnButtunClick("PlayButton");
        w.step(2);
        Tutorials* tutorial = w->findObjectOfType<Tutorials>();
        // The pointer is checked first because a run that does not teach may have no Tutorials
        // object to find.
        const bool teaching = tutorial && tutorial->showTuto;
        EXPECT_EQ(teaching, run <= 2) << run;
        EXPECT_EQ(Ace_IngameUiControl::Static->HUD->activeSelf(), run > 2) << run;
        EXPECT_EQ(GameController::Static->isInvoking("GenerateObstacles"), run > 2) << run;
        // The count goes 1, 2, 2: the third run does not teach and so does not raise it.
        EXPECT_EQ(w->prefs().getInt("tutorials", 0), std::min(run, 2));
    }
}

TEST(RunnerTutorial, LeftRightThenUpStartsTheRun) {
    eng::test::TestWorld w;
    PlayerIndoorManager::CurrentPlayerName = "DogA";
    registerGameScenes(w.world());
    w.loadNow("Scene_Runner");
    w.step();
    MainMenuScreens::Static->OnButtunClick("PlayButton");
    w.step(2);
    Tutorials& t = *w->findObjectOfType<Tutorials>();
    EXPECT_EQ(text(t.swipeInfo), "Swipe to Move");
    EXPECT_TRUE(up(t.swipeLeft_Obj));
    w->input().setKey(eng::Key::Right, true); // out of order: nothing
    w.step();
    w->input().setKey(eng::Key::Right, false);
    w.step();
    EXPECT_TRUE(up(t.swipeLeft_Obj));
    // The swipe flag is set directly, without going through a touch. The tutorial moves on from
    // left to right to up, and only for the swipe it is asking for.
    InputController::Static->swipeLeft = true; // a recognised swipe
    w.step();
    EXPECT_TRUE(up(t.swiperight_Obj));
    // If the flag outlived the step, one swipe would be seen again on later steps.
    EXPECT_FALSE(InputController::Static->swipeLeft) << "the step clears the swipe";
    InputController::Static->swipeRight = true;
    w.step();
    EXPECT_TRUE(up(t.swipeUp_Obj));
    EXPECT_EQ(text(t.swipeInfo), "Swipe up to Jump");
    InputController::Static->swipeUp = true;
    w.step();
    // The last swipe does everything in one step: it hides the tutorial, brings the HUD up and
    // starts the obstacle timer that was held back until now.
    EXPECT_FALSE(t.showTuto);
    EXPECT_FALSE(up(t.tutorialParent));
    EXPECT_TRUE(Ace_IngameUiControl::Static->HUD->activeSelf());
    EXPECT_TRUE(GameController::Static->isInvoking("GenerateObstacles"));
}

TEST(RunnerCoins, MagnetBoxAndTheFlightToTheDog) {
    RunnerWorld r;
    r.quietCourse();
    eng::Object& o = r.w->createObject("Coin");
    o.setTag("Coin");
    o.transform().setPosition({0, 0, 200}); // far from the dog until the test says
    auto& box = o.addComponent<eng::BoxCollider>();
    box.isTrigger = true;
    box.size = {1, 1, 0.2f};
    auto& coin = o.addComponent<coinControl>();
    r.w.step();
    PlayerController::switchOnMagnetPower.raise();
    EXPECT_EQ(box.size, eng::Vec3(15, 7, 15));
    PlayerController::switchOFFMagnetPower.raise();
    // The coin returns to its own earlier size, thin depth of 0.2 included, so it has to remember
    // that size when the magnet enlarges the box.
    EXPECT_EQ(box.size, eng::Vec3(1, 1, 0.2f));
    EXPECT_FALSE(coinControl::isONMagetPower);

    // A coin laid while the magnet runs comes with the big box at once.
    coinControl::isONMagetPower = true;
    // No event is raised for this coin. It can learn of the running magnet only from the shared
    // flag, which is why the flag is needed besides the events.
    eng::Object& late = r.w->createObject("LateCoin");
    late.transform().setPosition({0, 0, 300});
    auto& lateBox = late.addComponent<eng::BoxCollider>();
    lateBox.isTrigger = true;
    lateBox.size = {1, 1, 1};
    late.addComponent<coinControl>();
    r.w.step();
    EXPECT_EQ(lateBox.size, eng::Vec3(15, 7, 15));
    // The flag is static, so it is put back by hand before the flight is tested.
    coinControl::isONMagetPower = false;

    // Picked up 10 units ahead: it flies to the dog at 25 units a second.
    r.dog().CurrentState = PlayerStates::Idle;
    r.w.step();
    const eng::Vec3 dog = r.dog().transform().position();
    o.transform().setPosition(dog + eng::Vec3(0, 0, 10));
    coin.MoveToPlayer();
    // The box goes off as the flight starts, so the coin cannot be picked up again on its way.
    EXPECT_FALSE(box.enabled());
    EXPECT_TRUE(coin.moveToPlayer);
    const eng::Vec3 from = o.transform().position();
    const double start = r.w->time().time();
    r.w.advance(0.2);
    // The coin moves in fixed steps of 0.02 s, 0.5 units each, so about 10 steps or 5 units here.
    // Rounding keeps a quotient just under a whole number from losing a step.
    const float steps = std::round(static_cast<float>(r.w->time().time() - start) / 0.02f);
    EXPECT_NEAR(glm::distance(o.transform().position(), from), 25 * 0.02f * steps, 0.3f)
        << "dog moved " << glm::distance(r.dog().transform().position(), dog);
    // That makes about 0.5 s in all. Closing from 10 units to 1 takes 9 units, or 0.36 s at 25 a
    // second, so the coin has arrived by now.
    r.w.advance(0.3);
    EXPECT_FALSE(coin.moveToPlayer) << "within a unit it stops and flies off";
    EXPECT_EQ(coin.newCoinPostionTarget, PlayerController::thisPosition + eng::Vec3(-7, 15, 8));
}

// A row keeps all but its last two coins and adds one at random; a two-way piece shows one way.
TEST(RunnerCoinRows, EndAtRandomAndShowOneOfTwoGroups) {
    RunnerWorld r(false);
    int lastShown = 0, groupTwo = 0;
    for (int n = 0; n < 40; ++n) {
        eng::Object& row = r.w->createObject("Row");
        // Row and piece stay inactive while their lists are filled. The choice is made on
        // activation, and the checks follow with no step in between, so activating earlier would
        // choose from empty lists.
        row.setActive(false);
        auto& rows = row.addComponent<CoinRandomActivation>();
        for (int i = 0; i < 5; ++i) rows.coins.emplace_back(&r.w->createObject("C" + std::to_string(i), &row));
        eng::Object& piece = r.w->createObject("Piece");
        piece.setActive(false);
        auto& groups = piece.addComponent<RandomCoinActivation>();
        groups.group1 = &r.w->createObject("G1", &piece);
        groups.group2 = &r.w->createObject("G2", &piece);
        row.setActive(true);
        piece.setActive(true);
        int shown = 0;
        for (const auto& c : rows.coins) shown += c->activeSelf();
        EXPECT_TRUE(rows.coins[0]->activeSelf() && rows.coins[1]->activeSelf() && rows.coins[2]->activeSelf());
        // The first three of the five coins stay on. At most one of the last two may join them, so
        // 5 is never right.
        EXPECT_TRUE(shown == 3 || shown == 4) << shown;
        lastShown += rows.coins[4]->activeSelf();
        EXPECT_NE(groups.group1->activeSelf(), groups.group2->activeSelf());
        groupTwo += groups.group2->activeSelf();
        r.w->destroy(row);
        r.w->destroy(piece);
    }
    EXPECT_GT(lastShown, 0);
    // An even choice would show the second group about 20 times in 40. The wide bounds catch a
    // choice that leans to one side without failing on ordinary chance.
    EXPECT_GT(groupTwo, 5);
    EXPECT_LT(groupTwo, 35);
}

TEST(RunnerSmashRewards, EverySixthBreakableLeavesAPowerUp) {
    RunnerWorld r;
    r.quietCourse();
    // Power-ups of all four kinds are counted, and the checks use the difference from the first
    // count, so any already in the world do not matter.
    const auto powerUps = [&] {
        int n = 0;
        for (const char* tag : {"Magnet", "Multiplier", "JumpMode", "FlyMode"})
            n += static_cast<int>(r.w->findAllWithTag(tag).size());
        return n;
    };
    const int before = powerUps();
    // Among 13 breakables the 6th and the 12th leave a reward, which makes two. The 13th shows
    // that the count begins afresh after a reward.
    for (int i = 0; i < 13; ++i) {
        eng::Object& barrel = r.w->createObject("Barrel" + std::to_string(i));
        // They start 300 units out, beyond what the dog covers in the 20.5 s below, so the rewards
        // vanish by age and not by being picked up.
        barrel.transform().setPosition({0, 0, 300.0f + 4 * static_cast<float>(i)});
        barrel.addComponent<RandomPowerUpSelect>();
    }
    r.w.step();
    EXPECT_EQ(powerUps() - before, 2);
    // The saved count is no running total of breakables, since it reads 2 after 13 of them.
    EXPECT_EQ(r.prefs().getInt("brokenCount", 0), 2);
    r.w.advance(20.5);
    EXPECT_EQ(powerUps(), before) << "a reward left lying goes after 20 seconds";
}

// Home after a run: the advert it shows is the one whose result it waits for.
TEST(RunnerHome, WaitsForItsOwnVideoThenGoesToTheLivingRoom) {
    auto sdk = std::make_shared<eng::test::FakeAdSdk>();
    // One fake serves as both video and display provider, so its shown list records adverts of
    // either kind.
    RunnerWorld r(true, 1, [&](eng::World& world) {
        world.provide<eng::AdSdkVideo>(sdk);
        world.provide<eng::AdSdkDisplay>(sdk);
    });
    r.quietCourse();
    sdk->setReady("video", true);
    r.panel().OnButtonClick("Home");
    // This has to stop the test on failure, because the next line reads the first entry.
    ASSERT_EQ(sdk->shown.size(), 1u);
    EXPECT_EQ(sdk->shown[0], "video");
    EXPECT_TRUE(r.panel().videoAdShowing);
    sdk->finish("rewardedVideo", eng::AdShowResult::Finished); // someone else's
    r.w.advance(1);
    EXPECT_EQ(r.w->activeSceneName(), "Scene_Runner");
    // A skipped video lets the player go home as well: what counts is that this advert has ended,
    // not how.
    sdk->finish("video", eng::AdShowResult::Skipped);
    // The scene change takes some steps, so the loop waits for it, but no more than 300 steps in
    // case it never comes.
    for (int i = 0; i < 300 && r.w->activeSceneName() != "Scene_LivingRoom"; ++i) r.w.step();
    EXPECT_EQ(r.w->activeSceneName(), "Scene_LivingRoom");
}

TEST(RunnerHome, WithoutAdvertsGoesHomeAtOnce) {
    // No advert provider is handed in here, so there is no result to wait for.
    RunnerWorld r;
    r.panel().OnButtonClick("Home");
    for (int i = 0; i < 300 && r.w->activeSceneName() != "Scene_LivingRoom"; ++i) r.w.step();
    EXPECT_EQ(r.w->activeSceneName(), "Scene_LivingRoom");
}

TEST(RunnerPlayAgain, ReloadsAndStartsTheNextRunHalfASecondLater) {
    RunnerWorld r;
    r.panel().OnButtonClick("PlayAgain");
    // The flag carries the request across the scene reload and is cleared once the new run has
    // been started, which is what the loop below waits for.
    EXPECT_TRUE(GameData::PlayAgain);
    for (int i = 0; i < 120 && GameData::PlayAgain; ++i) r.w.step();
    EXPECT_FALSE(GameData::PlayAgain);
    // The reload builds the scene anew, so the controller is reached through its static pointer at
    // this moment.
    EXPECT_EQ(GameController::Static->currentGameState, RunnerGameState::Playing);
    EXPECT_TRUE(ShowCurrentPlayer::main->started());
}

// Both texts are compared character by character, so a change to the wording or the store id on
// either screen has to be made here too.
TEST(RunnerShare, TheTextNamesTheStoreLink) {
    EXPECT_EQ(Ace_IngameUiControl::ShareText(),
              "I find a cool Runner Game, the link is market://details?id=com.petgame.doghouse . Wish play with "
              "you.Come join me! ");
    EXPECT_EQ(MainMenuScreens::ShareText(),
              "I find a cool Runner Gameo, the link is market://details?id=com.petgame.doghouse . Wish play with "
              "you.Come join me! ")
        << "the menu's own wording";
}

} // namespace
} // namespace game
