/*
 * Plays the places in the house that a player can tap or clean, in a complete simulated room, and
 * checks the dog's walk, the timing, the stats and the coins. A test usually picks DogA, triggers
 * a spot and then advances the clock to just before and just after the moment something is due.
 * Dirt wraps such a room with the dog already picked and records the stat prompts. Its dirt
 * appears only after ten seconds, so tests advance past that before they clean.
 */
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/nav/NavAgent.hpp"
#include "game/care/ClickTV.hpp"
#include "game/care/DirtyManager.hpp"
#include "game/care/DirtyReaction.hpp"
#include "game/care/PaoBuJIReaction.hpp"
#include "game/care/PotsFoodReaction.hpp"
#include "game/care/PotsWaterReaction.hpp"
#include "game/care/SceneChangeReaction.hpp"
#include "game/care/UIBirstles.hpp"
#include "game/frame/ScreenRequests.hpp"
#include "game/ui/DragAndDropItem.hpp"
#include "game/ui/UIIndoorManager.hpp"
#include "game/ui/UIWashRoom.hpp"
#include "tests/game/dog/LifeRoom.hpp"

namespace game {
namespace {

using test::LifeRoom;
using State = LifeRoom::State;

// The object and its component must exist in the room, since neither pointer is checked before it
// is used.
template <class T>
T& spot(LifeRoom& r, const char* name) {
    return *r.w->find(name)->getComponent<T>();
}

// DogA picked and standing a step from the point, so a walk there is short.
void pickNear(LifeRoom& r, const eng::Object& point, float away = 0.4f) {
    r.noSpots();
    r.roster().SetCurrentPLayer(0, false);
    const eng::Vec3 at = point.transform().position() + eng::Vec3{away, 0, 0};
    r.dog().transform().setPosition(at);
    // The navigation agent is moved along with the transform, so that the next walk starts from
    // the new place.
    r.dog().getComponent<eng::NavAgent>()->warp(at);
    r.w.step();
}

// Angle in degrees between the dog's forward direction and the way to the target, measured on the
// floor with height ignored. The clamp keeps a dot product that rounding pushed just above 1 from
// turning acos into NaN. The dog must not stand exactly on the target, as a zero vector cannot be
// normalized.
float headingTo(LifeRoom& r, eng::Vec3 to) {
    const eng::Vec3 from = r.dog().transform().position();
    const eng::Vec3 f = r.dog().transform().forward();
    const eng::Vec2 want = glm::normalize(eng::Vec2{to.x - from.x, to.z - from.z});
    return glm::degrees(std::acos(std::clamp(glm::dot(glm::normalize(eng::Vec2{f.x, f.z}), want), -1.0f, 1.0f)));
}

TEST(CareSpots, ABowlPoursShowsItsFoodAndTheDogEatsOnTheClock) {
    for (const bool water : {false, true}) {
        SCOPED_TRACE(water ? "water" : "food");
        LifeRoom r;
        BowlReaction& bowl = water ? static_cast<BowlReaction&>(spot<PotsWaterReaction>(r, "PotsWater"))
                                   : spot<PotsFoodReaction>(r, "PotsFood");
        // The walk has to outlast the pouring, which is done about half a second after the click.
        // With the default distance the dog could arrive before those checks are over.
        pickNear(r, *bowl._move_position, 1.2f); // about a second's walk
        const std::string stock = water ? "CurrentWater" : "CurrentEat";
        r.w->prefs().setInt(stock, 3);
        eng::Object& food = *bowl._food;

        bowl.PlayerClick();
        EXPECT_TRUE(bowl._GiveFood->isPlaying());
        r.w.advance(0.45);
        EXPECT_FALSE(food.activeSelf()) << "not yet poured";
        r.w.advance(0.1);
        EXPECT_TRUE(food.activeSelf());

        double walked = 0;
        // Stepping frame by frame stops right at the arrival, which is time zero for all the waits
        // below. The limit of 5 seconds makes a dog that never arrives fail the next check instead
        // of looping forever.
        while (r.ai()._current_state == State::Move && walked < 5) {
            r.w.step();
            walked += eng::test::TestWorld::kStep;
        }
        ASSERT_EQ(r.ai()._current_state, water ? State::EatWater : State::EatFood);
        const eng::Vec3 bowlAt = bowl.object().transform().position();
        r.w.advance(1.25);
        EXPECT_LT(headingTo(r, bowlAt), 5) << "faces the bowl 1.2 s after arriving";
        r.w.advance(2.15); // 3.4 s after arrival
        EXPECT_TRUE(food.activeSelf());
        r.w.advance(0.15);
        EXPECT_FALSE(food.activeSelf()) << "eaten up 3.5 s after arrival";
        r.w.advance(1.4); // 4.95 s
        EXPECT_EQ(r.coins(), 200);
        // The waits add up to 5.05 seconds after arrival. The meal is booked at 5 seconds, all at
        // once: the need is met, the stock drops from 3 to 2 and the coins rise from 200 to 202.
        r.w.advance(0.1);
        EXPECT_TRUE(water ? r.info().IsWater() : r.info().IsFood());
        EXPECT_EQ(r.w->prefs().getInt(stock, -1), 2);
        EXPECT_EQ(r.coins(), 202);
    }
}

TEST(CareSpots, FoodPouredWithNoDogToComeStaysInTheBowl) {
    LifeRoom r;
    r.noSpots();
    auto& bowl = spot<PotsFoodReaction>(r, "PotsFood");
    bowl.PlayerClick(); // nobody picked
    // Eight seconds is longer than a whole meal, so food that was going to be eaten would be gone
    // by now.
    r.w.advance(8);
    EXPECT_TRUE(bowl._food->activeSelf());
    EXPECT_NE(r.ai()._current_state, State::Move);
    EXPECT_EQ(r.coins(), 200);
}

TEST(CareSpots, TheTvOpensTheGamesOnlyFromTheOverview) {
    for (const bool picked : {true, false}) {
        LifeRoom r;
        r.noSpots();
        if (picked) r.roster().SetCurrentPLayer(0, false);
        r.w->findObjectOfType<ClickTV>()->Click();
        r.w.advance(3);
        EXPECT_EQ(r.w->activeSceneName(), picked ? "Scene_LivingRoom" : "LittleGameSelector");
    }
}

TEST(CareSpots, TheTreadmillAnswersOnlyWhileThePlayerSteers) {
    for (const bool steering : {false, true}) {
        LifeRoom r;
        r.noSpots();
        r.roster().SetCurrentPLayer(0, steering);
        int asked = 0;
        const auto token = PaoBuJIReaction::ShowOnBelt.add([&](eng::Transform&) { ++asked; });
        spot<PaoBuJIReaction>(r, "Treadmill").PlayerClick();
        // ShowOnBelt is static and outlives the room, and the handler refers to a local counter,
        // so it must be removed before the loop body ends.
        PaoBuJIReaction::ShowOnBelt.remove(token);
        EXPECT_EQ(asked, steering ? 1 : 0);
    }
}

TEST(CareSpots, ADoorwayTakesThePickedDogThroughAndLoadsItsScene) {
    {
        LifeRoom r;
        r.noSpots();
        spot<SceneChangeReaction>(r, "DoorTalk").PlayerClick(); // from the overview: straight through
        r.w.advance(4);
        EXPECT_EQ(r.w->activeSceneName(), "Scene_Talking");
    }
    LifeRoom r;
    auto& door = spot<SceneChangeReaction>(r, "DoorStore");
    pickNear(r, door.object());
    door.PlayerClick();
    EXPECT_EQ(r.ai()._current_state, State::Move);
    // The short wait covers only the walk. The scene change follows it and gets a wait of its own.
    r.w.advance(1.5);
    EXPECT_NE(r.ai()._current_state, State::Move) << "arrived";
    r.w.advance(3);
    EXPECT_EQ(r.w->activeSceneName(), "Scene_Store");
}

// ---- floor dirt

struct Dirt {
    LifeRoom r;
    std::vector<std::pair<int, float>> prompts;
    eng::Event<int, float>::Token token;

