/*
 * Watches the Escape key each frame and turns one press into leaving the scene: straight back,
 * after an advert, or by quitting. is_back is the gate, true from onStart and cleared once a press
 * is accepted. A video ends through its result or through the timeout in onUpdate, an interstitial
 * through its close event. The ways back all meet in LoadBackScene.
 */
#include "game/frame/GameControl.hpp"

#include "engine/core/World.hpp"
#include "engine/services/AdSdkVideo.hpp"
#include "game/ads/AdsTypes.hpp"
#include "game/ads/MobileAdsManager.hpp"
#include "game/frame/SceneController.hpp"

namespace game {

void GameControl::onStart() {
    if (eng::AdSdkVideo* video = world().service<eng::AdSdkVideo>()) video->addListener(*this);
    is_back = true;
    // Stays set until onUpdate first sees the key up, so the press that led here cannot leave at
    // once.
    heldFromBefore_ = world().input().key(eng::Key::Escape);
}

void GameControl::onDestroy() {
    if (eng::AdSdkVideo* video = world().service<eng::AdSdkVideo>()) video->removeListener(*this);
    if (interstitialToken_)
        eng::ifLive(MobileAdsManager::Instance,
                    [this](MobileAdsManager& ads) { ads.InterstitialClosed.remove(interstitialToken_); });
    interstitialToken_ = 0;
}

void GameControl::onUpdate() {
    const bool held = world().input().key(eng::Key::Escape);
    if (!held) heldFromBefore_ = false;
    if (held && is_back && !heldFromBefore_) ChangeToScene();

    // A video that never reports its end must not keep the player in this scene.
    if (videoAdShowing) {
        float timeout = 180.0f;
        eng::ifLive(MobileAdsManager::Instance, [&](MobileAdsManager& ads) { timeout = ads.AdAnswerTimeout; });
        if (world().time().realtime() - videoShownAt_ >= timeout) {
            world().log().warning("The video did not report its end; going back without it.");
            // Cleared before loading, so a result that arrives late is ignored by
            // OnVideoAdFinished.
            videoAdShowing = false;
            LoadBackScene();
        }
    }
}

void GameControl::ChangeToScene() {
    SceneController* controller = SceneController::instance.get();
    // Returning here leaves is_back true, so a key still held tries again on the next frame.
    if (!controller || !controller->Is_Loading) return;
    is_back = false;

    const std::string& scene = world().activeSceneName();
    if (scene == "LittleGameSelector" || scene == "Scene_OutDoor") {
        MobileAdsManager* ads = MobileAdsManager::Instance.get();
        eng::AdSdkVideo* video = world().service<eng::AdSdkVideo>();
        if (ads && video && ads->IsVideoReady()) {
            // Set before show, so a result reported during that call is already accepted.
            videoAdShowing = true;
            videoShownAt_ = world().time().realtime();
            video->show(kVideoPlacement);
        } else if (ads && ads->IsInterstitialReady()) {
            // Joined before the advert shows, so its closing cannot be missed. The handler goes
            // through a Ref and does nothing once this component is gone.
            interstitialToken_ = ads->InterstitialClosed.add([self = eng::Ref<GameControl>(this)] {
                eng::ifLive(self, [](GameControl& g) { g.OnInterstitialClosed(); });
            });
            ads->ShowInterstitial();
        } else {
            LoadBackScene();
        }
    } else if (scene == "Scene_Store" || scene == "Scene_Talking") {
        LoadBackScene();
    } else {
        world().quit();
    }
}

void GameControl::OnInterstitialClosed() {
    // Leaves the event first, so a later interstitial's closing does not load the scene again.
    eng::ifLive(MobileAdsManager::Instance,
                [this](MobileAdsManager& ads) { ads.InterstitialClosed.remove(interstitialToken_); });
    interstitialToken_ = 0;
    LoadBackScene();
}

void GameControl::OnVideoAdFinished(const std::string& placementId, eng::AdShowResult showResult) {
    if (showResult == eng::AdShowResult::Failed) world().log().warning(kVideoFailedWarning);
    // Only the video this component asked for; anyone else's result is not ours.
    if (!videoAdShowing || placementId != kVideoPlacement) return;
    videoAdShowing = false;
    LoadBackScene();
}

void GameControl::LoadBackScene() {
    eng::ifLive(SceneController::instance, [this](SceneController& c) { c.LoadingScene(_Scene_Name); });
}

} // namespace game
