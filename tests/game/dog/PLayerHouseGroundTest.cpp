/*
 * Checks when a tap on a kennel floor selects the dog of that slot and when it is ignored. The
 * fixture builds the living room and registers a mode controller in a static pointer; the tests
 * tap by calling Click directly and read the outcome from the roster.
 */
#include "game/dog/PLayerHouseGround.hpp"

#include <gtest/gtest.h>

#include "engine/physics/Collider.hpp"
#include "game/dog/GameIndoorControl.hpp"
#include "tests/game/dog/SteeredRoom.hpp"

namespace game {
namespace {

// The living room with DogA and DogB and a mode controller to take the selection.
struct KennelRoom : test::SteeredRoom {
    KennelRoom() : SteeredRoom(false) {
        GameIndoorControl::instance = &w->createObject("GameIndoorControl").addComponent<GameIndoorControl>();
    }
    // The pointer is static and would outlive the world that owns the controller; this body runs
    // before the base class tears that world down.
    ~KennelRoom() { GameIndoorControl::instance = nullptr; }
    PLayerHouseGround& floor(int i) {
        return *w->find("KennelFloor" + std::to_string(i))->getComponent<PLayerHouseGround>();
    }
};

TEST(PLayerHouseGround, ATapInTheFirstTwoSecondsDoesNothingAndSelectsTheKennelsDogAfter) {
    KennelRoom room;
    PLayerHouseGround& kennel = room.floor(0);
    EXPECT_EQ(kennel.player_tag, 0);
    EXPECT_TRUE(kennel.getComponent<eng::BoxCollider>()->isTrigger) << "a tap target the dogs walk through";
    EXPECT_EQ(kennel.object().layer(), room.w->layers().find("SceneObj"));

    room.w.advance(1.5); // 1.8 s since the scene started
    kennel.Click();
    EXPECT_EQ(room.roster().GetCurrentPlayer(), nullptr);
    // The total is now 2.1 s, just past the two-second limit.
    room.w.advance(0.3);
    kennel.Click();
    ASSERT_NE(room.roster().GetCurrentPlayer(), nullptr);
    EXPECT_EQ(PlayerIndoorManager::CurrentPlayerName, "DogA");
}

TEST(PLayerHouseGround, WithADogSelectedOrNoModeControllerATapDoesNothing) {
    KennelRoom room;
    // The purchase has to be stored before the roster is rebuilt, or DogB would have no slot 1 to
    // tap.
    room.w->prefs().setInt("buyDogB", 1);
    room.roster().InitPlayerVisible();
    room.w.advance(2.0);
    room.roster().SetCurrentPLayer(0, false);
    room.floor(1).Click();
    EXPECT_EQ(PlayerIndoorManager::CurrentPlayerName, "DogA") << "the selected dog stays";

    // With the selection cleared, the missing controller is the only thing left to stop the tap.
    room.roster().SetCurrentPLayer(-1, false);
    GameIndoorControl::instance = nullptr;
    room.floor(1).Click();
    EXPECT_EQ(room.roster().GetCurrentPlayer(), nullptr);
}

} // namespace
} // namespace game