    Dirt() {
        r.noSpots();
        r.roster().SetCurrentPLayer(0, false);
        // The handler keeps a pointer to this object, so a Dirt must stay where it was built. The
        // event is static, which is why the destructor has to remove the handler.
        token = ScreenRequests::StatPrompt.add([this](int tag, float v) { prompts.emplace_back(tag, v); });
    }
    ~Dirt() { ScreenRequests::StatPrompt.remove(token); }
    DirtyManager& keeper(int dog = 0) { return *r.roster()._all_dirtymanager.at(static_cast<std::size_t>(dog)); }
    DirtyReaction& at(int n) { return *keeper()._dirtyreaction.at(static_cast<std::size_t>(n)); }
    int shown(int dog = 0) {
        int n = 0;
        for (const auto& s : keeper(dog)._dirtyreaction) n += s->object().activeSelf() ? 1 : 0;
        return n;
    }
};

TEST(CareSpots, DirtShowsTenSecondsInUnlessTheFloorIsCleanOrTheDogIsAbsent) {
    {
        Dirt d;
        const int spots = static_cast<int>(d.keeper()._dirtyreaction.size());
        ASSERT_GE(spots, 2);
        d.r.w.advance(9.5);
        EXPECT_EQ(d.shown(), 0);
        d.r.w.advance(0.6);
        EXPECT_EQ(d.shown(), spots);
        EXPECT_EQ(d.shown(1), 0) << "DogB is not in the house";
    }
    Dirt clean;
    // The flag is set before the ten seconds are over, so the floor is already clean when the dirt
    // would appear.
    clean.r.info().SetIsCleanFloor(true);
    clean.r.w.advance(10.5);
    EXPECT_EQ(clean.shown(), 0);
}

struct Drop {
    double at; // seconds after the dirt showed
    int spot;
};
// coins is the gain on top of the 200 at the start, and prompts is the number of spots that really
// got cleaned.
struct DirtCase {
    const char* what;
    std::vector<Drop> drops;
    int prompts;
    int coins;
    bool floorClean;
};

TEST(CareSpots, CleaningTheDirtTable) {
    // Cleaning takes about 1.5 seconds, and a second drop on a spot that is being cleaned counts
    // for nothing. The 2 coins come once, when all three spots are done, whether the cleanings
    // overlap or not.
    const DirtCase cases[] = {
        {"one spot", {{0, 0}}, 1, 0, false},
        {"the same spot twice while it is being cleaned", {{0, 0}, {0.5, 0}}, 1, 0, false},
        {"every spot, one after another", {{0, 0}, {2, 1}, {4, 2}}, 3, 2, true},
        {"every spot, the last two within the same 1.5 s", {{0, 0}, {2, 1}, {2.5, 2}}, 3, 2, true},
        {"every spot at once, and each twice", {{0, 0}, {0, 1}, {0, 2}, {0.2, 0}, {0.2, 1}, {0.2, 2}}, 3, 2, true},
    };
    for (const DirtCase& c : cases) {
        SCOPED_TRACE(c.what);
        Dirt d;
        // SetClean adds to the stat instead of replacing it. Going down by 100 and up by 40 gives
        // a start of 40, so even three spots at +5 reach only 55 and the limit of 100 cannot hide
        // a wrong sum.
        d.r.info().SetClean(-100);
        d.r.info().SetClean(40);
        d.r.w.advance(10.1);
        ASSERT_EQ(d.shown(), 3);
        double now = 0;
        for (const Drop& drop : c.drops) {
            // Drop times count from the moment the dirt showed, so only the difference is
            // advanced: 0, 2 and 2.5 become waits of 0, 2 and 0.5. The drops must therefore be
            // listed in order of time.
            d.r.w.advance(drop.at - now);
            now = drop.at;
            d.at(drop.spot).WaitToVisible();
        }
        d.r.w.advance(1.6);
        EXPECT_EQ(static_cast<int>(d.prompts.size()), c.prompts);
        for (const auto& [tag, value] : d.prompts) {
            EXPECT_EQ(tag, 3);
            EXPECT_FLOAT_EQ(value, 5);
        }
        EXPECT_EQ(d.r.stored("Clean"), 40 + 5 * c.prompts);
        EXPECT_EQ(d.r.coins(), 200 + c.coins);
        EXPECT_EQ(d.r.info().IsCleanFloor(), c.floorClean);
    }
}

TEST(CareSpots, ACleanFloorPaysOnceADayAndTheDirtComesBackAfterTheNight) {
    Dirt d;
    d.r.w.advance(10.1);
    for (int n = 0; n < 3; ++n) d.at(n).WaitToVisible();
    d.r.w.advance(1.6);
    EXPECT_EQ(d.r.coins(), 202);
    EXPECT_EQ(d.r.stored("Clean"), 100) << "already full: stays at 100";
    EXPECT_FLOAT_EQ(d.prompts.back().second, 5) << "the prompt still shows +5";
    // Called directly, because no dirt is left to clean. It reports the floor as finished again,
    // and the reward must not be paid twice.
    d.keeper().ChangePlayCleanFloor(); // a second completion the same day
    EXPECT_EQ(d.r.coins(), 202);

    // This starts the new day: the clean mark is taken back, and the ten seconds until the dirt
    // appears run again.
    d.r.roster().ChangeAllPlayerData();
    EXPECT_FALSE(d.r.info().IsCleanFloor());
    d.r.w.advance(10.1);
    EXPECT_EQ(d.shown(), 3);
    for (int n = 0; n < 3; ++n) d.at(n).WaitToVisible();
    d.r.w.advance(1.6);
    EXPECT_EQ(d.r.coins(), 204) << "a new day, a new reward";
}

} // namespace
} // namespace game

