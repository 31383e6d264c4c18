#pragma once
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/services/AdSdkVideoListener.hpp"

namespace eng {

// A full-screen video advert SDK with named placements. Every operation runs on the main
// thread; outcomes arrive later, on the main thread, at every registered listener.
class AdSdkVideo {
public:
    virtual ~AdSdkVideo() = default;

    virtual void initialize(const std::string& gameId) = 0;
    virtual bool isInitialized() const = 0;
    // A video of this placement can be shown now.
    virtual bool isReady(const std::string& placementId) const = 0;
    // Starts the video and returns at once; the result comes through onVideoAdFinished.
    virtual void show(const std::string& placementId) = 0;

    void addListener(AdSdkVideoListener& listener) {
        removeListener(listener);
        listeners_.push_back(std::make_shared<Entry>(Entry{&listener, listener.listenerToken(), true}));
    }
    void removeListener(AdSdkVideoListener& listener) {
        std::erase_if(listeners_, [&](const std::shared_ptr<Entry>& e) {
            const bool gone = e->listener == &listener || e->token.expired();
            if (gone) e->registered = false;
            return gone;
        });
    }
    std::size_t listenerCount() const {
        return static_cast<std::size_t>(
            std::count_if(listeners_.begin(), listeners_.end(), [](const auto& e) { return !e->token.expired(); }));
    }

protected:
    // Calls fn on every live listener, over a snapshot: a listener may add or remove listeners
    // while it is called, and one removed meanwhile is not called.
    template <class Fn>
    void notifyListeners(Fn&& fn) {
        const auto snapshot = listeners_;
        for (const auto& e : snapshot)
            if (e->registered && !e->token.expired()) fn(*e->listener);
    }

private:
    struct Entry {
        AdSdkVideoListener* listener;
        std::weak_ptr<char> token;
        bool registered;
    };
    std::vector<std::shared_ptr<Entry>> listeners_;
};

} // namespace eng
