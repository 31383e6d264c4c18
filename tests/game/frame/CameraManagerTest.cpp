/*
 * Switches between the game's cameras in a test room and checks, after each switch, which camera
 * object is on and that taps are cast through that same one. Flights between the map and a dog are
 * sampled by advancing the room's world to times just before and after landing. The static
 * `_mapcameraposition` carries the map camera's place across scene loads, so tests that depend on
 * that place set it to the origin before they build their Room.
 */
#include "game/frame/CameraManager.hpp"

#include <gtest/gtest.h>

#include "engine/render/Camera.hpp"
#include "tests/game/dog/SteeredRoom.hpp"

namespace game {
namespace {

struct Room : test::SteeredRoom {
    Room() : SteeredRoom(false) {}
    // Goes through the manager's instance on every call, as do the accessors below, so after a
    // scene load they reach the new scene's cameras and not ones kept from before.
    CameraManager& cameras() { return *CameraManager::instance; }
    eng::Object& map() { return *cameras()._mapmovecamera; }
    eng::Object& fixed() { return *cameras()._playerstaticcamera; }
    eng::Object& viewpoint(int i) { return *cameras()._cameramoveposition.at(static_cast<std::size_t>(i)); }

    // The one camera object switched on; null when it is not exactly one.
    eng::Object* shown() {
        eng::Object* on = nullptr;
        int count = 0;
        // All four references must be set, because each is dereferenced without a null check.
        for (eng::Object* o : {cameras()._mapmovecamera.get(), cameras()._playermovecamera.get(),
                               cameras()._playerstaticcamera.get(), cameras()._playewashroomcamera.get()})
            if (o->activeSelf()) on = o, ++count;
        return count == 1 ? on : nullptr;
    }
    // What the player sees is what taps are cast through.
    void expectTapsGoThroughTheShownCamera() {
        const eng::Camera* main = eng::Camera::main(w.world());
        // A failed ASSERT leaves only this helper; the calling test carries on with its next line.
        ASSERT_NE(main, nullptr);
        const auto visible = eng::Camera::visibleInDrawOrder(w.world());
        ASSERT_FALSE(visible.empty());
        // The list is in draw order, so its last camera is drawn on top of the others.
        EXPECT_EQ(main, visible.back());
        EXPECT_EQ(&main->object(), shown());
    }
};

float near(const eng::Object& a, const eng::Object& b) {
    return glm::distance(a.transform().position(), b.transform().position());
}

TEST(CameraManager, MapToDogFliesFromTheMapAndBackShowsTheMapOnlyOnceLanded) {
    CameraManager::_mapcameraposition = {0, 0, 0};
    Room room;
    EXPECT_EQ(room.shown(), &room.map());
    room.expectTapsGoThroughTheShownCamera();
    const eng::Vec3 mapAt = room.map().transform().position();

    room.cameras().SetPlayerStaticCameraVisible(2);
    EXPECT_EQ(room.shown(), &room.fixed());
    EXPECT_LT(near(room.fixed(), room.map()), 1e-4f) << "starts exactly where the map camera is";
    const float mapView = room.map().getComponent<eng::Camera>()->fieldOfView;
    // A reference, unlike the copy in `mapView`, so each later read gives the field of view at
    // that moment of the flight.
    const float& dogView = room.fixed().getComponent<eng::Camera>()->fieldOfView;
    EXPECT_EQ(dogView, mapView) << "and sees what it saw, so nothing jumps";
    EXPECT_EQ(CameraManager::_mapcameraposition, mapAt);
    room.w.advance(1.55);
    EXPECT_LT(near(room.fixed(), room.viewpoint(2)), 1e-3f);
    EXPECT_FLOAT_EQ(dogView, 46.0f) << "the dog camera's own field of view once there";
    room.expectTapsGoThroughTheShownCamera();

    room.cameras().SetMapMoveCameraVisible();
    // 1.4 s and then 0.15 s bracket the landing: the flight is still running at 1.4 s and over by
    // 1.55 s. The map camera must stay off until then, or the view would jump.
    room.w.advance(1.4);
    EXPECT_EQ(room.shown(), &room.fixed()) << "still flying back";
    room.w.advance(0.15);
    EXPECT_EQ(room.shown(), &room.map());
    EXPECT_LT(near(room.fixed(), room.map()), 1e-3f) << "landed on the map camera's pose";
    EXPECT_NEAR(dogView, mapView, 1e-3f);
    room.expectTapsGoThroughTheShownCamera();
}

TEST(CameraManager, ANewDogPickedWhileFlyingBackKeepsItsCamera) {
    CameraManager::_mapcameraposition = {0, 0, 0};
    Room room;
    room.cameras().SetPlayerStaticCameraVisible(0);
    room.w.advance(1.6);
    room.cameras().SetMapMoveCameraVisible();
    // Halfway through the flight back, which is still running at 1.4 s. The next pick has to
    // cancel the pending switch to the map; otherwise the map camera would come on during the
    // following 1.6 s, which end 2.3 s after the map was asked for.
    room.w.advance(0.7);
    room.cameras().SetPlayerStaticCameraVisible(5);
    room.w.advance(1.6); // past where the map switch would have landed
    EXPECT_EQ(room.shown(), &room.fixed());
    EXPECT_LT(near(room.fixed(), room.viewpoint(5)), 1e-3f);
}

TEST(CameraManager, EachModeShowsItsOwnCamera) {
    Room room;
    struct Case {
        const char* what;
        // Takes no argument, so the table entry for `SetPlayerStaticCameraVisible` picks the
        // overload without a viewpoint number.
        void (CameraManager::*show)();
        eng::Ref<eng::Object> CameraManager::*camera;
    } const cases[] = {
        {"steering", &CameraManager::SetPlayerMoveCameraVisible, &CameraManager::_playermovecamera},
        {"washroom", &CameraManager::SetPlayerWashRoomCameraVisible, &CameraManager::_playewashroomcamera},
        {"dog, where it stands", &CameraManager::SetPlayerStaticCameraVisible, &CameraManager::_playerstaticcamera},
    };
    room.roster().SetCurrentPLayer(0, true); // steered, so the rig's camera is live
    room.w.step(2);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        (room.cameras().*c.show)();
        room.w.step();
        EXPECT_EQ(room.shown(), (room.cameras().*c.camera).get());
        room.expectTapsGoThroughTheShownCamera();
    }
}

TEST(CameraManager, TheMapCameraComesBackWhereThePlayerLeftItForADog) {
    CameraManager::_mapcameraposition = {0, 0, 0};
    Room room;
    const eng::Vec3 placed = room.map().transform().position();
    room.map().transform().setPosition({1.5f, 6.8f, -5.0f}); // dragged around the map
    // Leaving for a dog is what stores the dragged position; the scene load then has to hand it to
    // the map camera.
    room.cameras().SetPlayerStaticCameraVisible(1);
    room.w.loadNow("Scene_LivingRoom");
    EXPECT_EQ(room.map().transform().position(), eng::Vec3(1.5f, 6.8f, -5.0f));

    // The origin means "nothing stored": a camera left there is not put back.
    CameraManager::_mapcameraposition = {0, 0, 0};
    room.w.loadNow("Scene_LivingRoom");
    EXPECT_EQ(room.map().transform().position(), placed);
}

} // namespace
} // namespace game
