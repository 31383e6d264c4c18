/*
 * Opens the game's main menu in a test world and checks its More games page with taps, with the
 * guard after closing and without a network. The page takes its folder and address from static
 * fields and its HTTP client from the world, so a test sets these before it calls openMenu. The
 * statics outlive a test, so SetUp and TearDown both reset them.
 */
#include "game/ads/MoreAppsHandler.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include <unistd.h>

#include "engine/input/InputScript.hpp"
#include "game/frame/PrefsKey.hpp"
#include "game/scenes/GameScenes.hpp"
#include "support/FakeHttpClient.hpp"
#include "support/TestWorld.hpp"

namespace game {
namespace {

namespace fs = std::filesystem;

// The main menu with its More games page, on a data folder of its own.
class MoreAppsOnTheMenu : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test programs that run side by side out of each other's folder. Ids
        // are reused, so the folder is emptied first.
        data_ = fs::temp_directory_path() / ("moreapps-menu-" + std::to_string(::getpid()));
        fs::remove_all(data_);
        fs::create_directories(data_);
        MoreAppsHandler::persistentDataPath = data_.string();
        MoreAppsHandler::configuredUrl.clear();
    }
    void TearDown() override {
        MoreAppsHandler::persistentDataPath.clear();
        MoreAppsHandler::configuredUrl.clear();
        fs::remove_all(data_);
    }
    MoreAppsHandler& openMenu() {
        // The scenes must be registered before one can be loaded by name. The ten frames then
        // carry the loading scene on to the menu, where Instance is set.
        registerGameScenes(w.world());
        w.loadNow("Scene_Loading");
        w.step(10);
        return *MoreAppsHandler::Instance;
    }
    void tap(eng::Vec2 at) {
        auto script = std::make_shared<eng::InputScript>();
        script->tap(0, at);
        w->setInputScript(script);
        // The script plays only as frames run, so the tap has been handled by the time this
        // returns.
        w.step(4);
    }

    eng::test::TestWorld w;
    fs::path data_;
};

TEST_F(MoreAppsOnTheMenu, TheMenuButtonOpensThePageAndClosingGuardsTheNextTap) {
    MoreAppsHandler& page = openMenu();
    ASSERT_TRUE(page._moreAppsBtn && page._moreAppsBtn->activeSelf()) << "the built-in list shows the button";
    EXPECT_FALSE(page._moreAppsPanel->activeSelf());
    tap({1141, 54}); // the More games button, top right
    EXPECT_TRUE(page._moreAppsPanel->activeSelf());

    tap({640, 206}); // the first row
    EXPECT_EQ(page.link, "market://details?id=com.pawprint.kittencorner");

    w.advance(2);
    page.HideMoreApp();
    EXPECT_FALSE(page._moreAppsPanel->activeSelf());
    EXPECT_FLOAT_EQ(PrefsKey::MoreCloseTime, static_cast<float>(w->time().realtime()));
    EXPECT_TRUE(PrefsKey::IsPointerOverInterface()) << "a tap right after closing belongs to the page";
    // The guard is short: it holds at the moment of closing and has ended 0.6 seconds later, so
    // the menu then answers taps again.
    w.advance(0.6);
    EXPECT_FALSE(PrefsKey::IsPointerOverInterface());
    EXPECT_EQ(w.log().count(eng::LogLevel::Error), 0);
}

TEST_F(MoreAppsOnTheMenu, NoNetworkKeepsTheBuiltInListAndOnlyWarns) {
    auto http = std::make_shared<eng::test::FakeHttpClient>(w.world()); // answers nothing
    // The client must be in place before openMenu, because the list is requested while the menu
    // loads.
    w->provide<eng::HttpClient>(http);
    MoreAppsHandler::configuredUrl = "https://games.example/more.json";
    MoreAppsHandler& page = openMenu();
    EXPECT_EQ(http->asked(), std::vector<std::string>{"https://games.example/more.json"});
    EXPECT_EQ(page.RowCount(), 4);
    EXPECT_TRUE(page._moreAppsBtn->activeSelf());
    EXPECT_EQ(w.log().count(eng::LogLevel::Error), 0);
    EXPECT_TRUE(w.log().contains("MoreAppsPage: network error"));
    // A failed download writes no list file, so a later start cannot pick up an empty or partial
    // one.
    EXPECT_FALSE(fs::exists(data_ / "adsMore.json"));
}

} // namespace
} // namespace game
