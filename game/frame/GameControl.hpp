#pragma once
#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/Event.hpp"
#include "engine/services/AdSdkVideoListener.hpp"

namespace game {

// The device's back button (Escape on the desktop): back to `_Scene_Name` from the hub, the
// outdoor walk, the store and the talking scene (the first two behind an advert when one is
// ready), and quitting the app everywhere else. One press per scene. The screen never dims
// while the game runs: the desktop window keeps it awake (SDL holds the screen saver off).
class GameControl : public eng::Clonable<GameControl>, public eng::AdSdkVideoListener {
public:
    std::string _Scene_Name = "Scene_LivingRoom";
    bool is_back = true;
    bool videoAdShowing = false;

    void ChangeToScene();

    void OnVideoAdFinished(const std::string& placementId, eng::AdShowResult showResult);
    void onVideoAdFinished(const std::string& placementId, eng::AdShowResult result) override {
        OnVideoAdFinished(placementId, result);
    }

    void onStart() override;
    void onUpdate() override;
    void onDestroy() override;

private:
    void LoadBackScene();
    void OnInterstitialClosed();

    eng::Event<>::Token interstitialToken_ = 0;
    double videoShownAt_ = 0;
    // A press still held from the scene before is not a press in this one.
    bool heldFromBefore_ = false;
};

} // namespace game
