#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/render/Camera.hpp"
#include "game/dog/GameIndoorControl.hpp"
#include "game/dog/PlayerIndoorManager.hpp"
#include "game/frame/CameraManager.hpp"
#include "game/frame/UILoading.hpp"
#include "game/frame/UISetting.hpp"
#include "game/scenes/GameScenes.hpp"
#include "platform/DesktopBackend.hpp"
#include "platform/GlRenderer.hpp"
#include "platform/PngWriter.hpp"
#include "support/TestWorld.hpp"
#include "tests/platform/Offscreen.hpp"

namespace {

// A game scene drawn offscreen; pictures go to PETGAME_SHOT_DIR when it is set.
struct Drawn {
    platform::DesktopBackend backend;
    eng::test::TestWorld w;

    // `onDemand`: draw only the frames a picture is taken of, for long runs of logic.
    explicit Drawn(const std::string& scene, bool onDemand = false)
        : backend(platform::test::offscreenConfig(onDemand)), onDemand_(onDemand) {
        if (!backend.renderer()) return;
        // Midday light, whatever the hour the tests run at: the sky follows the clock.
        w->clock().set({2026, 5, 4, 12, 0, 0});
        w->setBackend(&backend);
        backend.attach(w.world());
        game::registerGameScenes(w.world());
        w.loadNow(scene);
    }
    bool drawable() { return backend.renderer() != nullptr; }
    bool onDemand_ = false;
    platform::Image picture(const char* file) {
        w.step();
        if (onDemand_) backend.saveScreenshot((std::filesystem::temp_directory_path() / file).string()); // draws it
        platform::Image image = backend.renderer()->readPixels(backend.screenSize());
        if (const char* out = std::getenv("PETGAME_SHOT_DIR")) platform::writePng(std::string(out) + "/" + file, image);
        return image;
    }
};

eng::Color at(const platform::Image& image, int x, int yFromTop) {
    const std::size_t i =
        (static_cast<std::size_t>(image.height - 1 - yFromTop) * static_cast<std::size_t>(image.width) +
         static_cast<std::size_t>(x)) *
        4;
    return {image.pixels[i] / 255.0f, image.pixels[i + 1] / 255.0f, image.pixels[i + 2] / 255.0f};
}

// Pixels in the box (top-left origin) that pass `test`.
template <class Test>
int count(const platform::Image& image, int x0, int y0, int x1, int y1, Test test) {
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) n += test(at(image, x, y)) ? 1 : 0;
    return n;
}

TEST(LivingRoomViews, TheCameraFlownToADogFramesThatDog) {
    Drawn d("Scene_LivingRoom");
    if (!d.drawable()) GTEST_SKIP() << "no OpenGL here";
    d.w.advance(2.2);
    d.picture("living-room-overview.png");
    game::GameIndoorControl::instance->SetGameMapModelToSlectPlayerModel(0, false);
    d.w.advance(1.7);
    const platform::Image image = d.picture("living-room-dog-camera.png");

    const eng::Camera* shown = eng::Camera::main(d.w.world());
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(&shown->object(), game::CameraManager::instance->_playerstaticcamera.get());
    eng::Object* dog = d.w->find("DogA");
    ASSERT_NE(dog, nullptr);
    const eng::Vec3 p = shown->worldToScreenPoint(dog->transform().position() + eng::Vec3(0, 0.3f, 0));
    EXPECT_GT(p.x, 0.25f * image.width);
    EXPECT_LT(p.x, 0.75f * image.width);
    EXPECT_GT(p.y, 0.2f * image.height);
    EXPECT_LT(p.y, 0.8f * image.height);
    // DogA's golden coat fills a good part of the middle of the picture.
    const int cx = static_cast<int>(p.x), cy = image.height - static_cast<int>(p.y);
    const int coat = count(image, cx - 120, cy - 80, cx + 120, cy + 80,
                           [](eng::Color c) { return c.r > 0.75f && c.g > 0.5f && c.g < 0.8f && c.b < 0.45f; });
    EXPECT_GT(coat, 1500) << "the dog is what the camera shows";

    game::CameraManager::instance->SetPlayerWashRoomCameraVisible();
    d.picture("living-room-washroom-camera.png");

    // Steering: the camera behind the dog, the pad in the corner.
    game::PlayerIndoorManager::instance->SetCurrentPlayerScriptsEnable(true, false);
    game::CameraManager::instance->SetPlayerMoveCameraVisible();
    d.w->input().setPadDirection({0.3f, 1});
    d.w.advance(1.5);
    const platform::Image steering = d.picture("living-room-steering-camera.png");
    const eng::Camera* behind = eng::Camera::main(d.w.world());
    ASSERT_NE(behind, nullptr);
    EXPECT_EQ(&behind->object(), game::CameraManager::instance->_playermovecamera.get());
    const eng::Vec3 q = behind->worldToScreenPoint(dog->transform().position() + eng::Vec3(0, 0.3f, 0));
    EXPECT_GT(q.x, 0.3f * steering.width);
    EXPECT_LT(q.x, 0.7f * steering.width);
    game::GameIndoorControl::_currentModel = game::GameModel::MapModel; // static: the next room starts on the map
}

