/*
 * Turns a hub index into a scene and brings the player back to living_scene. On the way back a
 * ready video comes first, then a ready interstitial, and with neither the scene loads at once.
 * Either advert postpones the load to a callback: OnVideoAdFinished for the video, the
 * InterstitialClosed handler for the interstitial. Scene changes go through load(), which needs a
 * live SceneController.
 */
#include "game/minigames/LittleGameController.hpp"

#include "engine/core/World.hpp"
#include "engine/services/AdSdkVideo.hpp"
#include "game/ads/AdsTypes.hpp"
#include "game/ads/MobileAdsManager.hpp"
#include "game/frame/SceneController.hpp"
#include "game/minigames/drawlines/GameDrawLineData.hpp"

namespace game {

void LittleGameController::onCreate() {
    if (eng::AdSdkVideo* video = world().service<eng::AdSdkVideo>()) video->addListener(*this);
}

void LittleGameController::onStart() {
    // A game left while paused must not leave time stopped.
    world().time().setTimeScale(1);
}

void LittleGameController::onDestroy() {
    if (eng::AdSdkVideo* video = world().service<eng::AdSdkVideo>()) video->removeListener(*this);
    if (closedToken_)
        eng::ifLive(MobileAdsManager::Instance,
                    [this](MobileAdsManager& ads) { ads.InterstitialClosed.remove(closedToken_); });
}

bool LittleGameController::HasGame(int gameIndex) const {
    if (gameIndex < 0 || gameIndex >= static_cast<int>(SceneNames.size())) return false;
    const std::string& name = SceneNames[static_cast<std::size_t>(gameIndex)];
    return !name.empty() && world().scenes().has(name);
}

// An index outside SceneNames is ignored. The draw-lines data is reset before the load, so that
// scene starts on a fresh run.
void LittleGameController::StartLittleGame(int gameIndex) {
    if (gameIndex < 0 || gameIndex >= static_cast<int>(SceneNames.size())) return;
    if (gameIndex == kDrawLinesIndex) drawlines::GameDrawLineData::ResetForNewRun();
    CurrentGameIndex = gameIndex;
    load(SceneNames[static_cast<std::size_t>(gameIndex)]);
}

void LittleGameController::BackToMainGame() {
    MobileAdsManager* ads = MobileAdsManager::Instance.get();
    eng::AdSdkVideo* video = world().service<eng::AdSdkVideo>();
    if (ads && video && ads->IsVideoReady()) {
        videoAdShowing = true;
        video->show(kVideoPlacement);
        return;
    }
    // Without an advert no closing event would come, so the load can't wait for one.
    if (!ads || !ads->IsInterstitialReady()) {
        load(living_scene);
        return;
    }
    // A second press replaces the earlier handler, so one closing leads to one return.
    if (closedToken_) ads->InterstitialClosed.remove(closedToken_);
    // The handler sits in the ads manager's event, so it holds a Ref and checks that the hub is
    // still live.
    closedToken_ = ads->InterstitialClosed.add([self = eng::Ref<LittleGameController>(this)] {
        eng::ifLive(self, [](LittleGameController& c) { c.ExitLittleGame(); });
    });
    ads->ShowInterstitial();
}

void LittleGameController::ExitLittleGame() {
    eng::ifLive(MobileAdsManager::Instance,
                [this](MobileAdsManager& ads) { ads.InterstitialClosed.remove(closedToken_); });
    // Zero means no handler is registered; onDestroy tests for it.
    closedToken_ = 0;
    load(living_scene);
}

void LittleGameController::OnVideoAdFinished(const std::string& placementId, eng::AdShowResult showResult) {
    // Only the gate this hub asked for; a rewarded video elsewhere is not ours.
    if (placementId != kVideoPlacement) return;
    if (showResult == eng::AdShowResult::Failed) world().log().warning(kVideoFailedWarning);
    // A failed video still leads home, so the player is never stuck behind an advert.
    if (videoAdShowing) load(living_scene);
    videoAdShowing = false;
}

void LittleGameController::load(const std::string& scene) {
    eng::ifLive(SceneController::instance, [&scene](SceneController& c) { c.LoadingScene(scene); });
}

} // namespace game
