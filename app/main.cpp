/*
 * Turns a command line into one run of the game. Each flag's value is checked as text during
 * parsing; a refused one ends the program with a single line on stderr and exit code 2. The solver
 * run of --autoplay-2048 then branches off, before a data folder is made. A normal run locks the
 * data folder, builds the optional desktop backend and then the World on top of it, loads a scene,
 * and steps frames until the World asks to quit or the frame limit is reached. The order of the
 * locals in main matters: they are destroyed in reverse, so the backend and the folder lock
 * outlive the World, while the audio output and the recorder go before it.
 */
#include <CLI/CLI.hpp>
#include <SDL.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <memory>
#include <optional>
#include <sstream>
#include <string_view>
#include <vector>

#include "engine/audio/AudioMixer.hpp"
#include "engine/audio/AudioRecorder.hpp"
#include "engine/core/World.hpp"
#include "engine/input/InputRecorder.hpp"
#include "engine/prefs/SaveFolderLock.hpp"
#include "engine/prefs/SqlitePrefs.hpp"
#include "engine/text/TextTable.hpp"
#include "game/ads/AdProviderSetup.hpp"
#include "game/ads/AnalyticsSetup.hpp"
#include "game/ads/MoreAppsHandler.hpp"
#include "game/ads/MoreAppsTypes.hpp"
#include "game/content/GameTexts.hpp"
#include "game/content/SynthBank.hpp"
#include "game/frame/SaveNotice.hpp"
#include "game/frame/takeScreenShot.hpp"
#include "game/minigames/drawlines/DataManager.hpp"
#include "game/minigames/game2048/AutoPlay.hpp"
#include "game/scenes/GameScenes.hpp"
#include "platform/DesktopBackend.hpp"
#include "platform/DesktopScreenCapture.hpp"
#include "platform/audio/SdlAudioOutput.hpp"

namespace {

using Clock = std::chrono::steady_clock;

// The locale the environment asks for, by the usual precedence.
std::string environmentLocale() {
    // The first variable that is set and not empty wins. With LC_ALL set to "" and LANG to
    // "de_DE.UTF-8", and LC_MESSAGES unset, the result is "de_DE.UTF-8".
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (const char* value = std::getenv(name); value && *value) return value;
    return {};
}

// The command line's values. The initialisers are what a run gets when a flag is absent, and CLI11
// writes the fields in place during parsing. An empty string means the flag was not given.
struct Options {
    bool headless = false;
    // -1 means no limit. The flag itself accepts nothing below 1, so a negative value can come
    // from this default alone.
    long frames = -1;
    // 0 means "take one from the clock", so --seed 0 behaves like no --seed.
    std::uint64_t seed = 0;
    std::string dataDir;
    std::string scene;
    std::string script;
    std::string screenshot;
    bool fullscreen = false;
    // Must satisfy parseWindowSize, because main parses it again later without looking at the
    // result.
    std::string window = "1280x720";
    bool mute = false;
    std::string ads = "house";
    bool styleSheet = false;
    bool bench = false;
    std::string audioOut;
    // 0 means a normal game; a positive count plays that many solver games instead.
    int autoplay2048 = 0;
    int depth = 1;
    std::string moreAppsUrl;
    std::string record;
    std::string lang;
};

// Frame times of a --bench run, summarised when the game quits.
class FrameTimes {
public:
    // No check for the first frame is needed: worst_ is 0 then and points at the value just
    // pushed. On a tie the later frame wins, so times of 900, 200 and 900 leave worst_ at 2.
    void add(Clock::duration d) {
        micros_.push_back(std::chrono::duration<double, std::micro>(d).count());
        if (micros_.back() >= micros_[worst_]) worst_ = micros_.size() - 1;
    }
    // The worst frame is named by its number: a scene's first frame builds it (and its navmesh).
    void print(const std::string& scene) {
        if (micros_.empty()) return;
        // Read before the sort: worst_ counts in order of arrival and would point at some other
        // time afterwards.
        const double worst = micros_[worst_];
        // This reorders the stored times for good, so print belongs after the last add.
        std::sort(micros_.begin(), micros_.end());
        // Picks an existing sample by rounding the rank down, without interpolation. With 200
        // frames, p95 is 0.95 * 199 = 189.05, so entry 189 of the sorted times.
        const auto at = [&](double q) {
            return micros_[static_cast<std::size_t>(q * static_cast<double>(micros_.size() - 1))];
        };
        std::printf("bench: %s, %zu frames: median %.1f us, p95 %.1f us, p99 %.1f us, worst %.1f us (frame %zu)\n",
                    scene.c_str(), micros_.size(), at(0.5), at(0.95), at(0.99), worst, worst_);
    }

private:
    std::vector<double> micros_;
    std::size_t worst_ = 0;
};

// Steps from one lead byte to the next and checks that the right number of continuation bytes
// follows. Empty text passes.
bool isUtf8(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // The high bits of the lead byte give the length of the sequence. 0xC3 shifted right by 5
        // is 0x6, so two bytes. A continuation byte in lead position, or 0xF8 and above, matches
        // no pattern and gives 0.
        const std::size_t length = lead < 0x80           ? 1
                                   : (lead >> 5) == 0x6  ? 2
                                   : (lead >> 4) == 0xE  ? 3
                                   : (lead >> 3) == 0x1E ? 4
                                                         : 0;
        // The bounds test comes before the inner loop reads ahead, so a sequence cut off by the
        // end of the text is refused. Lead bytes 0xC0 and 0xC1 could only spell ASCII characters
        // in two bytes, which UTF-8 forbids.
        if (length == 0 || i + length > text.size() || (length == 2 && lead < 0xC2)) return false;
        // Continuation bytes have the form 10xxxxxx: for 0xA9, masking with 0xC0 gives 0x80.
        for (std::size_t k = 1; k < length; ++k)
            if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return false;
        i += length;
    }
    return true;
}

