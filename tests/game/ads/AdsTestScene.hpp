#pragma once
#include <memory>
#include <string>

#include "engine/core/World.hpp"
#include "game/ads/MobileAdsManager.hpp"
#include "support/FakeAdSdk.hpp"
#include "support/TestWorld.hpp"

namespace game::test {

// A world with the fake advert SDKs and the ad service in a "Room" scene, plus the scenes the
// advert flows move to. The service's SDK start is completed and its first interstitial filled
// unless the test asks otherwise.
struct AdsTestScene {
    eng::test::TestWorld w;
    std::shared_ptr<eng::test::FakeAdSdk> sdk = std::make_shared<eng::test::FakeAdSdk>();

    explicit AdsTestScene(eng::DateTime date = {2024, 5, 10, 12, 0, 0}, std::uint64_t seed = 1) : w(":memory:", seed) {
        w->clock().set(date);
        w->provide<eng::AdSdkVideo>(sdk);
        w->provide<eng::AdSdkDisplay>(sdk);
        w->scenes().add("Room", [](eng::World& world) { world.createObject("ads").addComponent<MobileAdsManager>(); });
        for (const char* name : {"LittleGameSelector", "Scene_LivingRoom", "Scene_OutDoor"})
            w->scenes().add(name, [](eng::World&) {});
        w.loadNow("Room");
    }

    MobileAdsManager& ads() { return *MobileAdsManager::Instance; }

    // The SDK finishes its set-up and fills the first interstitial.
    void startAds(bool fillInterstitial = true) {
        sdk->completeStart();
        if (fillInterstitial) sdk->fillInterstitial();
    }
    // Lets a requested scene change happen (an async load needs a couple of frames).
    void settle() { w.step(3); }
};

} // namespace game::test
