/*
 * Runs the dog's indoor state machine through simulated time and checks the state, clip, needs,
 * stock and coins that result. Each case builds a fresh LifeRoom, enters a state through the AI's
 * own methods, advances the world clock and then reads the AI's fields or the saved preferences. A
 * table covers the plain transitions; the later tests follow single routines, such as a walk to a
 * spot, a meal, a swipe or a brushing. Timing is the heart of it: readings are taken just before
 * and just after a limit, so changing a duration in the AI means changing the numbers here too.
 */
#include "game/dog/PLayerIndoorAI.hpp"

#include <functional>

#include <gtest/gtest.h>

#include "engine/nav/NavAgent.hpp"
#include "game/care/PotsFoodReaction.hpp"
#include "tests/game/dog/LifeRoom.hpp"

namespace game {
namespace {

using test::LifeRoom;
using State = LifeRoom::State;

// Gives the states readable names so that a failing row prints words instead of enum numbers. A
// state not listed here comes out as "?", which would make two unlisted states compare equal.
const char* name(State s) {
    switch (s) {
    case State::Move: return "Move";
    case State::Idle: return "Idle";
    case State::Sit: return "Sit";
    case State::Bristles: return "Bristles";
    case State::EatFood: return "EatFood";
    case State::EatWater: return "EatWater";
    case State::Wash: return "Wash";
    }
    return "?";
}

// Sends the dog to a point just beside it, with or without a spot to tell on arrival.
void arriveAt(LifeRoom& r, BaseReaction* spot) {
    // The mark belongs to the world and not to this function, because the AI keeps it as its
    // target after the call returns. At 0.05 units away, the arrival falls within the 0.2 s that
    // the table allows.
    eng::Object& mark = r.w->createObject("Mark");
    mark.transform().setPosition(r.dog().transform().position() + eng::Vec3{0.05f, 0, 0});
    r.ai().SetTarget(&mark.transform(), spot, false);
}

// Takes a food reaction from below the spots of slot 0, the slot DogA stands on. The result is
// dereferenced unchecked, so the room must contain one.
PotsFoodReaction& foodSpot(LifeRoom& r) {
    return *r.roster()._player_reaction.at(0)->getComponentInChildren<PotsFoodReaction>();
}

// One table row: enter puts a fresh room into the starting state, then the given seconds of world
// time pass before the state and the check flag are compared.
struct Row {
    const char* what;
    std::function<void(LifeRoom&)> enter;
    double seconds;
    State expected;
    bool checking; // whether the state's per-frame check still runs
};

// (state, event) -> state: each row enters a state, lets time pass and reads where the dog is.
TEST(PLayerIndoorAI, StateTable) {
    // The times lie close to the limits they test. 14.9 s and 15.05 s enclose the 15 s idle wait,
    // 5.35 s is the 5 s meal plus 0.3 s and a small margin, and 21 s and 22.1 s fall before and
    // after the end of 20 s seated plus 2 s of standing up.
    const Row rows[] = {
        {"idle, not picked, 14.9 s", [](LifeRoom& r) { r.ai().ChangeToIdle(); }, 14.9, State::Idle, true},
        {"idle, not picked, 15 s: walks to a spot", [](LifeRoom& r) { r.ai().ChangeToIdle(); }, 15.05, State::Move,
         true},
        {"idle, not picked, no spots: stays with its checks off",
         [](LifeRoom& r) {
             r.noSpots();
             r.ai().ChangeToIdle();
         },
         15.05, State::Idle, false},
        {"idle, picked: never leaves by itself",
         [](LifeRoom& r) {
             // Passing false picks the dog without handing it to the player's steering, so the AI
             // is still the one running. Forty seconds is well over twice the wait after which an
             // unpicked dog walks off.
             r.roster().SetCurrentPLayer(0, false);
             r.ai().ChangeToIdle();
         },
         40, State::Idle, true},
        {"move, arrival with no spot", [](LifeRoom& r) { arriveAt(r, nullptr); }, 0.2, State::Idle, true},
        {"move, arrival at the food bowl", [](LifeRoom& r) { arriveAt(r, &foodSpot(r)); }, 0.2, State::EatFood, true},
        {"eating, 4.9 s", [](LifeRoom& r) { r.ai().ChangeToEatFood(); }, 4.9, State::EatFood, true},
        {"eating, 5 s, then 0.3 s: idle",
         [](LifeRoom& r) {
             r.noSpots();
             r.ai().ChangeToEatFood();
         },
         5.35, State::Idle, true},
        {"drinking, 5 s, then 0.3 s: idle",
         [](LifeRoom& r) {
             r.noSpots();
             r.ai().ChangeToEatWater();
         },
         5.35, State::Idle, true},
        {"sitting, 20 s: stands up, still seated for 2 s", [](LifeRoom& r) { r.ai().ChangeToSit(); }, 21, State::Sit,
         false},
        {"sitting, 20 s and 2 s: walks to a spot", [](LifeRoom& r) { r.ai().ChangeToSit(); }, 22.1, State::Move, true},
        {"brushing, no rubbing", [](LifeRoom& r) { r.ai().ChangeToBristles(); }, 30, State::Bristles, true},
        {"washing: no timer ends it", [](LifeRoom& r) { r.ai().ChangeToWash(); }, 30, State::Wash, true},
    };
    for (const Row& row : rows) {
        // A new room for each row keeps the timers, saved values and selection of one row out of
        // the next.
        LifeRoom r;
        row.enter(r);
        r.w.advance(row.seconds);
        EXPECT_STREQ(name(r.ai()._current_state), name(row.expected)) << row.what;
        EXPECT_EQ(r.ai().is_can_check, row.checking) << row.what;
    }
}

TEST(PLayerIndoorAI, ANotPickedDogWalksToARandomSpotOfItsSlotAndCarriesOn) {
    LifeRoom r;
    r.ai().ChangeToIdle();
    r.w.advance(15.05);
    ASSERT_EQ(r.ai()._current_state, State::Move);
    BaseReaction* spot = r.ai().current_reaction.get();
    ASSERT_NE(spot, nullptr);
    EXPECT_EQ(spot->object().parent(), r.roster()._player_reaction.at(0).get()) << "one of its own spots";
    EXPECT_EQ(r.playing(), "Walk");
    // It gets there over the navigation mesh and does what the spot asks.
    r.w.advance(12);
    // The spot is chosen at random, so the activity it leads to is not known here; the test can
    // only require that the walk has ended.
    EXPECT_NE(r.ai()._current_state, State::Move);
    // Height is left out of the distance: only x and z have to match, and they are compared with
    // the spot's _move_position, not with the spot itself.
    EXPECT_LE(glm::distance(eng::Vec2(r.dog().transform().position().x, r.dog().transform().position().z),
                            eng::Vec2(spot->_move_position->transform().position().x,
                                      spot->_move_position->transform().position().z)),
              0.1f);
}

TEST(PLayerIndoorAI, AMealEndsWithTheNeedSetTheStockLowerAndTwoCoinsOnce) {
    for (const bool water : {false, true}) {
        LifeRoom r;
        r.noSpots();
        const std::string stock = water ? "CurrentWater" : "CurrentEat";
        // One portion is in stock, so the first meal brings it to exactly 0 and the second starts
        // with an empty bowl.
        r.w->prefs().setInt(stock, 1);
        water ? r.ai().ChangeToEatWater() : r.ai().ChangeToEatFood();
        // Need, stock and coins all change together at the five-second mark: nothing has happened
        // at 4.9 s and everything has at 5.1 s.
        r.w.advance(4.9);
        EXPECT_FALSE(water ? r.info().IsWater() : r.info().IsFood());
        EXPECT_EQ(r.coins(), 200);
        r.w.advance(0.2);
        EXPECT_TRUE(water ? r.info().IsWater() : r.info().IsFood());
        EXPECT_EQ(r.w->prefs().getInt(stock, -1), 0);
        EXPECT_EQ(r.coins(), 202);
        EXPECT_EQ(r.playing(), "EatEnd");
        // An empty bowl: the dog still eats, the stock stays at 0.
        water ? r.ai().ChangeToEatWater() : r.ai().ChangeToEatFood();
        // Ten seconds covers the 5 s meal and the 0.3 s after it, but leaves less than the 15 s
        // idle wait, so no further activity starts before the coins are counted.
        r.w.advance(10);
        EXPECT_EQ(r.w->prefs().getInt(stock, -1), 0);
        EXPECT_EQ(r.coins(), 204) << "one reward per meal";
    }
}

// The routines a state leaves behind wait on; the dog may be doing something else by then.
TEST(PLayerIndoorAI, ARoutineThatWaitedNeverUndoesWhatCameAfterIt) {
    {
        LifeRoom r;
        r.ai().ChangeToEatFood();
        // At 5.05 s the meal has paid out, but its closing 0.3 s wait is still running. That wait
        // would end at about 5.3 s, inside the 0.4 s advanced below.
        r.w.advance(5.05);
        EXPECT_EQ(r.coins(), 202);
        arriveAt(r, nullptr);
        // The mark from arriveAt is only 0.05 units away and would be reached at once. Moved about
        // 2.2 units off, it keeps the dog walking for longer than the old wait lasts.
        r.ai().target->transform().setPosition(r.dog().transform().position() + eng::Vec3{2, 0, -1});
        r.ai().ChangeToMove(); // off to a point further away before the meal's 0.3 s are up
        r.w.advance(0.4);
        EXPECT_EQ(r.ai()._current_state, State::Move) << "the walk goes on";
        EXPECT_TRUE(r.ai().is_can_check);
        EXPECT_EQ(r.coins(), 202);
    }
    {
        LifeRoom r;
        r.ai().ChangeToSit();
        // This falls between 20 s, when the dog begins to stand up, and 22 s, when it would walk
        // off.
        r.w.advance(20.5);
        // The player takes over while the dog stands up.
        r.roster().SetCurrentPLayer(0, true);
        // The total is now 23 s, past the 22 s at which an undisturbed dog starts walking, so a
        // leftover routine would have shown itself.
        r.w.advance(2.5);
        EXPECT_EQ(r.ai()._current_state, State::Sit);
        EXPECT_FALSE(r.dog().getComponent<eng::NavAgent>()->hasPath()) << "no walk started under the player";
        // Given back, it idles as the roster tells it.
        r.roster().SetCurrentPlayerScriptsEnable(false, false);
        EXPECT_EQ(r.ai()._current_state, State::Idle);
        EXPECT_TRUE(r.ai().is_can_check);
    }
}

// One swipe: its offset in screen pixels, the energy the dog has beforehand and the clip expected
// in answer.
struct Swipe {
    eng::Vec2 by;
    float energy;
    const char* clip; // "" for no pet
};

TEST(PLayerIndoorAI, PettingNeedsAMoveOverFifteenPixelsAndEnergy) {
    // Fifteen pixels is too short and sixteen is enough. The diagonal 12, 12 counts although
    // neither axis passes fifteen, since its length is about 17; with both axes equal, the
    // vertical one decides the clip. The last row is a long swipe by a dog with no energy.
    const Swipe rows[] = {
        {{15, 0}, 100, ""},           {{16, 0}, 100, "HitRight"}, {{-16, 0}, 100, "HitLeft"},
        {{0, 16}, 100, "HitFront"},   {{0, -16}, 100, "HitBack"}, {{12, 12}, 100, "HitFront"},
        {{-12, -12}, 100, "HitBack"}, {{40, 0}, 0, ""},
    };
    for (const Swipe& s : rows) {
        LifeRoom r;
        // These setters add to the stored value, which starts at 100: -50 leaves 50, and s.energy
        // - 100 leaves exactly s.energy.
        r.info().SetHappy(-50);
        r.info().SetEnergy(s.energy - 100);
        r.roster().SetCurrentPLayer(0, false);
        // The idle clip's name is wiped so that a swipe which starts nothing leaves an empty name
        // to compare with.
        r.dog().getComponent<PlayerAniController>()->m_currentAniClip.clear();
        const eng::Vec3 from{600, 300, 0};
        r.ai().TouchMoveBegin(from);
        r.ai().TouchMoveEnd(from + eng::Vec3{s.by, 0});
        const bool pets = *s.clip != 0;
        const std::string what = std::to_string(s.by.x) + "," + std::to_string(s.by.y);
        EXPECT_EQ(r.playing(), s.clip) << what;
        EXPECT_EQ(r.stored("Happy"), pets ? 55 : 50) << what;
        // Happiness rises by 5 at once, while the point of energy is taken about a second later:
        // still there after 0.9 s, gone after 1.1 s.
        r.w.advance(0.9);
        EXPECT_EQ(r.stored("Energy"), s.energy) << "not yet: " << what;
        r.w.advance(0.2);
        EXPECT_EQ(r.stored("Energy"), pets ? s.energy - 1 : s.energy) << what;
    }
}

TEST(PLayerIndoorAI, PettingOnlyWhileIdling) {
    LifeRoom r;
    r.info().SetHappy(-50);
    // The swipe below is 100 pixels long and the dog has energy, so the eating state is what keeps
    // happiness at 50.
    r.ai().ChangeToEatFood();
    r.ai().TouchMoveBegin({600, 300, 0});
    r.ai().TouchMoveEnd({700, 300, 0});
    EXPECT_EQ(r.stored("Happy"), 50);
}

TEST(PLayerIndoorAI, BrushingCreditsCleanInStepsOfFiveAndEndsAtAHundred) {
    LifeRoom r;
    r.info().SetClean(-80);
    r.ai().ChangeToBristles();
    // A finger held still brushes nothing.
    for (int i = 0; i < 120; ++i) {
        r.ai().TouchMoveBody({500, 300, 0});
        r.w.step();
    }
    // One touch is worth a sixth of a point, ten points a second at 60 frames. The other 119
    // touches repeat the same position and add nothing.
    EXPECT_NEAR(r.ai()._current_bristles_value, 1.0f / 6, 1e-3f) << "only the first touch counted";
    EXPECT_EQ(r.stored("Clean"), 20);

    auto rub = [&](int frames) {
        for (int i = 0; i < frames; ++i) {
            // The x position cycles through 501 to 507, so each touch differs from the one before
            // it and counts as rubbing.
            r.ai().TouchMoveBody({501.0f + static_cast<float>(i % 7), 300, 0});
            r.w.step();
        }
    };
    rub(60); // one second of rubbing: ten points of progress, one credit of about 5 Clean
    // Sixty touches add 60 / 6 = 10 points to the 1/6 from before, about 10.17.
    EXPECT_NEAR(r.ai()._current_bristles_value, 10.2f, 0.2f);
    // Clean climbs from 20 to about 100 over 100 points of progress, roughly 0.8 for each. After
    // 10.2 points that makes about 8, of which one step of 5 has been credited so far.
    EXPECT_NEAR(r.stored("Clean"), 25, 0.2f);
    EXPECT_FALSE(r.info().IsBirstles());
    rub(540);
    // Another 540 / 6 = 90 points would give 100.17, but the value stops at exactly 100.
    EXPECT_FLOAT_EQ(r.ai()._current_bristles_value, 100);
    r.w.step();
    EXPECT_TRUE(r.info().IsBirstles());
    EXPECT_FALSE(r.ai().is_can_check);
    // Clean grows in steps of about 5, so the total may end up to one step away from 100.
    EXPECT_NEAR(r.stored("Clean"), 100, 5.1f);
    EXPECT_EQ(r.coins(), 202);
}

TEST(PLayerIndoorAI, TheMoodFaceFollowsHappinessEveryThreeSeconds) {
    // The border belongs to the lower side: exactly 50 still gives a HappyNo face and 50.5 a Happy
    // one.
    for (const int pick : {1, 4}) {
        EXPECT_EQ(PLayerIndoorAI::MoodSprite(50, pick), "HappyNo" + std::to_string(pick));
        EXPECT_EQ(PLayerIndoorAI::MoodSprite(50.5f, pick), "Happy" + std::to_string(pick));
    }
    LifeRoom r;
    r.noSpots();
    eng::UiImage& icon = *r.ai().playertitle;
    EXPECT_TRUE(icon.object().activeInHierarchy());
    // rfind from position 0 tests for a prefix. HappyNo names begin with Happy as well, so the
    // glad face needs both checks.
    EXPECT_EQ(icon.sprite.rfind("Happy", 0), 0u);
    EXPECT_NE(icon.sprite.rfind("HappyNo", 0), 0u) << "a new dog is glad";
    // Writing the preference directly goes past PlayerInfo, so the icon changes only when the AI
    // next reads the value: not within 2.5 s, but by 3.1 s.
    r.w->prefs().setFloat("DogAHappy", 50);
    r.w.advance(2.5);
    EXPECT_NE(icon.sprite.rfind("HappyNo", 0), 0u) << "not yet";
    r.w.advance(0.6);
    EXPECT_EQ(icon.sprite.rfind("HappyNo", 0), 0u);

    // Over the dog's head as the camera on screen sees it.
    const eng::Vec2 screen = r.w->input().screenSize();
    const eng::Vec3 head = eng::Camera::main(r.w.world())
                               ->worldToScreenPoint(r.dog().transform().position() + eng::Vec3{0, 0.8f, 0}, screen);
    const eng::UiRect shown = icon.screenBounds();
    EXPECT_NEAR(shown.x + shown.w * 0.5f, head.x, 2);
    // The camera counts y upwards from the bottom of the screen and the UI rectangle counts it
    // down from the top, hence the subtraction.
    EXPECT_NEAR(shown.y + shown.h * 0.5f, screen.y - head.y, 2);

    r.roster().SetCurrentPLayer(0, true);
    EXPECT_FALSE(icon.object().activeInHierarchy()) << "hidden while the player steers";
}

} // namespace
} // namespace game