// Eight dogs living by themselves, each under its mood face: the picture with the faces and the
// same frame without them differ right over each dog.
TEST(LivingRoomViews, EveryDogShowsItsMoodFaceOverIt) {
    Drawn d("Scene_Loading", true); // the menu puts the room in its overview
    if (!d.drawable()) GTEST_SKIP() << "no OpenGL here";
    for (char c = 'A'; c <= 'H'; ++c) d.w->prefs().setInt(std::string("buyDog") + c, 1);
    for (int n = 0; n < 3; ++n) d.w->prefs().setInt("ShowGuide" + std::to_string(n), 1); // no first-run card
    d.w.loadNow("Scene_LivingRoom");
    d.w.advance(20);
    d.w->time().setTimeScale(0); // the same frame twice
    const platform::Image with = d.picture("living-room-dogs-living.png");
    for (char c = 'A'; c <= 'H'; ++c) d.w->find(std::string("MoodDog") + c)->setActive(false);
    const platform::Image without = d.picture("living-room-dogs-no-faces.png");
    d.w->time().setTimeScale(1);

    const eng::Camera* shown = eng::Camera::main(d.w.world());
    ASSERT_NE(shown, nullptr);
    int faces = 0;
    for (char c = 'A'; c <= 'H'; ++c) {
        const eng::Vec3 p = shown->worldToScreenPoint(d.w->find(std::string("Dog") + c)->transform().position() +
                                                      eng::Vec3(0, 0.8f, 0));
        const int x = static_cast<int>(p.x), y = with.height - static_cast<int>(p.y);
        int changed = 0;
        for (int v = y - 12; v < y + 12; ++v)
            for (int u = x - 12; u < x + 12; ++u) {
                // at() counts rows from the other end of what readPixels hands back here.
                const eng::Color a = at(with, u, with.height - 1 - v), b = at(without, u, with.height - 1 - v);
                changed += std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > 0.06f;
            }
        faces += changed > 150;
    }
    EXPECT_EQ(faces, 8);
}

TEST(SettingsPanel, OpensOverTheMenuAndMarksASwitchedOffSound) {
    Drawn d("Scene_Loading");
    if (!d.drawable()) GTEST_SKIP() << "no OpenGL here";
    d.w.advance(0.6);
    d.w->find("MenuCanvas")->getComponent<game::UILoading>()->ButtonSetting();
    d.w.advance(0.3);
    const platform::Image on = d.picture("settings.png");
    const auto red = [](eng::Color c) { return c.r > 0.7f && c.g < 0.4f && c.b < 0.4f; };
    const auto light = [](eng::Color c) { return c.r > 0.9f && c.g > 0.9f && c.b > 0.85f; };
    // The dialog in the middle of the window; no "Off" badge while the sound is on.
    EXPECT_GT(count(on, 400, 180, 880, 230, light), 5000);
    const int redBefore = count(on, 380, 160, 900, 560, red);

    game::UISetting::instance->ButtonSound();
    d.w.step();
    const platform::Image off = d.picture("settings-sound-off.png");
    EXPECT_GT(count(off, 380, 160, 900, 560, red), redBefore + 800) << "the red Off badge shows";
    game::UISetting::instance->ButtonSound(); // leave the saved switch as it was
}

} // namespace
