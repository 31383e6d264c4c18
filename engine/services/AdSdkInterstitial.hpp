#pragma once
#include <functional>

namespace eng {

// One full-screen interstitial advert: load it, show it once, and hear when it closes.
// Destroying it stops its load; none of its callbacks is called afterwards, except a close
// already under way (which is why onClosed must stand on its own).
class AdSdkInterstitial {
public:
    virtual ~AdSdkInterstitial() = default;

    // Raised on the main thread.
    std::function<void()> onLoaded;
    std::function<void()> onFailedToLoad;
    // May be raised on ANY thread, after the interstitial itself is gone: it must only touch
    // thread-safe state it owns (an atomic flag), never game objects.
    std::function<void()> onClosed;

    virtual void load() = 0;
    virtual bool isLoaded() const = 0;
    // Shows a loaded interstitial; does nothing otherwise.
    virtual void show() = 0;
};

} // namespace eng
