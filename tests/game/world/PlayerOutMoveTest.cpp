/*
 * Checks how the walked dog is chosen and how it walks, falls, jumps and takes a hit. Most tests
 * load the town, give input or a command through PlayerOutDoorManager or the mover, step the
 * world, then read the mover's public fields and the dog's energy or agility. The fall test builds
 * a bare dog without the town, so that its height changes only by hand. Frames and seconds are
 * counted closely, so a changed timer, ramp or cost shows up here.
 */
#include "game/world/PlayerOutMove.hpp"

#include <gtest/gtest.h>

#include <vector>

#include "engine/anim/Animator.hpp"
#include "game/dog/PlayerAniController.hpp"
#include "game/dog/PlayerIndoorManager.hpp"
#include "game/frame/GameSaveManager.hpp"
#include "game/frame/Singleton.hpp"
#include "tests/game/world/OutDoorTown.hpp"

namespace game {
namespace {

using State = PLayerMoveBase::PlayerState;
using test::OutDoorTown;

TEST(PlayerOutDoorManager, ChoosesTheSelectedDogWhenOwnedElseTheFirstOwned) {
    struct Case {
        std::vector<const char*> owned;
        const char* current;
        const char* walked;
    };
    const Case cases[] = {
        {{"DogA"}, "", "DogA"},
        {{"DogA", "DogC"}, "DogC", "DogC"},
        {{"DogA", "DogC"}, "DogB", "DogA"},       // not owned: the first owned
        {{"DogA", "DogC"}, "Clone DogC", "DogC"}, // a name that holds the dog's name
        {{"DogB", "DogE"}, "", "DogB"},           // the first owned need not be the first dog
        {{"DogB", "DogE"}, "DogA", "DogB"},
    };
    for (const Case& c : cases) {
        // The save and the selected name have to be in place before the town loads, because the
        // checks follow the load with no further call to choose a dog. CurrentPlayerName is static
        // and would carry over from the previous case, so even the empty name is written.
        OutDoorTown town([&](eng::World& world) {
            world.prefs().setInt("IsFirst", 0); // no free first dog: only the owned ones below
            for (const char* name : c.owned) Singleton<GameSaveManager>::Instance()->SaveGoodsIsBuy(name, true);
            PlayerIndoorManager::CurrentPlayerName = c.current;
        });
        PlayerOutDoorManager& manager = *PlayerOutDoorManager::instance;
        ASSERT_NE(manager.GetCurrentPlayer(), nullptr) << c.current;
        EXPECT_EQ(manager.GetCurrentPlayer()->object().name(), c.walked) << "indoors " << c.current;
        EXPECT_EQ(manager._player_move_snap.size(), c.owned.size());
        int shown = 0;
        // activeSelf adds 1 for a dog that is switched on, so a sum of 1 rules out both a hidden
        // walker and a second dog left showing.
        for (const auto& d : manager._player_move) shown += d->object().activeSelf();
        EXPECT_EQ(shown, 1) << "only the walked dog shows";
    }
}

TEST(PlayerOutMove, TheWalkStartsWalkingRampsBy002AFrameAndIdlesAfterHalfASecondWithoutInput) {
    OutDoorTown town;
    PlayerOutMove& move = town.move();
    EXPECT_FALSE(move.is_can_run) << "every walk starts in walk mode";
    town.push({0, 0.3f}); // a slight push counts as a full one
    town.w.step();
    EXPECT_EQ(move._current_state, State::Move);
    // The first frame with input only enters Move; the ramp adds its first 0.02 on the second.
    town.w.step();
    EXPECT_FLOAT_EQ(move.current_walk_speed, 0.02f);
    // Five more frames could bring the speed to 0.12 at most, so equality with walk_speed shows
    // that the ramp got there and stopped.
    town.w.step(5);
    EXPECT_FLOAT_EQ(move.current_walk_speed, move.walk_speed) << "at most the top walking speed";

    // Pulled back: backing up to half the walking speed, in run mode too, and no turning.
    PlayerOutDoorManager::instance->SetCurrentPlayerRunOrWalk(true);
    const float yaw = town.dog().transform().eulerAngles().y;
    // The sideways 0.5 matters: without it an unchanged yaw would not prove that pulling back
    // suppresses turning.
    town.push({0.5f, -1});
    town.w.step(20);
    EXPECT_FLOAT_EQ(move.current_run_speed, -0.5f * move.walk_speed);
    EXPECT_NEAR(town.dog().transform().eulerAngles().y, yaw, 1e-3f);

    // Let go: slowing by 0.02 a frame, idle once half a second without input has added up.
    PlayerOutDoorManager::instance->SetCurrentPlayerRunOrWalk(false);
    town.push({0, 1});
    town.w.step(5);
    town.push({0, 0});
    town.w.step();
    EXPECT_FLOAT_EQ(move.current_walk_speed, move.walk_speed - 0.02f);
    town.w.step(10);
    town.push({0, 1}); // a short push in between does not reset the count
    town.w.step(3);
    town.push({0, 0});
    // The frames without input were 1 + 10, and these 18 make 29, so the dog is still in Move. One
    // more makes 30, the half second, and it goes idle. Had the three pushed frames reset the
    // count, it would stand at only 19 by then.
    town.w.step(18);
    EXPECT_EQ(move._current_state, State::Move);
    town.w.step();
    EXPECT_EQ(move._current_state, State::Idle);
    EXPECT_EQ(move.current_walk_speed, 0.0f);
}

// A dog in the air with nothing below, taken down by hand a tenth at a time.
struct Falling {
    eng::test::TestWorld w;
    eng::Object* dog = nullptr;
    PlayerOutMove* move = nullptr;
    PlayerInfo* info = nullptr;