// The whole text as a number in [low, high], or nothing: no sign, space or suffix.
template <class T>
std::optional<T> wholeNumber(std::string_view text, T low, T high) {
    T value{};
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character it cannot use, so "12x" is caught by comparing end
    // with the end of the text. A number too large for T comes back as an error in ec. For signed
    // types from_chars takes a minus, so "-0" would pass a range that includes 0 without the last
    // test.
    if (ec != std::errc() || end != text.data() + text.size() || text.empty() || text[0] == '-') return std::nullopt;
    if (value < low || value > high) return std::nullopt;
    return value;
}

constexpr int kMinWindowSide = 320, kMaxWindowSide = 7680;

// "WIDTHxHEIGHT" and nothing else, each side in 320-7680.
bool parseWindowSize(const std::string& s, int& w, int& h) {
    // Splits at the first 'x'. "1280x720x2" leaves "720x2" for the height, which wholeNumber
    // refuses. w and h are written only when both sides are good.
    const std::size_t x = s.find('x');
    if (x == std::string::npos) return false;
    const auto width = wholeNumber<int>(std::string_view(s).substr(0, x), kMinWindowSide, kMaxWindowSide);
    const auto height = wholeNumber<int>(std::string_view(s).substr(x + 1), kMinWindowSide, kMaxWindowSide);
    if (!width || !height) return false;
    w = *width;
    h = *height;
    return true;
}

// A validator that gives CLI11 "what the flag accepts" when the value is refused.
CLI::Validator accepts(std::string what, std::function<bool(const std::string&)> ok) {
    // CLI11 takes an empty string as acceptance and other text as the error message. The echoed
    // value is cut to 80 bytes to keep that message short.
    return CLI::Validator(
        [what, ok = std::move(ok)](std::string& value) {
            return ok(value) ? std::string{} : "accepts " + what + ", not '" + value.substr(0, 80) + "'";
        },
        "");
}

// 1,048,576 bytes.
constexpr std::uintmax_t kMaxScriptBytes = 1 << 20;

