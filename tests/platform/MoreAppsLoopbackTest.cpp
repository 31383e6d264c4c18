/*
 * Runs the more-apps page against an HTTP server on its own thread and checks the rows shown, the
 * files cached and the day saved. Each test sets what the server answers, then opens the page,
 * which steps a fresh world until the page is idle. Runs within a test share the data folder, the
 * preferences and the server's request counts, so a second run sees what the first left behind.
 * The table of hostile servers goes through one parametrised test, where bad entries are dropped
 * singly or the whole descriptor is refused.
 */
#include <gtest/gtest.h>
#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/World.hpp"
#include "engine/ui/UiCanvas.hpp"
#include "game/ads/MoreAppsFiles.hpp"
#include "game/ads/MoreAppsHandler.hpp"
#include "game/content/Style.hpp"
#include "game/scenes/MoreAppsPage.hpp"
#include "platform/CurlHttpClient.hpp"
#include "support/TestWorld.hpp"

// The more-apps page against a real HTTP server on the loopback: the good paths, the version
// rules, and a table of hostile servers that must each be refused with the cache left sound.
namespace game {
namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

// Fills all four channels with the shade, then sets each fourth byte, the alpha, to 255, which
// gives an opaque grey picture.
std::string jpegIcon(int w, int h, std::uint8_t shade) {
    moreapps::Picture p{w, h, std::vector<std::uint8_t>(static_cast<std::size_t>(w) * h * 4, shade)};
    for (std::size_t i = 3; i < p.rgba.size(); i += 4) p.rgba[i] = 255;
    return moreapps::encodeJpeg(p);
}

// The games text is pasted in unescaped and unchecked, which lets tests build lists that are
// oversized or malformed.
std::string descriptor(int version, const std::string& games) {
    return "{\"Version\":" + std::to_string(version) + ",\"games\":[" + games + "]}";
}
std::string app(const std::string& name, const std::string& pkg, const std::string& icon) {
    return "{\"name\":\"" + name + "\",\"pkg\":\"" + pkg + "\",\"icon\":\"" + icon + "\"}";
}
// Version 2 is the baseline: the version test later serves 1 as the lower and 3 as the higher one.
const std::string kTwoApps =
    descriptor(2, app("Alpha Pups", "com.studio.alpha", "alpha") + "," + app("Beta Bones", "com.studio.beta", "beta"));

// What the server answers is set by each test; it counts the requests per path.
class StoreServer {
public:
    // The exact route is registered before the pattern, which would match more.json too; the
    // server takes the first route that fits. The handlers run on server threads, so they share
    // the answers and counts with the test through mutex_.
    StoreServer() {
        server_.Get("/list/more.json", [this](const httplib::Request&, httplib::Response& res) {
            hit("/list/more.json");
            std::string body, redirect;
            int delayMs = 0;
            {
                // Copies the answer under the lock and releases it before the delay, so a slow
                // answer does not hold up hits() or other requests.
                std::lock_guard lock(mutex_);
                body = descriptorBody;
                redirect = descriptorRedirect;
                delayMs = descriptorDelayMs;
            }
            if (delayMs) std::this_thread::sleep_for(std::chrono::milliseconds(delayMs));
            // A redirect, when set, wins over the body.
            if (!redirect.empty()) return res.set_redirect(redirect);
            res.set_content(body, "application/json");
        });
        server_.Get(R"(/list/([A-Za-z0-9_.\-]+))", [this](const httplib::Request& req, httplib::Response& res) {
            // Must come before the lock below: hit() locks the same mutex, which is not recursive,
            // so the order matters.
            hit(req.path);
            std::lock_guard lock(mutex_);
            auto it = icons.find(req.matches[1]);
            if (it == icons.end()) {
                res.status = 404;
                return;
            }
            res.set_content(it->second, "image/jpeg");
        });
        // The system picks a free port, so test processes running side by side do not collide. The
        // constructor returns only once the server is running.
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) std::this_thread::sleep_for(1ms);
    }
    ~StoreServer() {
        // Stopping ends listen_after_bind, without which the join would never return.
        server_.stop();
        thread_.join();
    }
    std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }
    int port() const { return port_; }
    int hits(const std::string& path) {
        std::lock_guard lock(mutex_);
        // Indexing adds a zero for a path that was never requested, so this cannot be const.
        return hits_[path];
    }

    std::mutex mutex_;
    std::string descriptorBody = kTwoApps;
    // Empty means no redirect, and a delay of 0 means answer at once.
    std::string descriptorRedirect;
    int descriptorDelayMs = 0;
    std::map<std::string, std::string> icons{{"alpha", jpegIcon(64, 64, 200)}, {"beta", jpegIcon(48, 32, 90)}};

