/*
 * Checks how the roster of owned dogs is built, which dog is current and what controls each of
 * them. RosterWorld starts with DogA plus the dogs it is given; InitPlayerVisible rebuilds the
 * list, SetCurrentPLayer picks a dog by its slot number, and SetCurrentPlayerScriptsEnable moves
 * control between the player and the AI. The control helper sums that up as three parts, agent,
 * move and ai, with a dash for each one that is off. Building the roster or returning a dog to its
 * slot freezes it for about 0.2 s, so the clock has to advance before control is read.
 */
#include "game/dog/PlayerIndoorManager.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/dog/RosterRoom.hpp"
#include "game/frame/GameSaveManager.hpp"
#include "game/frame/ObjectPoolManager.hpp"

namespace game {
namespace {

using test::control;
using test::flatDistance;
using test::RosterWorld;

// The roster's order is kept, because the position in the list is the dog's slot and the tests
// compare both.
std::vector<std::string> rosterNames(PlayerIndoorManager& roster) {
    std::vector<std::string> names;
    for (const auto& d : roster.GetAllVisiblePlayer()) names.push_back(d->name());
    return names;
}

// The component is dereferenced unchecked, so this may be used only on objects that carry a
// PlayerInfo.
PlayerInfo& infoOf(eng::Object& dog) { return *dog.getComponent<PlayerInfo>(); }

TEST(PlayerIndoorManager, FreshInstallShowsOnlyDogAOnSlotZeroActingOnItsOwnAfterTheSettle) {
    RosterWorld r;
    EXPECT_EQ(rosterNames(r.roster()), std::vector<std::string>{"DogA"});
    eng::Object& a = r.dog("DogA");
    EXPECT_TRUE(a.activeSelf());
    for (const char* other : {"DogB", "DogC", "DogD", "DogE", "DogF", "DogG", "DogH"})
        EXPECT_FALSE(r.dog(other).activeSelf()) << other;
    EXPECT_EQ(infoOf(a).GetPlayerTag(), 0);
    EXPECT_LT(flatDistance(a.transform().position(), r.slot(0).transform().position()), 0.01f);
    EXPECT_EQ(PlayerIndoorManager::CurrentPlayerName, "");
    EXPECT_EQ(r.roster().GetCurrentPlayer(), nullptr);

    EXPECT_EQ(control(a), "- - -") << "frozen while it settles";
    // The dog is still frozen at 0.15 s and free at 0.25 s, which encloses the 0.2 s settle.
    r.w.advance(0.15);
    EXPECT_EQ(control(a), "- - -");
    r.w.advance(0.1);
    EXPECT_EQ(control(a), "agent - ai");
    EXPECT_LT(flatDistance(a.transform().position(), r.slot(0).transform().position()), 0.3f)
        << "snapped to the floor where it stood";
}

TEST(PlayerIndoorManager, BuyingADogRebuildsTheRosterAndKeepsTheCurrentDogsIndex) {
    RosterWorld r({"DogC"});
    // The first settle has to be over before the rebuild; otherwise the freeze seen below could be
    // left from the start.
    r.w.advance(0.3);
    EXPECT_EQ(rosterNames(r.roster()), (std::vector<std::string>{"DogA", "DogC"}));
    r.roster().SetCurrentPLayer(1, false);
    EXPECT_EQ(PlayerIndoorManager::CurrentPlayerName, "DogC");

    // The shop sells DogB: it goes before DogC, which moves to slot 2.
    infoOf(r.dog("DogB")).SetIsBuy(true);
    // Buying only sets a flag; the list, the slots and the visible dogs change when this call
    // reads the flags again.
    r.roster().InitPlayerVisible();
    EXPECT_EQ(rosterNames(r.roster()), (std::vector<std::string>{"DogA", "DogB", "DogC"}));
    eng::Object& b = r.dog("DogB");
    EXPECT_TRUE(b.activeSelf());
    EXPECT_EQ(infoOf(b).GetPlayerTag(), 1);
    EXPECT_LT(flatDistance(b.transform().position(), r.slot(1).transform().position()), 0.01f);
    EXPECT_EQ(infoOf(r.dog("DogC")).GetPlayerTag(), 2);
    EXPECT_EQ(PlayerIndoorManager::current_list_tag, 2) << "the current dog's index follows it to its new slot";
    EXPECT_EQ(r.roster().GetCurrentPlayer()->name(), "DogC");
    // The rebuild freezes every dog on the roster again, not only the newly bought one.
    for (const char* dog : {"DogA", "DogB", "DogC"}) EXPECT_EQ(control(r.dog(dog)), "- - -") << dog;

    r.w.advance(0.25);
    for (const char* dog : {"DogA", "DogB", "DogC"}) EXPECT_EQ(control(r.dog(dog)), "agent - ai") << dog;

    // The care reward now goes to DogC's new slot.
    r.roster().ShowReward();
    const Pool& pool = ObjectPoolManager::instance->poolList.at(0);
    ASSERT_EQ(pool.activeList.size(), 1u);
    const eng::Vec3 expected = r.slot(2).transform().position() + eng::Vec3(0, 1.2f, 0);
    EXPECT_LT(glm::distance(pool.activeList[0]->transform().position(), expected), 1e-4f);
}

TEST(PlayerIndoorManager, ChoosingAndClearingTheCurrentDog) {
    RosterWorld r({"DogB"});
    r.w.advance(0.3);
    eng::Object& a = r.dog("DogA");
    eng::Object& b = r.dog("DogB");

    // No current dog: -1 only clears the name.
    PlayerIndoorManager::CurrentPlayerName = "DogB";
    a.getComponent<PLayerIndoorAI>()->setEnabled(false);
    r.roster().SetCurrentPLayer(-1, false);
    EXPECT_EQ(PlayerIndoorManager::CurrentPlayerName, "");
    EXPECT_EQ(control(a), "agent - -");
    a.getComponent<PLayerIndoorAI>()->setEnabled(true);

    r.roster().SetCurrentPLayer(1, true);
    EXPECT_EQ(r.roster().GetCurrentPlayer(), b.getComponent<PLayerIndoorAI>());
    EXPECT_EQ(PlayerIndoorManager::CurrentPlayerName, "DogB");
    EXPECT_EQ(PlayerIndoorManager::current_list_tag, 1);
    EXPECT_TRUE(infoOf(b).IsSelect());
    EXPECT_EQ(control(b), "- move -") << "steered: the steering takes the agent off";
    EXPECT_EQ(r.roster()._camera->anchor.get(), &b);

    // Another dog becomes current: the first goes back to acting on its own.
    a.getComponent<test::CountingIndoorAI>()->idles = 0; // entering the scene idled it once
    // Picking DogA releases DogB without a separate call to clear the selection, and it idles DogA
    // exactly once.
    r.roster().SetCurrentPLayer(0, false);
    EXPECT_FALSE(infoOf(b).IsSelect());
    EXPECT_EQ(control(b), "agent - ai");
    EXPECT_TRUE(infoOf(a).IsSelect());
    EXPECT_EQ(a.getComponent<test::CountingIndoorAI>()->idles, 1);

    r.roster().SetCurrentPLayer(-1, false);
    EXPECT_FALSE(infoOf(a).IsSelect());
    EXPECT_EQ(r.roster().GetCurrentPlayer(), nullptr);
    EXPECT_EQ(PlayerIndoorManager::CurrentPlayerName, "");
    // The index returns to 0, which is also the slot of the first dog, so it cannot tell whether a
    // dog is picked; the name and GetCurrentPlayer can.
    EXPECT_EQ(PlayerIndoorManager::current_list_tag, 0);

    // Tags past the roster are refused.
    r.roster().SetCurrentPLayer(5, false);
    EXPECT_EQ(r.roster().GetCurrentPlayer(), nullptr);
}

TEST(PlayerIndoorManager, RosterLookupsByTag) {
    RosterWorld r({"DogE"});
    PlayerIndoorManager& roster = r.roster();
    EXPECT_EQ(roster.GetPlayerLength(), 2);
    // Two dogs make 0 and 1 the valid tags; 5, 2 and -1 cover far past the end, just past it and
    // below zero.
    EXPECT_EQ(roster.GetCurrentPlayer(5), nullptr);
    EXPECT_EQ(roster.GetCurrentPlayer(2), nullptr);
    EXPECT_EQ(roster.GetCurrentPlayer(-1), nullptr);
    ASSERT_NE(roster.GetCurrentPlayer(1), nullptr);
    EXPECT_EQ(roster.GetCurrentPlayer(1)->name(), "DogE");
    r.dog("DogE").setActive(false);
    EXPECT_EQ(roster.GetCurrentPlayer(1), nullptr) << "a hidden dog is not handed out";
}

TEST(PlayerIndoorManager, BackToTheSlotFreezesThenHandsControlBack) {
    RosterWorld r;
    r.w.advance(0.3);
    eng::Object& a = r.dog("DogA");
    r.roster().SetCurrentPLayer(0, true);
    // The dog is moved off its slot and given a destination, so the return has both a position and
    // a path to undo.
    a.transform().setPosition({4, 0.1f, 0});
    a.getComponent<eng::NavAgent>()->setDestination({6, 0, 2});
    // Entering the scene and picking the dog may already have idled it, so the test counts from
    // here.
    const int idlesBefore = a.getComponent<test::CountingIndoorAI>()->idles;

    r.roster().SetCurrentPlayerScriptsEnable(false, true);
    // The dog is put on its slot, facing 90 degrees, within the call itself; only the handing back
    // of control is delayed.
    EXPECT_EQ(control(a), "- - -");
    EXPECT_LT(flatDistance(a.transform().position(), r.slot(0).transform().position()), 0.01f);
    EXPECT_NEAR(a.transform().eulerAngles().y, 90.0f, 0.01f);
    r.w.advance(0.25);
    EXPECT_EQ(control(a), "agent - ai");
    EXPECT_EQ(a.getComponent<test::CountingIndoorAI>()->idles, idlesBefore + 1);
    // A further second gives a surviving path to 6, 0, 2 the time to carry the dog away from the
    // slot.
    r.w.advance(1.0);
    EXPECT_LT(flatDistance(a.transform().position(), r.slot(0).transform().position()), 0.3f)
        << "the old path was dropped";

    r.roster().SetCurrentPlayerScriptsEnable(true, false);
    EXPECT_EQ(control(a), "- move -");
    r.roster().SetCurrentPlayerRunOrWalk(true);
    EXPECT_TRUE(a.getComponent<PLayerMove>()->is_can_run);
}

TEST(PlayerIndoorManager, VoiceFreezeHoldsTheDogsOwnAnimationDriver) {
    RosterWorld r;
    r.w.advance(0.3);
    r.roster().SetCurrentPlayerToVoiceState();
    EXPECT_FALSE(r.roster()._animation_control) << "no current dog, nothing frozen";
    eng::Object& a = r.dog("DogA");
    EXPECT_EQ(control(a), "agent - ai");

    r.roster().SetCurrentPLayer(0, false);
    r.roster().SetCurrentPlayerToVoiceState();
    // Agent, steering and AI are all off now, and the roster keeps hold of the dog's animation
    // driver.
    EXPECT_EQ(control(a), "- - -");
    EXPECT_EQ(r.roster()._animation_control.get(), a.getComponent<PlayerAniController>());
}

TEST(PlayerIndoorManager, WashroomShowsTheCurrentDogsModel) {
    // The object's own name and its PlayerName are kept apart, because the model is chosen by
    // PlayerName: DogC renamed to Rex matches none of the eight.
    struct Row {
        const char* dog;
        const char* playerName;
        int shown; // -1: none
    };
    for (const Row& row :
         {Row{"DogA", "DogA", 0}, Row{"DogB", "DogB", 1}, Row{"DogH", "DogH", 7}, Row{"DogC", "Rex", -1}}) {
        SCOPED_TRACE(row.playerName);
        RosterWorld r({"DogB", "DogC", "DogH"});
        eng::Object& dog = r.dog(row.dog);
        infoOf(dog).PlayerName = row.playerName;
        // Ownership is stored under the PlayerName, so the new name needs its own entry before the
        // roster is rebuilt, or the renamed dog would drop off the list.
        r.w->prefs().setInt(std::string("buy") + row.playerName, 1);
        r.roster().InitPlayerVisible();
        r.roster().SetCurrentPLayer(infoOf(dog).GetPlayerTag(), false);
        // Five is none of the expected results, so it shows whether the index was written; for Rex
        // it has to stay.
        r.roster()._current_index = 5;

        r.roster().SetCurrentPlayerWashRoomPosition();
        EXPECT_TRUE(r.roster()._player_wash[3]->activeSelf()) << "nothing changes before 0.2 s";
        // This passes the 0.2 s delay. Exactly one model may then be visible, and for Rex none,
        // since -1 equals no value of i.
        r.w.advance(0.25);
        for (int i = 0; i < 8; ++i)
            EXPECT_EQ(r.roster()._player_wash[static_cast<std::size_t>(i)]->activeSelf(), i == row.shown) << i;
        EXPECT_EQ(r.roster()._current_index, row.shown >= 0 ? row.shown : 5);
        if (row.shown >= 0) {
            EXPECT_EQ(r.roster().GetWashPlayer(), r.roster()._player_wash[static_cast<std::size_t>(row.shown)].get());
        }
    }
}

TEST(PlayerIndoorManager, ReactionsReachTheDogOnlyWhileItActsOnItsOwn) {
    RosterWorld r;
    r.w.advance(0.3);
    auto& spot = r.w->createObject("Bowl").addComponent<test::CountingReaction>();
    r.roster().SetPLayerReaction(&spot, false);
    EXPECT_EQ(spot.handed, 0) << "no current dog";

    r.roster().SetCurrentPLayer(0, false);
    r.roster().SetPLayerReaction(&spot, false);
    EXPECT_EQ(spot.handed, 1);
    // Handing over no reaction at all has to be accepted while a dog is current.
    r.roster().SetPLayerReaction(nullptr, false);

    r.roster().SetCurrentPlayerScriptsEnable(true, false);
    // The dog is still the current one; only the steering has changed since the call that was
    // counted, so the count must stay at 1.
    r.roster().SetPLayerReaction(&spot, true);
    EXPECT_EQ(spot.handed, 1) << "ignored while the player steers";
}

TEST(PlayerIndoorManager, NightRefillsEveryOwnedDog) {
    RosterWorld r({"DogD", "DogG"});
    const std::vector<std::string> owned{"DogA", "DogD", "DogG"};
    // Marks all four needs as met and takes 70 from the energy of 100, leaving 30, so a refill
    // shows in each value.
    auto dirty = [&](PlayerInfo& info) {
        info.SetIsFood(true);
        info.SetIsWater(true);
        info.SetIsBirstles(true);
        info.SetIsCleanFloor(true);
        info.SetEnergy(-70);
    };
    for (const std::string& name : owned) dirty(infoOf(r.dog(name)));
    // DogB is not owned. It gets the same treatment so that the last checks can show the night
    // passing it by.
    dirty(infoOf(r.dog("DogB")));
    infoOf(r.dog("DogD")).SetDay(4);

    r.roster().ChangeAllPlayerData();
    for (const std::string& name : owned) {
        SCOPED_TRACE(name);
        PlayerInfo& info = infoOf(r.dog(name));
        EXPECT_FALSE(info.IsFood() || info.IsWater() || info.IsBirstles() || info.IsCleanFloor());
        EXPECT_FLOAT_EQ(info.GetEnergy(), 100);
    }
    EXPECT_EQ(infoOf(r.dog("DogA")).GetDay(), 2);
    // DogD was given four days more than DogA and keeps that lead through the night: 6 against 2.
    EXPECT_EQ(infoOf(r.dog("DogD")).GetDay(), 6);
    PlayerInfo& unowned = infoOf(r.dog("DogB"));
    EXPECT_TRUE(unowned.IsFood());
    EXPECT_FLOAT_EQ(unowned.GetEnergy(), 30);
}

TEST(PlayerIndoorManager, CareRewardPaysTwoCoinsWithAPooledEffectAboveTheSlot) {
    RosterWorld r;
    GameSaveManager& save = *Singleton<GameSaveManager>::Instance();
    // Coins are compared with the amount at the start, so the test does not depend on what a new
    // save holds.
    const int before = save.getCurrentCoin();
    r.roster().SetCurrentPLayer(0, false);
    r.roster().ShowReward();
    EXPECT_EQ(save.getCurrentCoin(), before + 2);
    // The new total has to be in the preferences straight away, not only in the manager's memory.
    EXPECT_EQ(r.w->prefs().getInt("CurrentCoin", -1), before + 2);

    r.roster().ShowReward();
    EXPECT_EQ(save.getCurrentCoin(), before + 4);
    const Pool& pool = ObjectPoolManager::instance->poolList.at(0);
    EXPECT_EQ(pool.poolTemplate.get(), r.roster().rewardeffect.get());
    EXPECT_EQ(pool.activeList.size(), 2u);
    // Two effects in use and 18 waiting make a pool of 20. No time passes between the two rewards,
    // so the first copy has not been returned and the second needs one of its own.
    EXPECT_EQ(pool.inactiveList.size(), 18u);
    const eng::Vec3 expected = r.slot(0).transform().position() + eng::Vec3(0, 1.2f, 0);
    for (const auto& copy : pool.activeList) EXPECT_LT(glm::distance(copy->transform().position(), expected), 1e-4f);
    EXPECT_EQ(r.w.log().count(eng::LogLevel::Error), 0);
}

} // namespace
} // namespace game