// Reads an input script file: refuses a folder, a file over 1 MiB and one that is not UTF-8
// text; drops a UTF-8 byte-order mark. Returns what is wrong, or nothing.
std::string readScriptFile(const std::string& path, std::string& text) {
    namespace fs = std::filesystem;
    // The error_code overloads keep file system errors from being thrown out of the validator that
    // calls this.
    std::error_code ec;
    const fs::file_status status = fs::status(path, ec);
    if (!fs::exists(status)) return "missing";
    if (fs::is_directory(status)) return "a folder";
    // Pipes and devices have no size to check in advance, and reading one might not end.
    if (!fs::is_regular_file(status)) return "not a regular file";
    if (fs::file_size(path, ec) > kMaxScriptBytes || ec) return "larger than 1 MiB";
    std::ifstream in(path, std::ios::binary);
    if (!in) return "cannot be read";
    std::stringstream bytes;
    bytes << in.rdbuf();
    text = bytes.str();
    // The file may have grown between the size check and the read, so what was actually read is
    // measured too.
    if (text.size() > kMaxScriptBytes) return "larger than 1 MiB";
    // rfind with position 0 tests the start of the text alone, without searching the rest.
    if (text.rfind("\xEF\xBB\xBF", 0) == 0) text.erase(0, 3);
    // A NUL byte is valid UTF-8, so it needs its own test.
    if (text.find('\0') != std::string::npos || !isUtf8(text)) return "not a text file";
    return {};
}

// Picks the folder for saves without checking it; main creates and tests it. The flag comes first,
// then the environment variable, then SDL's per-user folder, and last a folder under the current
// directory if SDL can give none.
std::filesystem::path resolveDataDir(const Options& o) {
    if (!o.dataDir.empty()) return o.dataDir;
    if (const char* env = std::getenv("PETGAME_DATA_DIR"); env && *env) return env;
    // SDL hands over ownership of the string, so it is copied into a path before SDL_free releases
    // it.
    if (char* pref = SDL_GetPrefPath("petgame", "petgame")) {
        std::filesystem::path p = pref;
        SDL_free(pref);
        return p;
    }
    return std::filesystem::current_path() / "petgame-data";
}

// A refused command line: one line naming the flag and what it accepts, and the usual exit code
// of a usage error.
int refuse(std::string why) {
    // What the player typed is echoed; a control character in it must not break the one line.
    for (char& c : why)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = '?';
    std::cerr << "petgame: " << why << " (see --help)\n";
    return 2;
}

// Fits a long of 32 bits as well, whose largest value is 2,147,483,647.
constexpr long kMaxFrames = 1'000'000'000;

// Lets main decide before the run whether a headless game needs a renderer.
bool scriptTakesScreenshots(const eng::InputScript& script) {
    for (const auto& step : script.steps())
        if (step.kind == eng::InputScript::Step::Kind::Screenshot) return true;
    return false;
}

} // namespace

