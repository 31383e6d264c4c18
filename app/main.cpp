#include <CLI/CLI.hpp>
#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <sstream>
#include <vector>

#include "engine/audio/AudioMixer.hpp"
#include "engine/core/World.hpp"
#include "engine/prefs/SqlitePrefs.hpp"
#include "game/ads/AdProviderSetup.hpp"
#include "game/content/SynthBank.hpp"
#include "game/scenes/GameScenes.hpp"
#include "platform/DesktopBackend.hpp"
#include "platform/audio/SdlAudioOutput.hpp"

namespace {

using Clock = std::chrono::steady_clock;

struct Options {
    bool headless = false;
    long frames = -1;
    std::uint64_t seed = 0;
    std::string dataDir;
    std::string scene;
    std::string script;
    std::string screenshot;
    bool fullscreen = false;
    std::string window = "1280x720";
    bool mute = false;
    std::string ads = "house";
    bool styleSheet = false;
    bool bench = false;
};

// Frame times of a --bench run, summarised when the game quits.
class FrameTimes {
public:
    void add(Clock::duration d) {
        micros_.push_back(std::chrono::duration<double, std::micro>(d).count());
        if (micros_.back() >= micros_[worst_]) worst_ = micros_.size() - 1;
    }
    // The worst frame is named by its number: a scene's first frame builds it (and its navmesh).
    void print(const std::string& scene) {
        if (micros_.empty()) return;
        const double worst = micros_[worst_];
        std::sort(micros_.begin(), micros_.end());
        const auto at = [&](double q) { return micros_[static_cast<std::size_t>(q * static_cast<double>(micros_.size() - 1))]; };
        std::printf("bench: %s, %zu frames: median %.1f us, p95 %.1f us, p99 %.1f us, worst %.1f us (frame %zu)\n", scene.c_str(),
                    micros_.size(), at(0.5), at(0.95), at(0.99), worst, worst_);
    }

private:
    std::vector<double> micros_;
    std::size_t worst_ = 0;
};

bool parseWindowSize(const std::string& s, int& w, int& h) {
    char x = 0;
    std::istringstream in(s);
    return (in >> w >> x >> h) && x == 'x' && w >= 320 && h >= 240 && w <= 8192 && h <= 8192;
}

std::filesystem::path resolveDataDir(const Options& o) {
    if (!o.dataDir.empty()) return o.dataDir;
    if (const char* env = std::getenv("PETGAME_DATA_DIR"); env && *env) return env;
    if (char* pref = SDL_GetPrefPath("petgame", "petgame")) {
        std::filesystem::path p = pref;
        SDL_free(pref);
        return p;
    }
    return std::filesystem::current_path() / "petgame-data";
}

std::optional<eng::InputScript> loadScript(const std::string& path) {
    std::ifstream in(path);
    if (!in) {
        eng::log().error("Cannot read the input script " + path);
        return std::nullopt;
    }
    std::stringstream text;
    text << in.rdbuf();
    std::string error;
    auto script = eng::InputScript::parse(text.str(), error);
    if (!script) eng::log().error("Input script " + path + ": " + error);
    return script;
}

bool scriptTakesScreenshots(const eng::InputScript& script) {
    for (const auto& step : script.steps())
        if (step.kind == eng::InputScript::Step::Kind::Screenshot) return true;
    return false;
}

} // namespace