namespace game {
namespace {

TEST(CareSpots, TheRoomHandsItsCarePanelsAndToolsToTheIndoorPanels) {
    LifeRoom r;
    UIIndoorManager& panels = *UIIndoorManager::instance;
    ASSERT_TRUE(panels._uiwashroom);
    ASSERT_TRUE(panels._uibirstles);
    const char* names[] = {"ButtonDownA", "ButtonDownB", "ButtonDownC", "ButtonDownD"};
    for (int i = 0; i < 4; ++i) {
        // Builds paths such as "Tools/Item_SpriteA/Sprite", whose tool must carry the name
        // "ButtonDownA". The cast is needed because 'A' + i is an int, which cannot be appended to
        // a string.
        eng::Object* sprite =
            panels._uiplayer->findChild(std::string("Tools/Item_Sprite") + static_cast<char>('A' + i) + "/Sprite");
        ASSERT_NE(sprite, nullptr);
        auto* tool = sprite->getComponent<DragAndDropItem>();
        ASSERT_NE(tool, nullptr);
        EXPECT_EQ(tool->Current_Obg_Name, names[i]);
    }
    // Both must refer to the same player panel, or the brushing panel would act on a different one
    // from the manager's.
    EXPECT_EQ(panels._uibirstles->getComponent<UIBirstles>()->_uipanelplayer.get(), panels._uiplayer.get());
    panels.SetUIWashRoomVisible();
    r.w.step();
    EXPECT_TRUE(panels._uiwashroom->activeSelf());
    // Opening the wash room starts it at its first step.
    EXPECT_EQ(UIWashRoom::instance->CurrentStepTag, 1);
}

} // namespace
} // namespace game