    Falling() {
        dog = &w->createObject("DogA");
        info = &dog->addComponent<PlayerInfo>();
        move = &dog->addComponent<PlayerOutMove>();
        // With gravity off the dog stays where the test puts it, so the depth of a drop is exact.
        move->gravity = 0;
        dog->transform().setPosition({0, 10, 0});
        w.step();
        w->input().setPadDirection({0, 1}); // moving: the fall check runs
        w.step();
    }
    void drop(float depth) {
        // Adding 0.5 before the cast rounds to the nearest step, so 2.9 gives 29 steps even if the
        // product lands just under 29. Heights are taken from 10 on every call, not from where the
        // dog is, so a second call first lifts it to 9.9.
        const int steps = static_cast<int>(depth * 10 + 0.5f);
        for (int i = 1; i <= steps; ++i) {
            dog->transform().setPosition({0, 10 - 0.1f * static_cast<float>(i), 0});
            w.step();
        }
    }
};

TEST(PlayerOutMove, TheGaitBoolsFollowTheModeAndTheSpeed) {
    OutDoorTown town;
    const eng::Animator& animator = *town.dog().getComponent<PlayerAniController>()->gameobj_animtor;
    // Joins the names of all gait bools that are on, so two at once give a text such as
    // "Walk+Run", which matches no expected value, and none gives an empty one.
    auto gait = [&] {
        std::string on;
        for (const char* name : {"Idle", "Walk", "Run", "Back"})
            if (animator.getBool(name)) on += on.empty() ? name : std::string("+") + name;
        return on;
    };
    EXPECT_EQ(gait(), "Idle");
    struct Case {
        bool run;
        eng::Vec2 stick;
        const char* shown;
    };
    const Case cases[] = {
        {false, {0, 1}, "Walk"},  {false, {1, 0}, "Back"},                         // turning on the spot while walking
        {false, {0, -1}, "Back"}, {true, {0, 1}, "Run"},   {true, {1, 0}, "Walk"}, // turning on the spot in run mode
        {true, {0, -1}, "Back"},
    };
    for (const Case& c : cases) {
        PlayerOutDoorManager::instance->SetCurrentPlayerRunOrWalk(c.run);
        town.push({0, 0});
        // Longer than the half second that leads to idle, so no speed or state from the previous
        // case leaks into the next.
        town.w.advance(0.6); // idle again, speed 0
        town.push(c.stick);
        town.w.advance(0.3);
        EXPECT_EQ(gait(), c.shown) << (c.run ? "run " : "walk ") << c.stick.x << "," << c.stick.y;
    }
}

TEST(PlayerOutMove, AFallCosts20EnergyForEachThreeUnitsOfDrop) {
    struct Case {
        float depth;
        float energyLost;
    };
    // The pairs sit on both sides of a threshold: 2.9 is still free, 3.0 pays once, 5.9 has still
    // paid once and 6.0 pays again.
    for (const Case c : {Case{2.9f, 0}, Case{3.0f, 20}, Case{5.9f, 20}, Case{6.0f, 40}}) {
        Falling f;
        const float before = f.info->Energy();
        f.drop(c.depth);
        EXPECT_NEAR(before - f.info->Energy(), c.energyLost, 1e-3f) << "a drop of " << c.depth;
    }
    // Going up again, or landing, starts the count afresh.
    Falling f;
    const float before = f.info->Energy();
    f.drop(2.5f);
    f.dog->transform().setPosition({0, 9, 0});
    f.w.step();
    // The dog fell from 10 to 7.5, rose to 9 and then 9.9, and now falls 2.4 more. Added up that
    // is 4.9 and would cost 20, but neither fall alone reaches 3.
    f.drop(2.5f);
    EXPECT_EQ(f.info->Energy(), before);
}

TEST(PlayerOutMove, AJumpNearAHurdleGivesAgilityAtOnceAndCostsEnergyHalfASecondLater) {
    OutDoorTown town;
    PlayerOutMove& move = town.move();
    town.info().SetAgility(-50);
    ASSERT_FALSE(move.obstacle.empty());
    const eng::Vec3 hurdle = move.obstacle[0]->transform().position();

    // Far from every hurdle: nothing changes.
    town.placeDog({hurdle.x + 4, 0, hurdle.z - 3});
    ASSERT_TRUE(move.IsGrounded());
    float agility = town.info().Agility(), energy = town.info().Energy();
    town.move().SetPlayerJump();
    EXPECT_TRUE(move.Is_Jump);
    town.w.advance(0.1);
    EXPECT_GT(town.dog().transform().position().y, 0.1f) << "off the ground";
    town.w.advance(1.5);
    EXPECT_FALSE(move.Is_Jump);
    EXPECT_EQ(town.info().Agility(), agility);
    EXPECT_EQ(town.info().Energy(), energy);

    // Within 2.5 units (over the ground, whatever the height): +3 at once, -2 half a second on.
    town.placeDog({hurdle.x + 1.5f, 0, hurdle.z - 1.9f});
    // The dog stands 1.5 and 1.9 units off, about 2.42 over the ground and just inside the range;
    // the earlier spot, 4 and 3 off, was 5 away.
    energy = town.info().Energy();
    PlayerOutDoorManager::instance->SetCurrentPlayerJump();
    EXPECT_EQ(town.info().Agility(), agility + 3);
    EXPECT_EQ(town.info().Energy(), energy);
    move.SetPlayerJump(); // already jumping
    town.w.advance(0.3);
    // Neither repeated call may start a jump, or agility would rise by 3 again and a second energy
    // charge would follow.
    move.SetPlayerJump(); // in the air
    EXPECT_EQ(town.info().Agility(), agility + 3);
    town.w.advance(0.25);
    EXPECT_NEAR(town.info().Energy(), energy - 2, 1e-4f);
    town.w.advance(1.5);
    EXPECT_NEAR(town.info().Energy(), energy - 2, 1e-4f) << "charged once";
    EXPECT_EQ(town.info().Agility(), agility + 3);
}

TEST(PlayerOutMove, AHitFreezesTheDogFor25SecondsAndASecondHitMeanwhileIsIgnored) {
    OutDoorTown town;
    PlayerOutMove& move = town.move();
    const float energy = town.info().Energy();
    PlayerOutDoorManager::instance->SetCurrentPlayerHit();
    EXPECT_TRUE(move.Is_Hit);
    EXPECT_NEAR(town.info().Energy(), energy - 10, 1e-4f);

    town.push({0, 1});
    const eng::Vec3 at = town.dog().transform().position();
    town.w.advance(1.0);
    PlayerOutDoorManager::instance->SetCurrentPlayerHit();
    EXPECT_NEAR(town.info().Energy(), energy - 10, 1e-4f) << "ignored while down";
    // The dog has now been down for 1.0 + 1.4 = 2.4 seconds, and the next 0.15 passes the 2.5
    // mark. If the second hit had restarted the time, it would stay down until 3.5.
    town.w.advance(1.4);
    EXPECT_TRUE(move.Is_Hit);
    EXPECT_LT(glm::length(town.dog().transform().position() - at), 1e-3f) << "nothing moves while down";
    town.w.advance(0.15);
    EXPECT_FALSE(move.Is_Hit) << "up again 2.5 seconds after the first hit";
    town.w.advance(0.5);
    EXPECT_GT(glm::length(town.dog().transform().position() - at), 0.5f) << "and walking on";
    // Once the dog is up, a hit counts again, so the total loss is 20.
    PlayerOutDoorManager::instance->SetCurrentPlayerHit();
    EXPECT_NEAR(town.info().Energy(), energy - 20, 1e-3f);
}

} // namespace
} // namespace game