int main(int argc, char** argv) {
    const auto launched = Clock::now();
    Options o;
    CLI::App cli{"A virtual pet game: keep up to eight dogs, care for them, play mini-games."};
    cli.set_version_flag("--version", std::string("petgame ") + PETGAME_VERSION);
    cli.add_flag("--headless", o.headless, "No window and no sound; fixed 1/60 s frames");
    cli.add_option("--frames", o.frames, "Quit after this many frames");
    cli.add_option("--seed", o.seed, "Seed for the random numbers (default: from the clock)");
    cli.add_option("--data-dir", o.dataDir, "Folder for saves (default: PETGAME_DATA_DIR or the user data folder)");
    cli.add_option("--scene", o.scene, "Start in this scene instead of the splash");
    cli.add_option("--script", o.script, "Play an input script (taps, drags, keys at given frames)");
    cli.add_option("--screenshot", o.screenshot, "Save a PNG of the last frame before quitting");
    cli.add_flag("--fullscreen", o.fullscreen, "Start fullscreen");
    cli.add_option("--window", o.window, "Window size, WxH")->check([](const std::string& s) {
        int w = 0, h = 0;
        return parseWindowSize(s, w, h) ? std::string{} : std::string("expected WxH, e.g. 1280x720");
    });
    cli.add_flag("--mute", o.mute, "No sound");
    cli.add_option("--ads", o.ads, "Adverts: house (the game's own, after a short load), none, or instant (ready and over at once)")
        ->check(CLI::IsMember({"house", "none", "instant"}));
    cli.add_flag("--style-sheet", o.styleSheet, "Show the game's palette, type, buttons, panels and icons on one screen");
    cli.add_flag("--bench", o.bench, "Time every frame and print the median, p95, p99 and worst frame when quitting");
    CLI11_PARSE(cli, argc, argv);

    const std::filesystem::path dataDir = resolveDataDir(o);
    std::error_code ec;
    std::filesystem::create_directories(dataDir, ec);
    if (ec) {
        std::cerr << "error: cannot create the data folder " << dataDir << ": " << ec.message() << "\n";
        return 1;
    }
    const std::string prefsPath = (dataDir / "prefs.sqlite").string();

    std::shared_ptr<eng::InputScript> script;
    if (!o.script.empty()) {
        auto loaded = loadScript(o.script);
        if (!loaded) return 1;
        script = std::make_shared<eng::InputScript>(std::move(*loaded));
    }

    // Headless runs get no window and fixed steps. They still render, through the offscreen
    // driver and only on the frames that take a screenshot, so the pictures are real.
    const bool headlessScreenshots = o.headless && (!o.screenshot.empty() || (script && scriptTakesScreenshots(*script)));
    std::unique_ptr<platform::DesktopBackend> desktop;
    if (!o.headless || headlessScreenshots) {
        platform::DesktopConfig config;
        parseWindowSize(o.window, config.width, config.height);
        config.fullscreen = o.fullscreen && !o.headless;
        config.offscreen = o.headless;
        config.renderOnDemand = o.headless;
        config.paceFrames = !o.headless && !o.bench; // a bench run times the work, not the cap
        config.screenshotFolder = dataDir / "screenshots";
        desktop = std::make_unique<platform::DesktopBackend>(config);
    }

    const std::uint64_t seed = o.seed ? o.seed : static_cast<std::uint64_t>(Clock::now().time_since_epoch().count());
    eng::World world(eng::WorldConfig{
        seed, [&](eng::Log& log) -> std::unique_ptr<eng::Prefs> { return eng::SqlitePrefs::open(prefsPath, log); }, desktop.get()});
    world.log().info("petgame " PETGAME_VERSION ", saves in " + dataDir.string());
    if (desktop) desktop->attach(world);
    if (script) world.setInputScript(script);

    // Sound: the device closes before the World (and its mixer) goes. It opens right after the
    // first frame is on screen, since finding a device can take longer than the whole start-up.
    // Headless runs open none; muted runs neither, and the mixer keeps every source's time itself.
    platform::SdlAudioOutput audio;

    const double synthMs = game::SynthBank::of(world).makeAll();
    world.log().info("Sounds and music made in " + std::to_string(synthMs) + " ms");
    game::installAdProvider(world, *game::parseAdMode(o.ads), seed);
    game::registerGameScenes(world);
    const std::string first = o.styleSheet ? std::string("Scene_StyleSheet") : o.scene.empty() ? game::firstSceneName() : o.scene;
    if (!world.loadScene(first)) return 1;

    bool screenshotTaken = false;
    auto requestFinalScreenshot = [&](long frame) {
        if (o.frames >= 0 && frame == o.frames - 1 && !o.screenshot.empty()) {
            world.requestScreenshot(o.screenshot);
            screenshotTaken = true;
        }
    };

    FrameTimes frameTimes;
    if (o.headless) {
        const float step = 1.0f / 60.0f;
        for (long frame = 0; !world.quitRequested() && (o.frames < 0 || frame < o.frames); ++frame) {
            requestFinalScreenshot(frame);
            const auto started = Clock::now();
            world.runFrame(step);
            if (o.bench) frameTimes.add(Clock::now() - started);
        }
    } else {
        auto last = Clock::now();
        for (long frame = 0; !world.quitRequested() && (o.frames < 0 || frame < o.frames); ++frame) {
            requestFinalScreenshot(frame);
            const auto now = Clock::now();
            // The first frame gets a nominal step; after that, the real time between frames.
            const float delta = frame == 0 ? 1.0f / 60.0f : std::chrono::duration<float>(now - last).count();
            last = now;
            world.runFrame(delta);
            desktop->present();
            if (o.bench) frameTimes.add(Clock::now() - now);
            if (frame == 0) {
                world.log().info("First frame on screen after " +
                                 std::to_string(std::chrono::duration<double, std::milli>(Clock::now() - launched).count()) + " ms");
                audio.start(eng::AudioMixer::of(world), o.mute, world.log());
            }
        }
    }
    // Quitting without --frames still leaves the picture asked for.
    if (!o.screenshot.empty() && !screenshotTaken && desktop && !desktop->saveScreenshot(o.screenshot))
        world.log().warning("Screenshot '" + o.screenshot + "' could not be taken: nothing renders here.");
    if (o.bench) frameTimes.print(world.activeSceneName());
    world.prefs().flush();
    return 0;
}
