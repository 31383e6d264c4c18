#pragma once
#include <functional>

namespace eng {

enum class AdBannerSize { Standard, SmartFullWidth };
enum class AdBannerPosition { Top, Bottom };

// One banner view of the banner and interstitial SDK. Destroying the view removes the banner;
// after that none of its callbacks is called.
class AdSdkBanner {
public:
    virtual ~AdSdkBanner() = default;

    // Raised on the main thread once a load has filled the banner.
    std::function<void()> onLoaded;

    // Loads with a plain request; a loaded banner shows unless hidden.
    virtual void load() = 0;
    virtual void show() = 0;
    virtual void hide() = 0;
};

} // namespace eng
