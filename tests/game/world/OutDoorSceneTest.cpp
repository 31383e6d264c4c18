/*
 * Loads the outdoor and camera scenes whole and checks that dog, camera rig and scene changes fit
 * together. Each test registers the scenes, loads one and lets it run for a moment before reading
 * the managers' static instances, which are there only once the scene is up. The first two also
 * require an error-free log, which catches faults in the setup that no single check looks at.
 */
#include <gtest/gtest.h>

#include "engine/physics/Collider.hpp"
#include "engine/render/Camera.hpp"
#include "engine/ui/UiButton.hpp"
#include "game/dog/PLayerBase.hpp"
#include "game/dog/PlayerIndoorManager.hpp"
#include "game/frame/GameSaveManager.hpp"
#include "game/frame/Singleton.hpp"
#include "game/frame/ThirdPersonCameraRig.hpp"
#include "game/scenes/GameScenes.hpp"
#include "game/world/ArManager.hpp"
#include "game/world/PlayerOutDoorManager.hpp"
#include "game/world/PlayerOutMove.hpp"
#include "support/TestWorld.hpp"

namespace game {
namespace {

TEST(OutDoorScene, StartsOnAFreshSaveWithTheFirstDogFollowedByTheCamera) {
    eng::test::TestWorld w;
    registerGameScenes(w.world());
    w.loadNow("Scene_OutDoor");
    w.advance(1.0);
    ASSERT_TRUE(PlayerOutDoorManager::instance);
    PLayerBase* dog = PlayerOutDoorManager::instance->GetCurrentPlayer();
    ASSERT_NE(dog, nullptr);
    EXPECT_EQ(dog->object().name(), "DogA");
    auto* rig = w->findObjectOfType<ThirdPersonCameraRig>();
    ASSERT_NE(rig, nullptr);
    EXPECT_EQ(rig->anchor.get(), &dog->object());
    EXPECT_TRUE(rig->IsLive());
    // On failure the first error line is added to the message, so the cause can be read from the
    // test output.
    EXPECT_EQ(w.log().count(eng::LogLevel::Error), 0)
        << (w.log().lines(eng::LogLevel::Error).empty() ? "" : w.log().lines(eng::LogLevel::Error)[0]);
}

} // namespace
} // namespace game

namespace game {
namespace {

TEST(ArgumentedRealityScene, ShowsTheWalksDogAndLeadsBackToTheLivingRoom) {
    eng::test::TestWorld w;
    registerGameScenes(w.world());
    w.loadNow("Scene_LivingRoom");
    w.advance(1.0);
    auto* cameraButton = w->find("ButtonAr")->getComponent<eng::UiButton>();
    EXPECT_TRUE(cameraButton->interactable) << "the top bar's camera button leads somewhere now";
    // Both the purchase and the choice of DogC have to be made before the click, because the next
    // scene takes its dog from them. The name is static, so it survives the change of scene.
    Singleton<GameSaveManager>::Instance()->SaveGoodsIsBuy("DogC", true);
    PlayerIndoorManager::CurrentPlayerName = "DogC";
    cameraButton->click();
    w.advance(3);
    ASSERT_EQ(w->activeSceneName(), "Scene_ArgumentedReality");
    ASSERT_TRUE(ArManager::instance);
    ASSERT_NE(ArManager::instance->_current_player.get(), nullptr);
    EXPECT_EQ(ArManager::instance->_current_player->object().name(), "DogC");
    // DogC, bought above, plus the one dog that a fresh save starts with.
    EXPECT_EQ(ArManager::instance->_player_move_snap.size(), 2u) << "the owned dogs";
    EXPECT_NE(ArManager::instance->_anictl.get(), nullptr);

    w->find("ButtonBack")->getComponent<eng::UiButton>()->click();
    w.advance(3);
    EXPECT_EQ(w->activeSceneName(), "Scene_LivingRoom");
    EXPECT_EQ(w.log().count(eng::LogLevel::Error), 0);
}

} // namespace
} // namespace game

namespace game {
namespace {

TEST(OutDoorScene, TheCameraStaysOutOfAHouseBehindTheDog) {
    eng::test::TestWorld w;
    registerGameScenes(w.world());
    w.loadNow("Scene_OutDoor");
    w.advance(0.6);
    eng::Object& dog = PlayerOutDoorManager::instance->GetCurrentPlayer()->object();
    eng::Object& house = *w->find("House0"); // on the north side, its front towards the road
    const eng::Vec3 front = house.transform().position();
    // On the pavement by the house, its back to the house: a camera 4 units behind would be indoors.
    dog.transform().setPosition({front.x, 0, 19.2f});
    // A yaw of 180 turns the dog towards smaller z, which puts the space behind it, and so the
    // camera, on the house's side. Four units back from 19.2 would be z 23.2.
    dog.transform().setEulerAngles({0, 180, 0});
    auto& rig = *w->findObjectOfType<ThirdPersonCameraRig>();
    // The dog was moved by hand, so the rig lets go of it for one frame and takes it up again at
    // the new place.
    rig.SetAnchor(nullptr);
    w.step();
    rig.SetAnchor(&dog);
    w.advance(1.0);
    const eng::Aabb walls = house.getComponent<eng::BoxCollider>()->worldBounds();
    const eng::Vec3 eye = rig.camera->transform().position();
    // The two limits work together: the camera must still be behind the dog, and it must stop
    // short of the wall's near face.
    EXPECT_GT(eye.z, 19.2f) << "behind the dog";
    EXPECT_LT(eye.z, walls.min.z) << "but in front of the house's wall";
}

} // namespace
} // namespace game
