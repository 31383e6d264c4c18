/*
 * Checks the camera's glide between two viewpoints of a room: SetCameraPositon must put it on the
 * first point at once and then bring it to the second, and SetCameraBackPosition must return it.
 * Position and rotation are sampled while the room's clock is advanced, so the two calls have to
 * run in that order on the same camera.
 */
#include "game/frame/PLayerStaticCamera.hpp"

#include <gtest/gtest.h>

#include "game/frame/CameraManager.hpp"
#include "tests/game/dog/SteeredRoom.hpp"

namespace game {
namespace {

// Degrees of the rotation that leads from a to b; normalising the product first keeps rounding
// from upsetting the angle.
float angleBetween(const eng::Quat& a, const eng::Quat& b) {
    return glm::degrees(glm::angle(glm::normalize(glm::inverse(a) * b)));
}

TEST(PLayerStaticCamera, GlidesFromTheOldViewpointToTheNewInOneAndAHalfSecondsAndBack) {
    test::SteeredRoom room(false);
    eng::Object& camera = *CameraManager::instance->_playerstaticcamera; // hidden until a dog is selected
    auto& glide = *camera.getComponent<PLayerStaticCamera>();
    const eng::Object& overview = *room.w->find("MapViewPoint");
    const eng::Object& dogView = *room.w->find("ViewPoint0");
    const eng::Vec3 from = overview.transform().position(), to = dogView.transform().position();

    camera.transform().setPosition({3, 3, 3}); // wherever the player left the overview
    glide.SetCameraPositon(room.w->find("MapViewPoint"), room.w->find("ViewPoint0"));
    EXPECT_LT(glm::distance(camera.transform().position(), from), 1e-4f) << "starts at the old viewpoint at once";
    EXPECT_LT(angleBetween(camera.transform().rotation(), overview.transform().rotation()), 0.01f);

    room.w.advance(0.75);
    const eng::Vec3 mid = camera.transform().position();
    // Loose bounds leave the easing free: at half time more than 30% of the way is done and more
    // than 5% is left.
    EXPECT_GT(glm::distance(mid, from), 0.3f * glm::distance(from, to));
    EXPECT_GT(glm::distance(mid, to), 0.05f * glm::distance(from, to)) << "still under way half way through";
    // 0.75 + 0.8 = 1.55 s, just past the 1.5 s glide.
    room.w.advance(0.8);
    EXPECT_LT(glm::distance(camera.transform().position(), to), 1e-3f);
    EXPECT_LT(angleBetween(camera.transform().rotation(), dogView.transform().rotation()), 0.05f);
    EXPECT_EQ(glide._cameraToPoint.get(), &dogView);

    glide.SetCameraBackPosition(1.5f);
    room.w.advance(1.55);
    EXPECT_LT(glm::distance(camera.transform().position(), from), 1e-3f);
    EXPECT_LT(angleBetween(camera.transform().rotation(), overview.transform().rotation()), 0.05f);
    EXPECT_EQ(glide._cameraToPoint.get(), &overview);
}

} // namespace
} // namespace game
