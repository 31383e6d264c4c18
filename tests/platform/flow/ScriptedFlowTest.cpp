#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-function"
#endif
#include <stb/stb_image.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

#include "game/frame/SceneController.hpp"
#include "game/scenes/GameScenes.hpp"
#include "platform/DesktopBackend.hpp"
#include "support/TestWorld.hpp"
#include "tests/platform/Offscreen.hpp"

namespace {

namespace fs = std::filesystem;

// The play-through kept with the sources, so `petgame --script` replays the same run.
const fs::path kScript = fs::path(__FILE__).parent_path() / ".." / ".." / "scripts" / "flow.txt";

struct Picture {
    int width = 0, height = 0;
    std::vector<unsigned char> rgb;

    static Picture load(const fs::path& path) {
        Picture p;
        int channels = 0;
        if (unsigned char* data = stbi_load(path.string().c_str(), &p.width, &p.height, &channels, 3)) {
            p.rgb.assign(data, data + static_cast<std::size_t>(p.width) * static_cast<std::size_t>(p.height) * 3);
            stbi_image_free(data);
        }
        return p;
    }
    // Share of the pixels of a window-pixel rectangle within `tolerance` (0..255 per channel) of a colour.
    float share(int x0, int y0, int x1, int y1, unsigned rgbHex, int tolerance = 40) const {
        const int r = static_cast<int>(rgbHex >> 16 & 0xFF), g = static_cast<int>(rgbHex >> 8 & 0xFF),
                  b = static_cast<int>(rgbHex & 0xFF);
        int near = 0, all = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x, ++all) {
                const unsigned char* p =
                    &rgb[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) *
                         3];
                near += std::abs(p[0] - r) <= tolerance && std::abs(p[1] - g) <= tolerance &&
                        std::abs(p[2] - b) <= tolerance;
            }
        return all ? static_cast<float>(near) / static_cast<float>(all) : 0.0f;
    }
};

// The script's text with every screenshot written into `folder`.
std::string scriptInto(const fs::path& folder) {
    std::ifstream in(kScript);
    std::stringstream text;
    text << in.rdbuf();
    return std::regex_replace(text.str(), std::regex(R"(screenshot (\S+))"), "screenshot " + (folder / "$1").string());
}

constexpr unsigned kCream = 0xFFF4E0, kPrimary = 0xE4622F, kCard = 0xFFFCF5;

// Boot, menu, play, the living room, back to the menu, and Escape there: each stop is the
// screen it should be, and each screenshot shows what a player would see there.
TEST(ScriptedFlow, BootMenuPlayRoomAndBack) {
    platform::DesktopBackend backend(platform::test::offscreenConfig(true));
    if (!backend.renderer()) GTEST_SKIP() << "no OpenGL here";

    const fs::path shots = fs::temp_directory_path() / ("petgame-flow-" + std::to_string(::getpid()));
    fs::create_directories(shots);
    std::string error;
    auto script = eng::InputScript::parse(scriptInto(shots), error);
    ASSERT_TRUE(script) << kScript << ": " << error;

    eng::test::TestWorld w;
    w->setBackend(&backend);
    backend.attach(w.world());
    game::registerGameScenes(w.world());
    ASSERT_TRUE(w->loadScene(game::firstSceneName()));
    w->setInputScript(std::make_shared<eng::InputScript>(*script));

    std::vector<std::string> sceneAt;
    std::vector<bool> panelAt;
    while (!w->quitRequested() && sceneAt.size() < script->lastFrame() + 30) {
        w.step();
        sceneAt.push_back(w->activeSceneName());
        panelAt.push_back(game::SceneController::instance &&
                          game::SceneController::instance->_panel->activeInHierarchy());
    }
    EXPECT_TRUE(w->quitRequested()) << "Escape on the main menu quits";
    EXPECT_EQ(w.log().count(eng::LogLevel::Error), 0);
    ASSERT_GT(sceneAt.size(), 620u);

    const std::map<std::string, std::pair<std::size_t, std::string>> stops = {
        {"splash.png", {45, "Scene_Splash"}},       {"menu.png", {150, "Scene_Loading"}},
        {"loading.png", {250, "Scene_Loading"}},    {"living-room-topbar.png", {400, "Scene_LivingRoom"}},
        {"menu-again.png", {620, "Scene_Loading"}},
    };
    for (const auto& [file, stop] : stops) EXPECT_EQ(sceneAt[stop.first], stop.second) << file;
    EXPECT_TRUE(panelAt[250]) << "the loading bar is up";
    EXPECT_FALSE(panelAt[150]);
    EXPECT_FALSE(panelAt[400]);

    std::map<std::string, Picture> pictures;
    for (const auto& [file, stop] : stops) {
        pictures[file] = Picture::load(shots / file);
        ASSERT_EQ(pictures[file].width, 1280) << file;
        ASSERT_EQ(pictures[file].height, 720) << file;
    }
    // The splash: the game's name in orange over a cream screen, a dog below it.
    const Picture& splash = pictures["splash.png"];
    EXPECT_GT(splash.share(0, 0, 1280, 60, kCream, 12), 0.95f);
    EXPECT_GT(splash.share(390, 80, 890, 160, kPrimary), 0.2f);
    EXPECT_LT(splash.share(480, 330, 800, 600, kCream, 12), 0.7f) << "the dog stands in the middle";

    // The menu: a light card on the left with the orange play button on it.
    for (const char* file : {"menu.png", "menu-again.png"}) {
        const Picture& menu = pictures[file];
        EXPECT_GT(menu.share(70, 90, 480, 180, kCard, 10), 0.7f) << file;
        EXPECT_GT(menu.share(180, 330, 440, 390, kPrimary), 0.6f) << file;
        EXPECT_LT(menu.share(600, 400, 1200, 650, kCard, 10), 0.2f)
            << "the dogs' room, not the card, on the right: " << file;
    }

    // The loading screen: cream all round, the bar partly filled from the left.
    const Picture& loading = pictures["loading.png"];
    EXPECT_GT(loading.share(0, 0, 1280, 120, kCream, 12), 0.95f);
    EXPECT_GT(loading.share(340, 414, 380, 430, kPrimary), 0.8f) << "the bar has started";
    EXPECT_LT(loading.share(840, 414, 880, 430, kPrimary), 0.1f) << "but is not yet full";

    // The living room: the top bar's white coin pill and orange next-day button over the room.
    const Picture& room = pictures["living-room-topbar.png"];
    EXPECT_GT(room.share(110, 30, 260, 70, kCard, 16) + room.share(110, 30, 260, 70, 0xF6B93B, 40), 0.5f);
    EXPECT_GT(room.share(1080, 28, 1240, 72, kPrimary), 0.5f);
    EXPECT_LT(room.share(0, 200, 1280, 720, kCream, 8), 0.5f) << "the room is drawn, not a blank screen";

    if (const char* out = std::getenv("PETGAME_SHOT_DIR"))
        for (const auto& [file, stop] : stops)
            fs::copy_file(shots / file, fs::path(out) / file, fs::copy_options::overwrite_existing);
    fs::remove_all(shots);
}

} // namespace
