#pragma once
#include <string>

#include "engine/core/Component.hpp"
#include "engine/services/AdSdkVideoListener.hpp"
#include "game/frame/EventLinks.hpp"

namespace eng {
class UiButton;
class UiLabel;
class UiSlider;
} // namespace eng

namespace game {

// The walk's panel: the energy bar, this walk's coins, the walk/run switch, the jump button,
// the dog's card, and the way home (through an advert when one is ready). It hears of the dogs'
// stat and energy changes while it is on show.
class UIOutDoor : public eng::Clonable<UIOutDoor>, public eng::AdSdkVideoListener {
public:
    static eng::Ref<UIOutDoor> instance;
    static constexpr float kPanelSeconds = 0.5f;

    std::string sceneback = "Scene_LivingRoom";
    eng::Ref<eng::UiButton> _changebutton;
    bool is_run = false;
    eng::Ref<eng::UiLabel> _label;
    int coin_num = 0;
    eng::Ref<eng::UiSlider> energy;
    eng::Ref<eng::Object> PanelInfo;
    bool videoAdShowing = false;

    UIOutDoor();

    void onCreate() override;
    void onEnable() override;
    void onDisable() override;
    void onStart() override;
    void onDestroy() override;
    void onUpdate() override; // Escape, the device's back button, is the way home too

    void ButtonRunChange();
    void ButtonJump();
    void ButtonBack();
    void ShowInfo();
    void HideInfo();
    void CheckEnergy();
    void InitHouseInfo();
    void ShowLabelCoin(int n);

    void OnVideoAdReady() {}
    void OnVideoAdError() {}
    void OnVideoAdStarted() {}
    void OnVideoAdFinished(const std::string& placementId, eng::AdShowResult showResult);
    void onVideoAdFinished(const std::string& placementId, eng::AdShowResult result) override {
        OnVideoAdFinished(placementId, result);
    }

private:
    void GoBack();
    void BackAfterInterstitial();
    void HidePanelInfo();
    void ShowInterstitialThenBack();
    eng::Object* card() const;
    std::uint64_t closedToken_ = 0;
    bool leaving_ = false;
    EventLinks links_;
};

} // namespace game
