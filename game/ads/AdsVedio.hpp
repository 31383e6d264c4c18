#pragma once
#include <string>

#include "engine/audio/AudioSource.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/Ref.hpp"
#include "engine/services/AdSdkVideoListener.hpp"

namespace game {

// The living room's panel that pays coins for watching a rewarded video to the end.
class AdsVedio : public eng::Clonable<AdsVedio>, public eng::AdSdkVideoListener {
public:
    static eng::Ref<AdsVedio> instace;
    // The coins a finished video paid; a screen showing the balance celebrates them.
    static inline eng::Event<int> CoinsPaid;
    eng::Ref<eng::Object> panel;
    eng::Ref<eng::AudioSource> _getcoin;
    bool videoAdShowing = false;

    // Reward range, both ends included.
    static constexpr int kMinRewardCoins = 30;
    static constexpr int kMaxRewardCoins = 49;

    AdsVedio();

    void Show();
    void ShowVideo();
    void Close();

    void OnVideoAdFinished(const std::string& placementId, eng::AdShowResult showResult);
    void onVideoAdFinished(const std::string& placementId, eng::AdShowResult result) override {
        OnVideoAdFinished(placementId, result);
    }

    void onCreate() override;
    void onDestroy() override;

private:
    void HidePanel();
};

} // namespace game
