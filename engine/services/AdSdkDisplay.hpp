#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/services/AdSdkBanner.hpp"
#include "engine/services/AdSdkInterstitial.hpp"

namespace eng {

// The banner and interstitial advert SDK. Every operation runs on the main thread.
class AdSdkDisplay {
public:
    virtual ~AdSdkDisplay() = default;

    // Sets the SDK up; onComplete runs once, on the main thread, when it is ready.
    virtual void start(std::function<void()> onComplete) = 0;
    virtual std::unique_ptr<AdSdkBanner> createBanner(const std::string& adUnitId, AdBannerSize size,
                                                      AdBannerPosition position) = 0;
    virtual std::unique_ptr<AdSdkInterstitial> createInterstitial(const std::string& adUnitId) = 0;
};

} // namespace eng
