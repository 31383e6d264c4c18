/*
 * Kennel doors are opened and closed through the KennelDoor event or by direct calls to the
 * manager, and time is advanced to catch them shut, part way and open. DoorOpening gives the
 * progress from 0 to 1, the leaf rotations show what is seen, and the audio manager tells which
 * bark plays. A full swing ends within about 1.5 s, so waits of 1.55 or 1.6 s cover it.
 */
#include "game/house/DogHouseManager.hpp"

#include <gtest/gtest.h>

#include "Kennels.hpp"
#include "engine/core/World.hpp"
#include "game/frame/ScreenRequests.hpp"

namespace game {
namespace {

using test::Kennels;

// Where a leaf reaches from its hinge: the left leaf along +X and the right one along -X while
// shut; turned half a turn once open.
eng::Vec3 leafReach(Kennels& k, int kennel, const char* leaf) {
    const eng::Object* o = k.kennel(kennel).findChild(std::string("DogHouseDoor/") + leaf);
    return o->transform().localRotation * eng::Vec3{std::string(leaf) == "Left" ? 1.0f : -1.0f, 0, 0};
}
// Flips the right leaf's sign so both leaves read 1 when shut and -1 when open. An open right leaf
// points along +X, giving x = 1 and a result of -1.
float leafReachX(Kennels& k, int kennel, const char* leaf) {
    const float x = leafReach(k, kennel, leaf).x;
    return std::string(leaf) == "Left" ? x : -x;
}

TEST(DogHouseManager, ADoorOpensWithABarkWhenItsDogIsSelectedAndClosesWhenLetGo) {
    Kennels k;
    ScreenRequests::KennelDoor.raise(1, true);
    EXPECT_EQ(k.manager->current_doghouse_tag, 1);
    k.w.advance(0.75);
    EXPECT_GT(k.manager->DoorOpening(1), 0.2f);
    EXPECT_LT(k.manager->DoorOpening(1), 0.8f);
    // Both leaves swing out of the kennel, towards the room.
    EXPECT_LT(leafReach(k, 1, "Left").z, -0.3f);
    EXPECT_LT(leafReach(k, 1, "Right").z, -0.3f);
    // The bark waits for the door to be fully open; part way there is none.
    EXPECT_FALSE(AudioManager::GetAudioIsPlay(k.barks[1]));
    k.w.advance(0.8);
    EXPECT_FLOAT_EQ(k.manager->DoorOpening(1), 1.0f);
    EXPECT_NEAR(leafReachX(k, 1, "Left"), -1.0f, 1e-4f);
    EXPECT_NEAR(leafReachX(k, 1, "Right"), -1.0f, 1e-4f);
    EXPECT_TRUE(AudioManager::GetAudioIsPlay(k.barks[1]));
    EXPECT_FALSE(AudioManager::GetAudioIsPlay(k.barks[0]));
    EXPECT_EQ(k.manager->DoorOpening(0), 0.0f);

    ScreenRequests::KennelDoor.raise(1, false);
    EXPECT_EQ(k.manager->current_doghouse_tag, -1);
    k.w.advance(1.6);
    EXPECT_FLOAT_EQ(k.manager->DoorOpening(1), 0.0f);
    EXPECT_NEAR(leafReachX(k, 1, "Left"), 1.0f, 1e-4f);
    EXPECT_NEAR(leafReachX(k, 1, "Right"), 1.0f, 1e-4f);
}

TEST(DogHouseManager, AnOpeningDoorToldToCloseTurnsBackFromWhereItIsWithoutABark) {
    Kennels k;
    k.manager->OpenDoor(0);
    k.w.advance(0.75);
    const float halfway = k.manager->DoorOpening(0);
    k.manager->CloseDoor(0);
    k.w.step();
    // A closing swing that started from fully open would jump up to 1 here and fail this check.
    EXPECT_LE(k.manager->DoorOpening(0), halfway);
    EXPECT_GT(k.manager->DoorOpening(0), halfway - 0.05f) << "no jump when the door turns back";
    k.w.advance(1.6);
    EXPECT_FLOAT_EQ(k.manager->DoorOpening(0), 0.0f);
    EXPECT_NEAR(leafReachX(k, 0, "Left"), 1.0f, 1e-4f);
    EXPECT_FALSE(AudioManager::GetAudioIsPlay(k.barks[0]));
}

TEST(DogHouseManager, TheBarkBelongsToTheKennelThatOpenedWhateverIsSelectedSince) {
    Kennels k;
    k.manager->OpenDoor(0);
    k.w.advance(0.5);
    // Closing a kennel other than the selected one still clears the selection, yet door 0 keeps
    // swinging and barks when open.
    k.manager->CloseDoor(1); // the selection is gone before the first door is open
    EXPECT_EQ(k.manager->current_doghouse_tag, -1);
    k.w.advance(1.1);
    EXPECT_TRUE(AudioManager::GetAudioIsPlay(k.barks[0]));
    EXPECT_FALSE(AudioManager::GetAudioIsPlay(k.barks[1]));
}

TEST(DogHouseManager, RequestsForKennelsItDoesNotHaveChangeNothing) {
    Kennels k;
    k.manager->dogclip.resize(1); // a bark missing for the second kennel
    // The tags cover below the range, one past the two kennels, and far beyond. With no kennel
    // selected, prices read 0 and nothing counts as bought.
    for (int tag : {-1, 2, 99}) {
        k.manager->OpenDoor(tag);
        EXPECT_EQ(k.manager->current_doghouse_tag, -1);
        EXPECT_EQ(k.manager->CurrentHouse(), nullptr);
        EXPECT_EQ(k.manager->GetPrice(2, 1), 0);
        EXPECT_FALSE(k.manager->GetIsBuy(1, 0));
    }
    // A missing clip must not stop the door: it opens fully and logs no error.
    k.manager->OpenDoor(1);
    k.w.advance(1.6);
    EXPECT_FLOAT_EQ(k.manager->DoorOpening(1), 1.0f);
    EXPECT_EQ(k.w.log().count(eng::LogLevel::Error), 0);
}

} // namespace
} // namespace game