// Exit codes: 0 for a finished run, --help and --version; 1 when the default data folder cannot be
// made or the first scene does not load; 2 for a refused command line; 3 when another copy holds
// the save folder.
int main(int argc, char** argv) {
    // Taken before anything else, so the time to the first frame logged below includes parsing and
    // start-up.
    const auto launched = Clock::now();
    Options o;
    // Filled by the validator of --script while the command line is parsed. That validator holds a
    // reference to it, so it has to outlive the parse.
    std::string scriptText;
    CLI::App cli{"A virtual pet game: keep up to eight dogs, care for them, play mini-games."};
    cli.set_version_flag("--version", std::string("petgame ") + PETGAME_VERSION);
    cli.add_flag("--headless", o.headless, "No window and no sound; fixed 1/60 s frames");
    // Checks see the raw text before CLI11 converts it, so the strict rules of wholeNumber apply,
    // not CLI11's own number parsing.
    cli.add_option("--frames", o.frames, "Quit after this many frames (1 to 1000000000)")
        ->check(accepts("a whole number of frames from 1 to 1000000000",
                        [](const std::string& v) { return wholeNumber<long>(v, 1, kMaxFrames).has_value(); }));
    cli.add_option("--seed", o.seed, "Seed for the random numbers (default: from the clock)")
        ->check(accepts("a whole number from 0 to 18446744073709551615",
                        [](const std::string& v) { return wholeNumber<std::uint64_t>(v, 0, UINT64_MAX).has_value(); }));
    cli.add_option("--data-dir", o.dataDir, "Folder for saves (default: PETGAME_DATA_DIR or the user data folder)")
        ->check(accepts("a folder path", [](const std::string& v) { return !v.empty(); }));
    cli.add_option("--scene", o.scene, "Start in this scene instead of the splash");
    cli.add_option("--script", o.script,
                   "Play an input script: taps, drags, keys at given frames (a UTF-8 text file of at most 1 MiB)")
        ->check(CLI::Validator(
            [&scriptText](std::string& path) {
                // Checking and loading are one step: the text is kept for the parse further down,
                // so the file is not read twice.
                const std::string wrong = readScriptFile(path, scriptText);
                return wrong.empty() ? wrong : "accepts a UTF-8 text file of at most 1 MiB; " + path + " is " + wrong;
            },
            ""));
    cli.add_option("--screenshot", o.screenshot, "Save a PNG of the last frame before quitting");
    cli.add_flag("--fullscreen", o.fullscreen, "Start fullscreen");
    cli.add_option("--window", o.window, "Window size, WIDTHxHEIGHT, each 320 to 7680")
        ->check(accepts("WIDTHxHEIGHT with each side from 320 to 7680, e.g. 1280x720", [](const std::string& v) {
            int w = 0, h = 0;
            return parseWindowSize(v, w, h);
        }));
    cli.add_flag("--mute", o.mute, "No sound");
    cli.add_option("--lang", o.lang, "Language of the texts: en or de (default: from LANG and LC_* of the environment)")
        ->check(CLI::IsMember({"en", "de"}));
    cli.add_option("--ads", o.ads,
                   "Adverts: house (the game's own, after a short load), none, or instant (ready and over at once)")
        ->check(accepts("house, none or instant",
                        [](const std::string& v) { return v == "house" || v == "none" || v == "instant"; }));
    cli.add_flag("--style-sheet", o.styleSheet,
                 "Show the game's palette, type, buttons, panels and icons on one screen");
    cli.add_option("--audio-out", o.audioOut, "Write what the game plays to this WAV file (headless too)")
        ->check(accepts("a file path", [](const std::string& v) { return !v.empty(); }));
    cli.add_flag("--bench", o.bench, "Time every frame and print the median, p95, p99 and worst frame when quitting");
    // The upper limit keeps the count well within the int it is stored in.
    cli.add_option("--autoplay-2048", o.autoplay2048, "Let the 2048 solver play N games headless and print the results")
        ->check(accepts("a whole number of games from 1 to 1000000",
                        [](const std::string& v) { return wholeNumber<long>(v, 1, 1000000).has_value(); }));
    cli.add_option("--depth", o.depth, "Search depth of --autoplay-2048 (1 to 3)")
        ->check(accepts("1, 2 or 3", [](const std::string& v) { return v == "1" || v == "2" || v == "3"; }));
    cli.add_option("--more-apps-url", o.moreAppsUrl,
                   "Address of the more-games list (http or https); without it the page shows the built-in list")
        ->check(accepts("an http:// or https:// address of at most 2048 characters", [](const std::string& v) {
            // The limit counts bytes. Spaces and control characters are refused, while bytes from
            // 0x80 up pass this test.
            return v.size() <= 2048 && !game::moreapps::originOf(v).empty() &&
                   std::none_of(v.begin(), v.end(), [](unsigned char c) { return c <= 0x20 || c == 0x7F; });
        }));
    cli.add_option("--record", o.record, "Write every input of this run to FILE, as an input script for --script")
        ->check(accepts("a file path", [](const std::string& v) { return !v.empty(); }));
    try {
        cli.parse(argc, argv);
    } catch (const CLI::Success& done) { // --help, --version
        // CLI::Success derives from CLI::ParseError, so this handler has to come first; otherwise
        // --help would be reported as a refused command line.
        return cli.exit(done);
    } catch (const CLI::ParseError& refused) {
        // A flag without its value: what it takes is in its help line.
        const std::string what = refused.what();
        // CLI11 puts the option's name before the colon. If there is no colon, the whole message
        // is taken as the name, the lookup below finds no such option, and the message is shown
        // unchanged.
        const std::string flag = what.substr(0, what.find(':'));
        if (what.find(" required ") != std::string::npos && what.find(" missing") != std::string::npos)
            if (const CLI::Option* option = cli.get_option_no_throw(flag))
                return refuse(flag + ": needs a value: " + option->get_description());
        return refuse(what);
    }

    // Stays null without --script, which the later tests of it rely on.
    std::shared_ptr<eng::InputScript> script;
    if (!o.script.empty()) {
        std::string error;
        auto parsed = eng::InputScript::parse(scriptText, error);
        if (!parsed) return refuse("--script: " + o.script + " " + error);
        script = std::make_shared<eng::InputScript>(std::move(*parsed));
    }
    // Runs before the data folder is resolved, so a solver run neither creates a folder nor takes
    // the lock.
    if (o.autoplay2048 > 0) {
        const std::uint64_t seed = o.seed ? o.seed : static_cast<std::uint64_t>(launched.time_since_epoch().count());
        std::fputs(game::game2048::describe(game::game2048::autoPlay(o.autoplay2048, o.depth, seed)).c_str(), stdout);
        return 0;
    }

    const std::filesystem::path dataDir = resolveDataDir(o);
    std::error_code ec;
    std::filesystem::create_directories(dataDir, ec);
    // is_directory overwrites ec, but it runs only if creation reported no error, so the messages
    // below still show the error that stopped things.
    if (ec || !std::filesystem::is_directory(dataDir, ec)) {
        // A bad folder named on the command line is a usage error with code 2; one from the
        // environment or the defaults ends with code 1.
        if (!o.dataDir.empty())
            return refuse("--data-dir: accepts a folder that exists or can be made; " + o.dataDir + ": " +
                          (ec ? ec.message() : "not a folder"));
        std::cerr << "error: cannot create the data folder " << dataDir << ": " << ec.message() << "\n";
        return 1;
    }
    const std::string prefsPath = (dataDir / "prefs.sqlite").string();
    // Held until exit: a second copy on this folder would overwrite this one's progress.
    const eng::SaveFolderLock saveLock(dataDir.string());
    const bool anotherCopyPlays = saveLock.result() == eng::SaveFolderLock::Result::HeldElsewhere;
    // These are static members, set before the World exists so that they are in place when scenes
    // load.
    game::drawlines::DataManager::persistentDataPath = dataDir.string();
    game::MoreAppsHandler::persistentDataPath = dataDir.string();
    game::MoreAppsHandler::configuredUrl = o.moreAppsUrl;
    game::AnalyticsSetup::persistentDataPath = dataDir.string();
    game::takeScreenShot::screenshotFolder = (dataDir / "screenshots").string();

    // Headless runs get no window and fixed steps. They still render, through the offscreen
    // driver and only on the frames that take a screenshot, so the pictures are real.
    const bool headlessScreenshots =
        o.headless && (!o.screenshot.empty() || (script && scriptTakesScreenshots(*script)));
    std::unique_ptr<platform::DesktopBackend> desktop;
    // A headless run without screenshots leaves desktop null, so later uses of it are guarded,
    // except in the windowed loop, where it is certain to exist.
    if (!o.headless || headlessScreenshots) {
        platform::DesktopConfig config;
        // The result can be ignored: the text is either the default or has passed the same
        // function as the check of --window.
        parseWindowSize(o.window, config.width, config.height);
        config.fullscreen = o.fullscreen && !o.headless;
        config.offscreen = o.headless;
        config.renderOnDemand = o.headless;
        config.paceFrames = !o.headless && !o.bench; // a bench run times the work, not the cap
        config.screenshotFolder = dataDir / "screenshots";
        config.sceneScale = 0;            // the 3D view at half resolution on a software rasteriser
        config.freeUploadedMeshes = true; // the game's one renderer
        desktop = std::make_unique<platform::DesktopBackend>(config);
    }

    // The one seed for the World, the adverts and the replay line of --record, so a seed drawn
    // from the clock can still be repeated.
    const std::uint64_t seed = o.seed ? o.seed : static_cast<std::uint64_t>(Clock::now().time_since_epoch().count());
    // Set inside the factory below, which captures it by reference, and read after the World is
    // built to choose the notice.
    auto saving = eng::SqlitePrefs::Saving::ToStorage;
    eng::World world(eng::WorldConfig{seed,
                                      [&](eng::Log& log) -> std::unique_ptr<eng::Prefs> {
                                          // A copy that finds the folder held leaves its save alone.
                                          auto prefs =
                                              eng::SqlitePrefs::open(anotherCopyPlays ? ":memory:" : prefsPath, log);
                                          // Asked before the return, since ownership of the prefs
                                          // then passes to the World.
                                          saving = prefs->saving();
                                          return prefs;
                                      },
                                      desktop.get()});
    world.log().info("petgame " PETGAME_VERSION ", saves in " + dataDir.string());
    if (anotherCopyPlays) {
        world.log().error("Another copy of the game is already playing from " + dataDir.string() +
                          "; this one quits and leaves that save alone.");
        // With a desktop the program goes on to show the notice; a purely headless copy stops
        // here.
        if (!desktop) return 3; // nowhere to show it
    } else if (saveLock.result() == eng::SaveFolderLock::Result::Unsupported) {
        world.log().warning("The save folder cannot be locked (" + saveLock.error() +
                            "); a second copy of the game would not be noticed.");
    }
    if (desktop) desktop->attach(world);
    // The screenshot keys' window switch and large pictures (see takeScreenShot).
    std::shared_ptr<platform::DesktopScreenCapture> screenCapture;
    if (desktop && desktop->renderer()) screenCapture = std::make_shared<platform::DesktopScreenCapture>(*desktop);
    if (screenCapture) world.provide<eng::ScreenCapture>(screenCapture);
    if (script) world.setInputScript(script);

    // Sound: the device closes before the World (and its mixer) goes. It opens right after the
    // first frame is on screen, since finding a device can take longer than the whole start-up.
    // Headless runs open none; muted runs neither, and the mixer keeps every source's time itself.
    platform::SdlAudioOutput audio;
    std::unique_ptr<eng::AudioRecorder> recorder;
    if (!o.audioOut.empty()) {
        recorder = std::make_unique<eng::AudioRecorder>(eng::AudioMixer::of(world), o.audioOut);
        // A failed recording is logged and the game carries on.
        if (!recorder->ok()) world.log().error("Cannot write the sound to " + o.audioOut);
    }

    const double synthMs = game::SynthBank::of(world).makeAll();
    world.log().info("Sounds and music made in " + std::to_string(synthMs) + " ms");
    // parseAdMode's result is dereferenced unchecked, relying on the check of --ads to let through
    // just three words. A word added there must be known to parseAdMode too.
    game::installAdProvider(world, *game::parseAdMode(o.ads), seed);
    game::registerGameScenes(world);
    game::GameTexts::of(world).setLanguage(game::GameTexts::PickLanguage(o.lang, environmentLocale()));
    // --style-sheet wins over --scene when both are given.
    const std::string first = o.styleSheet      ? std::string("Scene_StyleSheet")
                              : o.scene.empty() ? game::firstSceneName()
                                                : o.scene;
    // No scene is loaded in this case; the loop below runs with the notice alone.
    if (anotherCopyPlays) {
        game::SaveNotice::show(world, "The game is already open on this save.\nPlay in the other window.", true);
    } else {
        if (!world.loadScene(first)) return 1;
        if (saving != eng::SqlitePrefs::Saving::ToStorage)
            game::SaveNotice::show(world,
                                   saving == eng::SqlitePrefs::Saving::ReadOnly
                                       ? "The save folder is read-only.\nYou can play, but progress will not be saved."
                                       : "The save cannot be used.\nYou can play, but progress will not be saved.");
    }

    bool screenshotTaken = false;
    // Called before runFrame, so that the request is in place when the last frame runs. With
    // --frames 120 that is frame 119. Without --frames the condition cannot hold, and after an
    // early quit it has not been met, so screenshotTaken stays false and the fallback after the
    // loops takes over.
    auto requestFinalScreenshot = [&](long frame) {
        if (o.frames >= 0 && frame == o.frames - 1 && !o.screenshot.empty()) {
            world.requestScreenshot(o.screenshot);
            screenshotTaken = true;
        }
    };

    std::unique_ptr<eng::InputRecorder> inputs;
    if (!o.record.empty()) inputs = std::make_unique<eng::InputRecorder>();

    FrameTimes frameTimes;
    if (o.headless) {
        // The fixed step makes game time independent of the machine's speed: 60 frames are one
        // second of play however long they take.
        const float step = 1.0f / 60.0f;
        for (long frame = 0; !world.quitRequested() && (o.frames < 0 || frame < o.frames); ++frame) {
            requestFinalScreenshot(frame);
            const auto started = Clock::now();
            world.runFrame(step);
            if (screenCapture) screenCapture->saveWaiting(world);
            if (inputs) inputs->observe(world.input());
            if (recorder) recorder->drain();
            // The measured time covers saving pictures, observing input and draining the recorder
            // as well as the World's own frame.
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
            if (screenCapture) screenCapture->saveWaiting(world);
            if (inputs) inputs->observe(world.input());
            if (recorder) recorder->drain();
            desktop->present();
            // Taken after present, so the cost of showing the frame counts too.
            if (o.bench) frameTimes.add(Clock::now() - now);
            if (frame == 0) {
                world.log().info(
                    "First frame on screen after " +
                    std::to_string(std::chrono::duration<double, std::milli>(Clock::now() - launched).count()) + " ms");
                audio.start(eng::AudioMixer::of(world), o.mute, world.log());
            }
        }
    }
    // Quitting without --frames still leaves the picture asked for.
    if (!o.screenshot.empty() && !screenshotTaken && desktop && !desktop->saveScreenshot(o.screenshot))
        world.log().warning("Screenshot '" + o.screenshot + "' could not be taken: nothing renders here.");
    // Names the scene active at the end of the run, which may differ from the one it started in.
    if (o.bench) frameTimes.print(world.activeSceneName());
    if (inputs) {
        std::ofstream out(o.record, std::ios::binary | std::ios::trunc);
        // The header repeats the seed, advert mode and first scene actually used, including values
        // that came from defaults, because a replay depends on the same start.
        out << inputs->text("The input of a petgame run of " + std::to_string(inputs->frames()) +
                            " frames. Replay it with the same start:\n  petgame --headless --seed " +
                            std::to_string(seed) + " --ads " + o.ads + " --scene " + first + " --script FILE");
        // Flushing forces buffered text out so that a write error shows up here. A file that could
        // not be opened fails the same test.
        if (!out.flush()) world.log().error("Cannot write the recorded input to " + o.record);
    }
    // Playback ends before the recorder finishes its file and well before the World and its mixer
    // are destroyed.
    audio.stop();
    recorder.reset(); // completes the file
    world.prefs().flush();
    return anotherCopyPlays ? 3 : 0;
}