private:
    void hit(const std::string& path) {
        std::lock_guard lock(mutex_);
        ++hits_[path];
    }
    httplib::Server server_;
    int port_ = 0;
    std::thread thread_;
    std::map<std::string, int> hits_;
};

// Gives each test its own folders and its own server, so request counts start at zero every time.
class MoreAppsLoopback : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and test name keep runs apart. A parametrised test has a slash in its
        // name, so its root is a nested folder; create_directories makes the parents.
        root_ = fs::temp_directory_path() / ("moreapps-" + std::to_string(::getpid()) + "-" +
                                             ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root_);
        data_ = root_ / "data";
        fs::create_directories(data_);
        fs::create_directories(root_ / "list"); // a neighbour a traversal would reach
        // Lies beside the root and not in it, so that files() does not list the preferences
        // database.
        prefs_ = root_.string() + "-prefs";
        fs::remove_all(prefs_);
        fs::create_directories(prefs_);
    }
    void TearDown() override {
        fs::remove_all(root_);
        fs::remove_all(prefs_);
    }

    // One run of the game: a world, a page on a fresh scene, frames until the page is idle.
    struct Run {
        explicit Run(const std::string& prefs) : w(prefs) {}
        eng::test::TestWorld w;
        // Declared after the world it is built with, so it is destroyed first.
        std::unique_ptr<platform::CurlHttpClient> http;
        MoreAppsHandler* page = nullptr;
    };
    // Plays one run of the game up to an idle page. The folder and URL are static and are set
    // before the scene builds the page; the timeout belongs to the page, so it can be set only
    // afterwards. Every call in a test opens the same preferences file, which carries the saved
    // day from run to run. Dropping the result ends that run at once.
    std::unique_ptr<Run> open(const std::string& url, int dayOfYear = 100, std::chrono::milliseconds timeout = 3000ms) {
        auto run = std::make_unique<Run>((prefs_ / "prefs.sqlite").string());
        run->w->clock().set({2026, 1, 1, 12, 0, 0});
        run->w->clock().set(dayToDate(dayOfYear));
        run->http = std::make_unique<platform::CurlHttpClient>(run->w.world());
        run->w->provide<eng::HttpClient>(
            std::shared_ptr<eng::HttpClient>(run->http.get(), [](eng::HttpClient*) {})); // owned by the run
        MoreAppsHandler::persistentDataPath = data_.string();
        MoreAppsHandler::configuredUrl = url;
        run->w->scenes().add("Page", [](eng::World& world) {
            style::install(world);
            buildMoreAppsPage(world, style::canvas(world, "Menu").object());
        });
        run->w.loadNow("Page");
        run->page = MoreAppsHandler::Instance.get();
        run->page->requestTimeout = timeout;
        settle(*run);
        return run;
    }
    // Turns a day of the year, 1 to 365, into a date in 2026, at noon. Day 100 loses 31, 28 and
    // 31, leaving 10 with month at 3, which is April 10.
    static eng::DateTime dayToDate(int day) {
        static constexpr int kMonth[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
        int month = 0;
        while (day > kMonth[month]) day -= kMonth[month++];
        return {2026, month + 1, day, 12, 0, 0};
    }
    // Steps until the page is idle, but not before the twelfth step, so that a page which has not
    // started its work yet is not taken for finished. The sleep gives the real server time to
    // answer. FAIL only leaves this function: open() still returns the run.
    static void settle(Run& run) {
        for (int frame = 0; frame < 3000; ++frame) {
            run.w.step();
            if (frame > 10 && !run.page->Busy()) return;
            std::this_thread::sleep_for(1ms);
        }
        FAIL() << "the page never settled";
    }
    static std::vector<std::string> titles(const MoreAppsHandler& page) {
        std::vector<std::string> out;
        for (const auto& row : page.Rows()) out.push_back(row.appName);
        return out;
    }
    // Every file the runs left, relative to the test's root.
    std::set<std::string> files() const {
        std::set<std::string> out;
        for (const auto& e : fs::recursive_directory_iterator(root_))
            if (e.is_regular_file()) out.insert(fs::relative(e.path(), root_).string());
        return out;
    }
    // A missing file reads as an empty string, so a comparison fails instead of throwing.
    std::string readText(const fs::path& p) const {
        std::ifstream in(p, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }

    fs::path root_, data_, prefs_;
    StoreServer server_;
    // The titles in the order the page must show them when it has no accepted download or cache.
    const std::vector<std::string> builtIn_{"Kitten Corner", "Puppy Park Run", "Bark Band", "Star Groomer"};
};

TEST_F(MoreAppsLoopback, OfflineShowsTheBuiltInListWithoutAWord) {
    auto run = open("");
    EXPECT_EQ(titles(*run->page), builtIn_);
    EXPECT_TRUE(run->page->_moreAppsBtn->activeSelf());
    EXPECT_EQ(run->w.log().count(eng::LogLevel::Warning) + run->w.log().count(eng::LogLevel::Error), 0);
    EXPECT_TRUE(files().empty());
}

TEST_F(MoreAppsLoopback, FirstDownloadCachesTheDescriptorAndJpegIcons) {
    auto run = open(server_.url("/list/more.json"));
    // Reports each warning with its text, which a bare count would hide.
    for (auto& l : run->w.log().lines(eng::LogLevel::Warning)) ADD_FAILURE() << "unexpected: " << l;
    EXPECT_EQ(titles(*run->page), (std::vector<std::string>{"Alpha Pups", "Beta Bones"}));
    // The sets must match exactly, so a leftover temporary file fails the test too.
    EXPECT_EQ(files(), (std::set<std::string>{"data/adsMore.json", "data/alpha.png", "data/beta.png"}));
    EXPECT_EQ(readText(data_ / "adsMore.json"), kTwoApps);
    EXPECT_EQ(readText(data_ / "alpha.png").substr(0, 2), "\xFF\xD8") << "icons are stored as JPEG";
    EXPECT_EQ(run->w->prefs().getInt("UpdateAdsMoreTime", 0), 100);

    // A tap on a row opens the store link of that app's id.
    run->page->Rows()[1].btnAction();
    EXPECT_EQ(run->page->link, "market://details?id=com.studio.beta");
}

TEST_F(MoreAppsLoopback, VersionAndDayDecideWhatIsFetched) {
    // The result is dropped, so this run has ended before the next one opens the same folders.
    open(server_.url("/list/more.json"), 100);
    ASSERT_EQ(server_.hits("/list/alpha"), 1);

    // Same day: the cache is used and nothing is asked for.
    {
        auto run = open(server_.url("/list/more.json"), 100);
        EXPECT_EQ(titles(*run->page), (std::vector<std::string>{"Alpha Pups", "Beta Bones"}));
        // Still the one request from the first run.
        EXPECT_EQ(server_.hits("/list/more.json"), 1);
    }
    // Another day, a lower version: nothing changes, not even the saved day.
    server_.descriptorBody = descriptor(1, app("Old", "com.studio.old", "alpha"));
    {
        auto run = open(server_.url("/list/more.json"), 101);
        // The descriptor was asked for again, so it is its version, 1 against the cached 2, that
        // keeps it out.
        EXPECT_EQ(server_.hits("/list/more.json"), 2);
        EXPECT_EQ(titles(*run->page), (std::vector<std::string>{"Alpha Pups", "Beta Bones"}));
        EXPECT_EQ(readText(data_ / "adsMore.json"), kTwoApps);
        EXPECT_EQ(run->w->prefs().getInt("UpdateAdsMoreTime", 0), 100);
    }
    // A day before the saved one (the new year has turned): still a download, a higher version
    // this time, and every icon is fetched again though both are cached.
    const std::string higher = descriptor(3, app("Alpha Two", "com.studio.alpha", "alpha"));
    server_.descriptorBody = higher;
    {
        auto run = open(server_.url("/list/more.json"), 5);
        EXPECT_EQ(titles(*run->page), (std::vector<std::string>{"Alpha Two"}));
        // One fetch from the first run and one from this; the two runs between asked for no icon.
        EXPECT_EQ(server_.hits("/list/alpha"), 2);
        EXPECT_EQ(readText(data_ / "adsMore.json"), higher);
        EXPECT_EQ(run->w->prefs().getInt("UpdateAdsMoreTime", 0), 5);
    }
}

TEST_F(MoreAppsLoopback, AnUnreadableCacheIsSetAsideAndFetchedAgain) {
    // The cut-off text claims version 9, above the server's 2. Were that number still honoured,
    // the download would lose to a cache nobody can read.
    std::ofstream(data_ / "adsMore.json") << "{\"Version\": 9, \"games\": [";
    auto run = open(server_.url("/list/more.json"));
    EXPECT_EQ(titles(*run->page), (std::vector<std::string>{"Alpha Pups", "Beta Bones"}));
    EXPECT_EQ(readText(data_ / "adsMore.json.bad"), "{\"Version\": 9, \"games\": [");
    EXPECT_EQ(readText(data_ / "adsMore.json"), kTwoApps);
}

TEST_F(MoreAppsLoopback, ATamperedCachedIconIsNotShown) {
    open(server_.url("/list/more.json"));
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // page opens.
    std::ofstream(data_ / "beta.png", std::ios::trunc) << "<script>not a picture</script>";
    auto run = open(server_.url("/list/more.json")); // same day: from the cache
    EXPECT_EQ(titles(*run->page), (std::vector<std::string>{"Alpha Pups"}));
    EXPECT_TRUE(fs::exists(data_ / "beta.png.bad"));
}

// A hostile server: what it serves, and what the page must end up showing.
struct Hostile {
    // Becomes part of the test's name, so it may hold only letters, digits and underscores.
    const char* name;
    std::function<void(StoreServer&)> serve;
    std::vector<std::string> shown; // empty: the built-in list stays
    bool cached;                    // the descriptor is accepted (the rest of it is sound)
};

class MoreAppsHostile : public MoreAppsLoopback, public ::testing::WithParamInterface<Hostile> {};

// Sets up one hostile answer, opens the page and checks rows, files and log. The timeout is 400
// ms, so the server that waits 1500 ms is given up on long before it answers.
TEST_P(MoreAppsHostile, IsRefusedAndTheCacheStaysSound) {
    const Hostile& c = GetParam();
    c.serve(server_);
    auto run = open(server_.url("/list/more.json"), 100, 400ms);
    const auto shown = titles(*run->page);
    EXPECT_EQ(shown, c.shown.empty() ? builtIn_ : c.shown);

    // Only the page's own files, only in the data folder.
    for (const std::string& f : files()) {
        // Searching backwards from position 0 can match only at the start, so this asks whether
        // the path begins with data/.
        EXPECT_EQ(f.rfind("data/", 0), 0u) << f;
        EXPECT_TRUE(f == "data/adsMore.json" || f == "data/alpha.png" || f == "data/beta.png") << f;
    }
    EXPECT_EQ(fs::exists(data_ / "adsMore.json"), c.cached);
    if (c.cached) {
        std::string error;
        // The cached descriptor must pass the game's own reader, or the next run could not use it.
        EXPECT_TRUE(moreapps::readDescriptor(readText(data_ / "adsMore.json"), error)) << error;
    }
    // Refusals may log warnings, but a bad server is not an error of the game.
    EXPECT_EQ(run->w.log().count(eng::LogLevel::Error), 0);
}

// A sound entry placed beside the bad ones, to show that they are dropped without taking it along.
const std::string kGoodAlpha = app("Alpha Pups", "com.studio.alpha", "alpha");
// Captures the body by value, because the function is called when the test runs, after the string
// built for the table is gone.
auto serving(std::string body) {
    return [body](StoreServer& s) { s.descriptorBody = body; };
}

// Where cached is true the descriptor holds and only the bad entries go; where it is false the
// whole answer is refused. The redirect leads back to the same server and port under the name
// localhost, so only the host differs from 127.0.0.1. In the last case the control characters, the
// direction mark and the line break vanish from the title, while the printable "[2J " stays.
INSTANTIATE_TEST_SUITE_P(
    Loopback, MoreAppsHostile,
    ::testing::Values(
        Hostile{"PathTraversalInIcon",
                serving(descriptor(2, kGoodAlpha + "," + app("Evil", "com.evil.app", "../list/alpha") + "," +
                                          app("Evil2", "com.evil.app", "..") + "," +
                                          app("Evil3", "com.evil.app", "%2e%2e%2fx"))),
                {"Alpha Pups"}, true},
        Hostile{"ForeignHostInIcon",
                serving(descriptor(2, kGoodAlpha + "," +
                                          app("Evil", "com.evil.app", "http://localhost/x") + "," +
                                          app("Evil2", "com.evil.app", "@localhost"))),
                {"Alpha Pups"}, true},
        Hostile{"BadPackageId",
                serving(descriptor(2, kGoodAlpha + "," + app("Evil", "com.evil;rm -rf", "beta") + "," +
                                          app("Evil2", "http://x.example", "beta"))),
                {"Alpha Pups"}, true},
        Hostile{"OversizeBody", serving(descriptor(2, kGoodAlpha + ",\"" + std::string(70 * 1024, 'x') + "\"")), {},
                false},
        Hostile{"DeepNesting",
                serving("{\"Version\":2,\"games\":[" + kGoodAlpha + "],\"x\":" + std::string(40, '[') +
                        std::string(40, ']') + "}"),
                {}, false},
        Hostile{"TenThousandApps",
                [](StoreServer& s) {
                    // One entry plus 9999 more makes 10000, in 2 + 9999 * 3 = 29999 characters,
                    // well short of the 71680 filler characters in OversizeBody.
                    std::string games = "{}";
                    for (int i = 1; i < 10000; ++i) games += ",{}";
                    s.descriptorBody = descriptor(2, games);
                },
                {}, false},
        Hostile{"SlowServer", [](StoreServer& s) { s.descriptorDelayMs = 1500; }, {}, false},
        Hostile{"RedirectToAnotherHost",
                [](StoreServer& s) { s.descriptorRedirect = "http://localhost:" + std::to_string(s.port()) + "/list/more.json"; },
                {}, false},
        Hostile{"IconIsNotAnImage", [](StoreServer& s) { s.icons["beta"] = "<html>hello</html>"; }, {"Alpha Pups"},
                true},
        Hostile{"IconTenThousandPixelsWide", [](StoreServer& s) { s.icons["beta"] = jpegIcon(10000, 1, 50); },
                {"Alpha Pups"}, true},
        Hostile{"ControlCharactersInTitles",
                serving(descriptor(2, app("Al\\u0007pha\\u001b[2J \\u202eP\\nups", "com.studio.alpha", "alpha"))),
                {"Alpha[2J Pups"}, true}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace game
