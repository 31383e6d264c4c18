#pragma once
#include <memory>
#include <string>

namespace eng {

// How a video advert ended.
enum class AdShowResult { Failed = 0, Skipped = 1, Finished = 2 };

// Receives the outcome of every video advert, whoever asked for it. Called on the main thread.
// A listener that dies without removing itself is skipped, never called.
class AdSdkVideoListener {
public:
    AdSdkVideoListener() : token_(std::make_shared<char>(0)) {}
    AdSdkVideoListener(const AdSdkVideoListener&) : token_(std::make_shared<char>(0)) {} // a copy is not registered
    AdSdkVideoListener& operator=(const AdSdkVideoListener&) { return *this; }
    virtual ~AdSdkVideoListener() = default;

    virtual void onVideoAdReady(const std::string& /*placementId*/) {}
    virtual void onVideoAdError(const std::string& /*message*/) {}
    virtual void onVideoAdStarted(const std::string& /*placementId*/) {}
    virtual void onVideoAdFinished(const std::string& placementId, AdShowResult result) = 0;

    std::weak_ptr<char> listenerToken() const { return token_; }

private:
    std::shared_ptr<char> token_;
};

} // namespace eng
