#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/render/Camera.hpp"
#include "game/dog/GameIndoorControl.hpp"
#include "game/frame/GameSaveManager.hpp"
#include "game/frame/PrefsKey.hpp"
#include "game/house/DogHouseManager.hpp"
#include "game/house/UIReplaceFurintureDogHouse.hpp"
#include "game/scenes/GameScenes.hpp"
#include "game/sky/DayNightChange.hpp"
#include "game/sky/SkySystem.hpp"
#include "platform/DesktopBackend.hpp"
#include "platform/GlRenderer.hpp"
#include "platform/PngWriter.hpp"
#include "support/TestWorld.hpp"
#include "tests/platform/Offscreen.hpp"

namespace {

// The living room drawn offscreen at a fixed date and weather; pictures go to PETGAME_SHOT_DIR.
struct Room {
    platform::DesktopBackend backend;
    eng::test::TestWorld w;

    explicit Room(int weather, eng::DateTime when = {2026, 5, 10, 12, 30, 0})
        : backend(platform::test::offscreenConfig(true)) { // only the pictures are drawn
        if (!backend.renderer()) return;
        w->setBackend(&backend);
        backend.attach(w.world());
        w->clock().set(when);
        game::PrefsKey::WeatherID(weather);
        game::PrefsKey::IsAutoWeather(false);
        for (int n = 0; n < 7; ++n) w->prefs().setInt("ShowGuide" + std::to_string(n), 1); // no first-run card
        game::registerGameScenes(w.world());
        w.loadNow("Scene_LivingRoom");
        w.advance(4.5); // the saved weather is on and blended in
    }
    bool drawable() { return backend.renderer() != nullptr; }
    platform::Image picture(const char* file) {
        w.step();
        backend.saveScreenshot((std::filesystem::temp_directory_path() / file).string()); // draws it
        platform::Image image = backend.renderer()->readPixels(backend.screenSize());
        if (const char* out = std::getenv("PETGAME_SHOT_DIR")) platform::writePng(std::string(out) + "/" + file, image);
        return image;
    }
    game::SkySystem& sky() { return *game::SkySystem::instance; }
    // A close look at a part of the room from a camera of the picture's own.
    void lookFrom(eng::Vec3 from, eng::Vec3 at, float fieldOfView = 40) {
        eng::Object& o = w->createObject("PictureView");
        auto& c = o.addComponent<eng::Camera>();
        c.fieldOfView = fieldOfView;
        c.depth = 50;
        c.clear = eng::Camera::Clear::SolidColor;
        c.backgroundColor = eng::Color::rgb(0xF3D9B8);
        o.transform().setPosition(from);
        o.transform().lookAt(at);
        o.setTag("MainCamera");
        w.step();
    }
    // The left window, as a player leaning in would see it.
    void lookAtTheWindow() { lookFrom({-2.6f, 1.55f, 2.2f}, {-3.55f, 1.8f, 4.48f}); }
    // The overview's picture of a point of the room.
    eng::Vec3 onScreen(eng::Vec3 p) { return eng::Camera::main(w.world())->worldToScreenPoint(p); }
};

// Pictures run top down; screen points count from the bottom.
eng::Color at(const platform::Image& image, int x, int yFromBottom) {
    const std::size_t row = static_cast<std::size_t>(image.height - 1 - yFromBottom);
    const std::size_t i = (row * static_cast<std::size_t>(image.width) + static_cast<std::size_t>(x)) * 4;
    return {image.pixels[i] / 255.0f, image.pixels[i + 1] / 255.0f, image.pixels[i + 2] / 255.0f};
}

float brightness(eng::Color c) { return c.r + c.g + c.b; }

float meanBrightness(const platform::Image& image) {
    double sum = 0;
    for (std::size_t i = 0; i + 2 < image.pixels.size(); i += 4)
        sum += image.pixels[i] + image.pixels[i + 1] + image.pixels[i + 2];
    return static_cast<float>(sum / 255.0 / (static_cast<double>(image.pixels.size()) / 4));
}

// The average colour around a point of the room, as the overview shows it.
eng::Color around(Room& r, const platform::Image& image, eng::Vec3 p, int half = 6) {
    const eng::Vec3 s = r.onScreen(p);
    eng::Color sum{0, 0, 0, 1};
    int n = 0;
    for (int y = static_cast<int>(s.y) - half; y <= static_cast<int>(s.y) + half; ++y)
        for (int x = static_cast<int>(s.x) - half; x <= static_cast<int>(s.x) + half; ++x) {
            const eng::Color c = at(image, x, y);
            sum.r += c.r;
            sum.g += c.g;
            sum.b += c.b;
            ++n;
        }
    return {sum.r / n, sum.g / n, sum.b / n, 1};
}

// A spot of the left window's sky, above its middle bar.
const eng::Vec3 kWindowSky{-4.0f, 2.12f, 4.47f};
// The floor by the sofa, lit by the sun and the sky.
const eng::Vec3 kFloor{-1.0f, 0.0f, 0.5f};

TEST(RoomSky, TheWindowsAndTheLightFollowTheTimeOfDay) {
    Room r(0);
    if (!r.drawable()) GTEST_SKIP() << "no OpenGL here";
    const struct {
        float hours;
        const char* file;
    } times[] = {
        {7.5f, "sky-morning.png"}, {12.5f, "sky-noon.png"}, {18.8f, "sky-evening.png"}, {23.0f, "night-room.png"}};
    float sky[4], floor[4];
    for (int i = 0; i < 4; ++i) {
        r.sky().SetTimeOfDay(times[i].hours);
        const platform::Image image = r.picture(times[i].file);
        sky[i] = brightness(around(r, image, kWindowSky, 4));
        floor[i] = brightness(around(r, image, kFloor));
    }
    EXPECT_GT(sky[1], sky[3] * 2) << "a noon sky is far brighter than a night sky";
    EXPECT_GT(floor[1], floor[3] * 1.15f) << "the room is lit less at night";
}

TEST(RoomSky, RainAndSnowFallInTheWindows) {
    // Under the window the ground is green in spring and white in winter.
    const eng::Vec3 ground{-4.0f, 1.47f, 4.47f};
    eng::Color springGround, winterGround;
    {
        Room rain(7);
        if (!rain.drawable()) GTEST_SKIP() << "no OpenGL here";
        EXPECT_EQ(rain.sky().Weather(), 7);
        EXPECT_GT(rain.sky().look().rain, 0.9f);
        springGround = around(rain, rain.picture("sky-rain.png"), ground, 3);
        rain.lookAtTheWindow();
        rain.picture("sky-rain-window.png");
    }
    Room snow(9, {2026, 1, 15, 11, 0, 0});
    EXPECT_EQ(snow.sky().CurrentSeason(), game::Season::Winter);
    EXPECT_GT(snow.sky().look().snow, 0.9f);
    winterGround = around(snow, snow.picture("sky-snow.png"), ground, 3);
    snow.lookAtTheWindow();
    snow.picture("sky-snow-window.png");
    EXPECT_GT(brightness(winterGround), brightness(springGround) + 0.4f);
}

TEST(RoomSky, ADecoratedKennelLooksDifferentAndItsPanelShows) {
    Room r(1);
    if (!r.drawable()) GTEST_SKIP() << "no OpenGL here";
    // The second kennel, empty on a fresh save, seen from the front, high enough to show above
    // the panel.
    r.lookFrom({-4.1f, 2.2f, -0.18f}, {-4.1f, -0.34f, 2.91f}, 60);
    auto& kennels = *game::DogHouseManager::instance;
    kennels.OpenDoor(1);
    r.w.advance(1.6);
    const platform::Image plain = r.picture("kennel-plain.png");
    game::Singleton<game::GameSaveManager>::Instance()->SaveCurrentCoin(10000);
    for (int kind = 1; kind <= 7; ++kind) kennels.BuyDogHouseDecoration(kind, kind % 2 ? 2 : 1);
    const platform::Image decorated = r.picture("kennel-decorated.png");
    int changed = 0;
    for (int y = 0; y < plain.height; y += 2)
        for (int x = 0; x < plain.width; x += 2) {
            const eng::Color a = at(plain, x, y), b = at(decorated, x, y);
            changed += std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > 0.15f;
        }
    EXPECT_GT(changed, 4000) << "walls, floor, rug, door, bowls and bed all changed";
    game::UIReplaceFurintureDogHouse::instance->ShowPanel();
    game::UIReplaceFurintureDogHouse::instance->ButtonDown();
    r.w.advance(0.3);
    const platform::Image panel = r.picture("kennel-panel.png");
    // The panel's light card fills the lower part of the screen, under its title.
    const eng::Color card = at(panel, 400, panel.height - 275);
    EXPECT_GT(brightness(card), 2.6f);
}

TEST(RoomSky, TheNightCoversTheRoomAndLiftsAgain) {
    Room r(0);
    if (!r.drawable()) GTEST_SKIP() << "no OpenGL here";
    game::DayNightChange::instance->ShowNightBg();
    r.w.advance(1.2);
    const platform::Image night = r.picture("night-transition.png");
    EXPECT_LT(meanBrightness(night), 0.3f);
    r.w.advance(1.6);
    const platform::Image after = r.picture("night-after.png");
    EXPECT_GT(meanBrightness(after), 1.2f);
}

} // namespace
