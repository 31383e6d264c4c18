#include <gtest/gtest.h>

#include <memory>

#include "game/scenes/GameScenes.hpp"
#include "support/FakeAdSdk.hpp"
#include "support/TestWorld.hpp"

namespace game {
namespace {

// The hub and its games build and run ten seconds on a fresh save, with and without advert SDKs,
// and log no error.
TEST(MiniGameScenes, BuildAndRunTenSecondsWithoutAnError) {
    for (const char* scene : {"LittleGameSelector", "Game2048", "GameMemory", "GameMath", "GameBreak", "GameMusic",
                              "GamePiano", "GameZigzag"})
        for (bool withAds : {false, true}) {
            eng::test::TestWorld w;
            if (withAds) {
                auto sdk = std::make_shared<eng::test::FakeAdSdk>();
                w->provide<eng::AdSdkVideo>(sdk);
                w->provide<eng::AdSdkDisplay>(sdk);
            }
            registerGameScenes(w.world());
            w.loadNow(scene);
            w.advance(10);
            EXPECT_EQ(w->activeSceneName(), scene);
            EXPECT_EQ(w.log().count(eng::LogLevel::Error), 0) << scene << (withAds ? " with adverts" : "");
        }
}

} // namespace
} // namespace game
