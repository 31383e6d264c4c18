/*
 * Tests the house adverts at two levels. The first tests drive HouseAdProvider alone, passing
 * absolute times to tick, so load delays, countdowns and results can be checked at exact moments.
 * The later ones install it in a test world with the ad service, the overlay and the coins panel,
 * and follow an advert from the request to its visible effect: coins, a scene change or a close
 * event. Interstitial closes are reported from a worker thread, so those tests wait in real time
 * as well as in simulated frames.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <future>
#include <thread>

#include "engine/ui/UiSystem.hpp"
#include "game/ads/AdProviderSetup.hpp"
#include "game/ads/AdsVedio.hpp"
#include "game/ads/HouseAdOverlay.hpp"
#include "game/ads/HouseAdProvider.hpp"
#include "game/ads/MobileAdsManager.hpp"
#include "game/ads/UIPanelTopAds.hpp"
#include "game/frame/GameSaveManager.hpp"
#include "support/TestWorld.hpp"

namespace game {
namespace {

using eng::AdShowResult;
using Kind = HouseAdProvider::AdvertKind;

// Keeps the video callbacks as text in order of arrival, so a test can compare both the order and
// the content. The trailing number is the AdShowResult value: the tests below see 0 for a show
// that fails, 1 for a skip and 2 for a full view.
struct RecordingListener : eng::AdSdkVideoListener {
    std::vector<std::string> events;
    void onVideoAdReady(const std::string& id) override { events.push_back("ready " + id); }
    void onVideoAdStarted(const std::string& id) override { events.push_back("started " + id); }
    void onVideoAdFinished(const std::string& id, AdShowResult r) override {
        events.push_back("finished " + id + " " + std::to_string(static_cast<int>(r)));
    }
};

// Short, round timings the tests count against. A fill rate of 1 makes each load succeed and 0
// makes each one come back empty; tests that need quicker loads lower the delay afterwards.
HouseAdConfig quickConfig(float fill = 1) {
    HouseAdConfig config;
    config.loadDelaySeconds = 2;
    config.fillRate = fill;
    config.videoSeconds = 15;
    config.skipAfterSeconds = 5;
    config.interstitialSeconds = 5;
    return config;
}

TEST(HouseAdProvider, AdvertsFillAfterTheLoadDelayAtTheFillRate) {
    for (const float fill : {1.0f, 0.0f}) {
        SCOPED_TRACE(fill);
        HouseAdProvider provider(quickConfig(fill));
        RecordingListener listener;
        provider.addListener(listener);
        int bannerLoads = 0, interstitialLoads = 0, interstitialFailures = 0;
        // Sets the provider's clock to 0 before anything is requested, so the loads below fall due
        // at 0 + 2 = 2 seconds.
        provider.tick(0);
        provider.initialize("game");
        auto banner = provider.createBanner("b", eng::AdBannerSize::Standard, eng::AdBannerPosition::Bottom);
        banner->onLoaded = [&] { ++bannerLoads; };
        banner->load();
        auto interstitial = provider.createInterstitial("i");
        interstitial->onLoaded = [&] { ++interstitialLoads; };
        interstitial->onFailedToLoad = [&] { ++interstitialFailures; };
        interstitial->load();

        // Just short of the delay: neither success nor failure may be reported yet, even when the
        // fill rate already settles the outcome.
        provider.tick(1.9);
        EXPECT_FALSE(provider.isReady(kVideoPlacement));
        EXPECT_FALSE(interstitial->isLoaded());
        EXPECT_EQ(bannerLoads + interstitialLoads + interstitialFailures, 0);

        // Exactly at the delay, which already counts as due.
        provider.tick(2.0);
        const bool fills = fill > 0;
        EXPECT_EQ(provider.isReady(kVideoPlacement), fills);
        EXPECT_EQ(provider.isReady(kRewardedVideoPlacement), fills);
        EXPECT_EQ(interstitial->isLoaded(), fills);
        EXPECT_EQ(interstitialLoads, fills ? 1 : 0);
        EXPECT_EQ(interstitialFailures, fills ? 0 : 1);
        EXPECT_EQ(bannerLoads, fills ? 1 : 0);
        // The banner is on screen as soon as it loads, with no call to show.
        EXPECT_EQ(provider.visibleBanners().size(), fills ? 1u : 0u);
        // One ready event for each of the two video placements when they fill; an empty fill
        // reports nothing to the listener.
        EXPECT_EQ(listener.events.size(), fills ? 2u : 0u);

        // Far beyond another load delay, so a silent retry after an empty fill would be noticed.
        provider.tick(100);
        EXPECT_EQ(provider.isReady(kVideoPlacement), fills) << "an empty fill stays empty";
        banner->hide();
        EXPECT_TRUE(provider.visibleBanners().empty());
    }

    // Over many loads the fill rate holds.
    HouseAdProvider provider(quickConfig(0.5f));
    int filled = 0;
    auto interstitial = provider.createInterstitial("i");
    interstitial->onLoaded = [&] { ++filled; };
    // Load i is requested at 3i seconds, falls due at 3i + 2 and is settled by the tick at 3i + 3,
    // so no two loads overlap.
    for (int i = 0; i < 400; ++i) {
        interstitial->load();
        provider.tick(3.0 * (i + 1));
    }
    // With independent draws 200 fills are expected with a standard deviation of 10, so the limits
    // lie five deviations away on either side and chance failures are very rare.
    EXPECT_GT(filled, 150);
    EXPECT_LT(filled, 250);
}

TEST(HouseAdProvider, GateVideoSkipsAfterFiveSecondsRewardedVideoOnlyCloses) {
    HouseAdConfig config = quickConfig();
    // With no delay the placements are ready at the first tick after initialize.
    config.loadDelaySeconds = 0;
    HouseAdProvider provider(config);
    RecordingListener listener;
    provider.addListener(listener);
    provider.initialize("game");
    provider.tick(0);
    ASSERT_TRUE(provider.isReady(kVideoPlacement));
    // Drops the ready events, so what follows holds only what the shows report.
    listener.events.clear();

    provider.show(kVideoPlacement);
    ASSERT_TRUE(provider.showing());
    EXPECT_EQ(provider.showing()->kind, Kind::Video);
    EXPECT_FALSE(provider.isReady(kVideoPlacement));
    EXPECT_TRUE(listener.events.empty()) << "show returns before anything is reported";
    // The countdown runs from the show at 0, so at 4.9 the skip is still 0.1 seconds away. The
    // start is reported by this tick, not by show itself.
    provider.tick(4.9);
    EXPECT_EQ(listener.events, std::vector<std::string>{"started video"});
    EXPECT_FALSE(provider.canSkip());
    // An early skip is ignored; the advert must still be showing afterwards.
    provider.skip();
    EXPECT_TRUE(provider.showing());
    provider.tick(5.0);
    EXPECT_TRUE(provider.canSkip());
    // Skipping and closing are separate rights: the skip comes after 5 seconds, the close only
    // after the full 15.
    EXPECT_FALSE(provider.canClose());
    provider.skip();
    EXPECT_FALSE(provider.showing());
    EXPECT_EQ(listener.events.back(), "finished video 1");

    provider.tick(6);
    EXPECT_TRUE(provider.isReady(kVideoPlacement)) << "the next one loads after a show";
    // Shown at 6 seconds, so its 15 seconds end at 21: at 20.9 there is 0.1 left, and a close is
    // ignored until 21.0.
    provider.show(kRewardedVideoPlacement);
    provider.tick(20.9);
    EXPECT_FALSE(provider.canSkip()) << "a rewarded video is never skipped";
    EXPECT_FALSE(provider.canClose());
    EXPECT_NEAR(provider.secondsLeft(), 0.1f, 1e-3f);
    provider.close();
    EXPECT_TRUE(provider.showing());
    provider.tick(21.0);
    EXPECT_TRUE(provider.canClose());
    provider.close();
    EXPECT_FALSE(provider.showing());
    EXPECT_EQ(listener.events.back(), "finished rewardedVideo 2");

    // Asking for what is not there fails, later.
    listener.events.clear();
    provider.show(kRewardedVideoPlacement); // not reloaded yet
    EXPECT_TRUE(listener.events.empty());
    // There was no tick between closing the last video and asking again, so nothing had reloaded.
    // The failure arrives with this tick rather than from inside show.
    provider.tick(21.5);
    EXPECT_EQ(listener.events.front(), "finished rewardedVideo 0");
}

TEST(HouseAdProvider, InterstitialCloseIsReportedFromAWorkerThreadAndNeverLost) {
    // These are declared outside the block because the worker may still be using them while the
    // provider is being destroyed at its end.
    std::atomic<int> closes{0};
    // Not atomic: the callback writes it before set_value, and the test reads it after waiting on
    // the future, which orders the two accesses.
    std::thread::id closedOn;
    std::promise<void> closed;
    {
        HouseAdConfig config = quickConfig();
        config.loadDelaySeconds = 0;
        HouseAdProvider provider(config);
        auto interstitial = provider.createInterstitial("i");
        interstitial->onClosed = [&] {
            closedOn = std::this_thread::get_id();
            ++closes;
            closed.set_value();
        };
        interstitial->load();
        provider.tick(0);
        ASSERT_TRUE(interstitial->isLoaded());
        interstitial->show();
        ASSERT_TRUE(provider.showing());
        EXPECT_EQ(provider.showing()->kind, Kind::Interstitial);
        EXPECT_FALSE(interstitial->isLoaded()) << "shown once";
        provider.tick(4.9);
        provider.close();
        EXPECT_TRUE(provider.showing()) << "the close button comes with the end of the countdown";
        // The five seconds are over, so the close below is accepted, unlike the one at 4.9.
        provider.tick(5);
        interstitial.reset(); // the game lets go of it before the report
        provider.close();
        EXPECT_FALSE(provider.showing());
        // The time limit turns a lost report into a failed check instead of a test that hangs.
        ASSERT_EQ(closed.get_future().wait_for(std::chrono::seconds(5)), std::future_status::ready);
        EXPECT_NE(closedOn, std::this_thread::get_id());

        // A banner handle that outlives its provider stays harmless.
        auto banner = provider.createBanner("b", eng::AdBannerSize::SmartFullWidth, eng::AdBannerPosition::Top);
        std::promise<void> second;
        auto another = provider.createInterstitial("i2");
        // Leaves the promise alone, since a promise can be fulfilled only once and the first close
        // has done that. The count is enough here.
        another->onClosed = [&] { ++closes; };
        another->load();
        // Settles the load at 6 seconds; the show then runs to 11, so the tick at 12 is late
        // enough for close to be accepted.
        provider.tick(6);
        another->show();
        provider.tick(12);
        provider.close(); // reported while the provider shuts down
        another.reset();
        banner->load();
        banner->show();
    }
    // Read after the provider is gone. Nothing waited for the second report, so the count reaches
    // 2 only because destruction lets the worker finish first.
    EXPECT_EQ(closes, 2) << "the worker finishes its reports before it is joined";
}

// ---------------------------------------------------------------- the whole service on the house adverts

struct HouseAdsScene {
    eng::test::TestWorld w;
    // Shared with the world's set-up, so tests can look at the running advert directly, for
    // example to read its title.
    std::shared_ptr<HouseAdProvider> provider;

    // Installs the adverts before loading the room, so the SDK services are in place by the time
    // MobileAdsManager is created.
    explicit HouseAdsScene(const HouseAdConfig& config) {
        provider = installHouseAds(w.world(), config);
        w->scenes().add("Room", [](eng::World& world) {
            world.createObject("ads").addComponent<MobileAdsManager>();
            world.createObject("top ads").addComponent<UIPanelTopAds>();
            eng::Object& holder = world.createObject("coins");
            auto& coins = holder.addComponent<AdsVedio>();
            eng::Object& panel = world.createObject("Panel_Coin", &holder);
            coins.panel = panel;
        });
        for (const char* name : {"LittleGameSelector", "Scene_OutDoor"}) w->scenes().add(name, [](eng::World&) {});
        w.loadNow("Room");
    }
    HouseAdOverlay& overlay() { return *w->find("HouseAdOverlay")->getComponent<HouseAdOverlay>(); }
    MobileAdsManager& ads() { return *MobileAdsManager::Instance; }
    // Taps the middle of a widget through the input, as a player would (window pixels).
    void tap(const eng::UiWidget& widget) {
        const eng::UiRect r = widget.screenBounds();
        w->setInputScript(
            std::make_shared<eng::InputScript>(eng::InputScript().tap(0, {r.x + r.w / 2, r.y + r.h / 2})));
        // Gives the touch a few frames to go down and up and the widget's click to be handled.
        w.step(4);
    }
    // Frames until the condition holds; the worker thread reports on its own time.
    bool stepUntil(const std::function<bool()>& done, int maxFrames = 300) {
        // The condition is asked before each frame and once more at the end, so one met by the
        // last frame still counts. It can be evaluated many times and should have no side effects.
        for (int i = 0; i < maxFrames && !done(); ++i) {
            w.step();
            // Stepping advances game time only; the sleep gives the worker real time to deliver
            // its report.
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return done();
    }
};

TEST(HouseAds, RewardedVideoShowsFullScreenAndPaysAfterTheCloseButton) {
    HouseAdConfig config = quickConfig();
    config.loadDelaySeconds = 1;
    HouseAdsScene s(config);
    s.w.advance(1.2); // set-up, then the loads
    s.w.advance(1.2);
    EXPECT_TRUE(s.overlay().bannerShown(false)) << "the screen's bottom banner";
    EXPECT_FALSE(s.overlay().bannerShown(true));
    ASSERT_TRUE(s.ads().IsRewardedVideoReady());

    // Compared with the balance after closing, so the check does not depend on how many coins the
    // save starts with.
    const int before = Singleton<GameSaveManager>::Instance()->getCurrentCoin();
    // Asks the coins panel itself for the video, because it pays only for a video it requested.
    AdsVedio::instace->ShowVideo();
    s.w.step();
    EXPECT_TRUE(s.overlay().advertShown());
    EXPECT_FALSE(s.overlay().skipShown());
    EXPECT_FALSE(s.overlay().closeShown());

    // What the player sees: the banner strip at the bottom edge, and over it the advert
    // covering the whole window with the promoted game's name.
    const auto& lists = eng::UiSystem::of(s.w.world()).drawLists();
    ASSERT_FALSE(lists.empty());
    // Both the banner and the advert are looked up in the last list, so a higher index means drawn
    // later and therefore on top.
    const auto& commands = lists.back().commands;
    const eng::Vec2 window = s.w->backend().screenSize();
    // Gives the position of the first matching command, or -1 for none. Checking banner >= 0,
    // backdrop > banner and title > backdrop therefore also proves that all three were found.
    auto firstIndex = [&](auto&& match) {
        for (std::size_t i = 0; i < commands.size(); ++i)
            if (match(commands[i])) return static_cast<int>(i);
        return -1;
    };
    // Picks a rectangle whose lower edge is within half a pixel of the window's and which is
    // narrower than the window, so the full-width backdrop cannot be taken for the banner.
    const int banner = firstIndex([&](const eng::UiDrawCommand& c) {
        return c.kind == eng::UiDrawCommand::Kind::Rect && std::abs(c.rect.y + c.rect.h - window.y) < 0.5f &&
               c.rect.w < window.x;
    });
    // Must cover the whole window and be nearly opaque, or the game would show through the advert.
    const int backdrop = firstIndex([&](const eng::UiDrawCommand& c) {
        return c.kind == eng::UiDrawCommand::Kind::Rect && c.rect.x <= 0 && c.rect.y <= 0 && c.rect.w >= window.x &&
               c.rect.h >= window.y && c.color.a > 0.9f;
    });
    // Looked up while the advert is running, since showing() holds nothing once it has closed.
    const int title = firstIndex([&](const eng::UiDrawCommand& c) {
        return c.kind == eng::UiDrawCommand::Kind::Text && c.text == s.provider->showing()->promotion.title;
    });
    EXPECT_GE(banner, 0);
    EXPECT_GT(backdrop, banner) << "the advert is drawn over the banner";
    EXPECT_GT(title, backdrop);

    // Stops short of the 15 second video; the next 0.6 takes it to just over 15.1 and the close
    // button appears.
    s.w.advance(14.5);
    EXPECT_FALSE(s.overlay().closeShown());
    s.w.advance(0.6);
    ASSERT_TRUE(s.overlay().closeShown());
    s.tap(*s.overlay().closeButton());
    EXPECT_FALSE(s.overlay().advertShown());
    const int paid = Singleton<GameSaveManager>::Instance()->getCurrentCoin() - before;
    EXPECT_GE(paid, 30);
    EXPECT_LE(paid, 49);
    EXPECT_EQ(s.w.log().count(eng::LogLevel::Error), 0);
}

TEST(HouseAds, GateVideoCanBeSkippedAndTheSceneStillChanges) {
    HouseAdConfig config = quickConfig();
    config.loadDelaySeconds = 1;
    HouseAdsScene s(config);
    // Leaves room for the set-up and the one-second loads before readiness is asserted.
    s.w.advance(2.5);
    ASSERT_TRUE(s.ads().IsVideoReady());
    s.ads().ShowSpecialVideo("Scene_OutDoor");
    // 4.8 seconds is before the skip point at 5 and the further 0.4 goes past it, so the button
    // must appear in between.
    s.w.advance(4.8);
    EXPECT_TRUE(s.overlay().advertShown());
    EXPECT_FALSE(s.overlay().skipShown());
    s.w.advance(0.4);
    ASSERT_TRUE(s.overlay().skipShown());
    s.tap(*s.overlay().skipButton());
    // A few frames for the requested scene change to take place. A skipped gate video still leads
    // to the scene, whereas a skipped coins video pays nothing.
    s.w.step(3);
    EXPECT_EQ(s.w->activeSceneName(), "Scene_OutDoor");
    EXPECT_FALSE(s.overlay().advertShown());
    EXPECT_TRUE(s.overlay().object().alive()) << "the overlay outlives scene loads";
}

TEST(HouseAds, InterstitialCloseComesBackOnTheMainThreadOnce) {
    HouseAdConfig config = quickConfig();
    config.loadDelaySeconds = 1;
    HouseAdsScene s(config);
    s.w.advance(2.5);
    ASSERT_TRUE(s.ads().IsInterstitialReady());

    int closes = 0;
    bool onMain = false;
    const std::thread::id mainThread = std::this_thread::get_id();
    // Declared before the handler so that the handler can capture it by reference and remove
    // itself; it gets its real value from add, well before the event fires.
    eng::Event<>::Token token = 0;
    token = s.ads().InterstitialClosed.add([&] {
        ++closes;
        // The provider reports the close on its worker thread, so this is true only if the service
        // hands the event over to the main thread first.
        onMain = std::this_thread::get_id() == mainThread;
        s.ads().InterstitialClosed.remove(token);
    });
    s.ads().ShowInterstitial();
    // Just past the five-second countdown, when the close button becomes available.
    s.w.advance(5.1);
    ASSERT_TRUE(s.overlay().closeShown());
    s.overlay().closeButton()->click();
    // The advert is gone from the screen after this frame, while the close event may take longer,
    // hence the wait below.
    s.w.step();
    EXPECT_FALSE(s.overlay().advertShown());
    ASSERT_TRUE(s.stepUntil([&] { return closes > 0; }));
    EXPECT_TRUE(onMain);
    s.w.step(10);
    EXPECT_EQ(closes, 1);
    EXPECT_TRUE(s.stepUntil([&] { return s.ads().IsInterstitialReady(); }, 200))
        << "the next one was requested and loads";
}

TEST(HouseAds, InstantAdvertsEndAtOnceAndNoneInstallsNothing) {
    {
        eng::test::TestWorld w;
        ASSERT_TRUE(installAdProvider(w.world(), AdMode::Instant));
        w->scenes().add("Room", [](eng::World& world) { world.createObject("ads").addComponent<MobileAdsManager>(); });
        w->scenes().add("Scene_OutDoor", [](eng::World&) {});
        w->scenes().add("LittleGameSelector", [](eng::World&) {});
        w.loadNow("Room");
        // Instant adverts need only a few frames to be ready, with no load delay to advance
        // through.
        w.step(3);
        // This reference is used again after the change to "Scene_OutDoor", so the test relies on
        // the service surviving scene loads.
        MobileAdsManager& ads = *MobileAdsManager::Instance;
        ASSERT_TRUE(ads.IsVideoReady());
        ads.ShowSpecialVideo("Scene_OutDoor");
        w.step(5);
        EXPECT_EQ(w->activeSceneName(), "Scene_OutDoor");

        w.step(3);
        ASSERT_TRUE(ads.IsInterstitialReady());
        ads.ShowInterstitialAds("LittleGameSelector");
        // Waits as stepUntil does, with real time between frames for other threads. The limit of
        // 300 frames makes a change that never comes fail the check below instead of looping
        // forever.
        for (int i = 0; i < 300 && w->activeSceneName() != "LittleGameSelector"; ++i) {
            w.step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        EXPECT_EQ(w->activeSceneName(), "LittleGameSelector");
    }
    {
        // A fresh world, so no service from the instant adverts can be found here by mistake.
        eng::test::TestWorld w;
        EXPECT_EQ(installAdProvider(w.world(), AdMode::None), nullptr);
        EXPECT_EQ(w->service<eng::AdSdkVideo>(), nullptr);
        EXPECT_EQ(w->service<eng::AdSdkDisplay>(), nullptr);
    }
    EXPECT_EQ(parseAdMode("house"), AdMode::House);
    EXPECT_EQ(parseAdMode("instant"), AdMode::Instant);
    EXPECT_EQ(parseAdMode("none"), AdMode::None);
    // Matching is case-sensitive, and text that names no mode gives an empty result rather than a
    // default.
    EXPECT_EQ(parseAdMode("House"), std::nullopt);
}

} // namespace
} // namespace game
