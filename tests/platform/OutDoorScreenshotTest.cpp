#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "game/frame/ThirdPersonCameraRig.hpp"
#include "game/scenes/GameScenes.hpp"
#include "game/world/PlayerOutDoorManager.hpp"
#include "game/world/PlayerOutMove.hpp"
#include "game/world/randomPath.hpp"
#include "platform/DesktopBackend.hpp"
#include "platform/GlRenderer.hpp"
#include "platform/PngWriter.hpp"
#include "support/TestWorld.hpp"
#include "tests/platform/Offscreen.hpp"

namespace {

// A scene drawn offscreen; pictures go to PETGAME_SHOT_DIR when it is set.
struct Drawn {
    platform::DesktopBackend backend;
    eng::test::TestWorld w;

    explicit Drawn(const std::string& scene) : backend(platform::test::offscreenConfig()) {
        if (!backend.renderer()) return;
        // Midday light, whatever the hour the tests run at: the sky follows the clock.
        w->clock().set({2026, 5, 4, 12, 0, 0});
        w->setBackend(&backend);
        backend.attach(w.world());
        game::registerGameScenes(w.world());
        w.loadNow(scene);
    }
    bool drawable() { return backend.renderer() != nullptr; }
    platform::Image picture(const char* file) {
        w.step();
        platform::Image image = backend.renderer()->readPixels(backend.screenSize());
        if (const char* out = std::getenv("PETGAME_SHOT_DIR")) platform::writePng(std::string(out) + "/" + file, image);
        return image;
    }
};

// How many pixels differ clearly from the top-left one: a blank screen has none.
int varied(const platform::Image& image) {
    int n = 0;
    for (std::size_t i = 0; i + 3 < image.pixels.size(); i += 4 * 97)
        n += std::abs(image.pixels[i] - image.pixels[0]) + std::abs(image.pixels[i + 1] - image.pixels[1]) > 60;
    return n;
}

// The bus comes up the west side of the town; the dog stands in its lane, facing it.
TEST(OutDoorViews, TheBusStopsForTheDogInItsWay) {
    Drawn d("Scene_OutDoor");
    if (!d.drawable()) GTEST_SKIP() << "no OpenGL here";
    d.w.advance(0.6);
    eng::Object& dog = game::PlayerOutDoorManager::instance->GetCurrentPlayer()->object();
    dog.transform().setPosition({-12.8f, 0, -2.5f});
    dog.transform().setEulerAngles({0, 90, 0}); // side-on to the bus, which comes from the right
    // Anchored afresh, the camera starts right behind the dog.
    auto& rig = *d.w->findObjectOfType<game::ThirdPersonCameraRig>();
    rig.SetAnchor(nullptr);
    d.w.step();
    rig.SetAnchor(&dog);
    game::randomPath& bus = *d.w->find("Bus")->getComponent<game::randomPath>();
    d.w.step();
    EXPECT_TRUE(bus.IsCanMove);
    d.w.advance(2.5);
    EXPECT_FALSE(bus.IsCanMove) << "stopped by the dog";
    EXPECT_TRUE(dog.getComponent<game::PlayerOutMove>()->Is_Hit);
    EXPECT_GT(varied(d.picture("walk-car-stops.png")), 500);
    EXPECT_EQ(d.w.log().count(eng::LogLevel::Error), 0);
}

TEST(OutDoorViews, TheCameraViewShowsTheDogInFrontOfTheGarden) {
    Drawn d("Scene_ArgumentedReality");
    if (!d.drawable()) GTEST_SKIP() << "no OpenGL here";
    d.w.advance(1.5);
    EXPECT_GT(varied(d.picture("camera-view.png")), 500);
    EXPECT_EQ(d.w.log().count(eng::LogLevel::Error), 0);
}

} // namespace
