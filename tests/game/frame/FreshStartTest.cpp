/*
 * Writes values into six game statics while one World exists, ends that World, and checks that a
 * second World finds every one of them back at its start value.
 */
#include <gtest/gtest.h>

#include "game/dog/GameIndoorControl.hpp"
#include "game/dog/PlayerIndoorManager.hpp"
#include "game/frame/PhoneOrientChanger.hpp"
#include "game/frame/PrefsKey.hpp"
#include "game/frame/ThirdPersonCameraRig.hpp"
#include "support/TestWorld.hpp"

namespace game {
namespace {

// The state the game keeps in statics across scenes is as at program start in every new World.
TEST(FreshStart, TheGameStaticsStartOver) {
    {
        // The inner block ends this World before the next one is built, so the two never overlap.
        // Each value written here differs from the one expected below; a static that already held
        // its start value would pass without being reset.
        eng::test::TestWorld w;
        PlayerIndoorManager::CurrentPlayerName = "DogC";
        PlayerIndoorManager::current_list_tag = 2;
        GameIndoorControl::_currentModel = GameModel::PLayerWashRoom;
        PrefsKey::MoreCloseTime = 12.5f;
        PhoneOrientChanger::orientation = ScreenOrientation::Portrait;
        ThirdPersonCameraRig::is_moving = true;
    }
    eng::test::TestWorld w;
    EXPECT_EQ(PlayerIndoorManager::CurrentPlayerName, "");
    EXPECT_EQ(PlayerIndoorManager::current_list_tag, 0);
    EXPECT_EQ(GameIndoorControl::_currentModel, GameModel::MapModel);
    EXPECT_EQ(PrefsKey::MoreCloseTime, 0.0f);
    EXPECT_EQ(PhoneOrientChanger::orientation, ScreenOrientation::LandscapeLeft);
    EXPECT_FALSE(ThirdPersonCameraRig::is_moving);
}

} // namespace
} // namespace game
