/*
 * Runs the walk's on-screen panel and the trip back home. Button presses go through
 * PlayerOutDoorManager to the walked dog, while events from PlayerInfo and CoinReward flow back
 * into the energy bar, the card and the coin count. Those events are joined in onEnable and left
 * in onDisable, whereas the video listener stays from onCreate to onDestroy. Leaving may first
 * show an advert, whose end then loads the home scene; leaving_ keeps a second press from starting
 * that again.
 */
#include "game/world/UIOutDoor.hpp"

#include "engine/core/World.hpp"
#include "engine/services/AdSdkVideo.hpp"
#include "engine/ui/UiButton.hpp"
#include "engine/ui/UiImage.hpp"
#include "engine/ui/UiLabel.hpp"
#include "engine/ui/UiProgressBar.hpp"
#include "engine/ui/UiSlider.hpp"
#include "engine/ui/UiTween.hpp"
#include "game/ads/AdsTypes.hpp"
#include "game/ads/MobileAdsManager.hpp"
#include "game/ads/UIPanelTopAds.hpp"
#include "game/care/CoinReward.hpp"
#include "game/dog/PLayerBase.hpp"
#include "game/dog/PlayerInfo.hpp"
#include "game/frame/AudioManager.hpp"
#include "game/frame/SceneController.hpp"
#include "game/world/PlayerOutDoorManager.hpp"

namespace game {

eng::Ref<UIOutDoor> UIOutDoor::instance;

namespace {
// Null while there is no manager, no chosen dog or no profile on the dog, so callers must check.
PlayerInfo* walkedDog() {
    PlayerOutDoorManager* m = PlayerOutDoorManager::instance.get();
    PLayerBase* dog = m ? m->GetCurrentPlayer() : nullptr;
    return dog ? dog->info.get() : nullptr;
}

// A one-line description per dog for the card.
std::string describe(const std::string& dogName) {
    static const char* const lines[] = {"A cheerful pup who loves a walk.", "Quick on its feet, never tired.",
                                        "Curious about every corner.",      "Calm, loyal and always hungry.",
                                        "Jumps over anything in the way.",  "Loves cars, from the pavement.",
                                        "Sniffs every tree in town.",       "The fastest runner on the street."};
    // The length is tested first, so reading the fourth character is in range. Names run from DogA
    // to DogH, matching the eight lines: DogC gives index 2, "Curious about every corner." Other
    // names get no description.
    if (dogName.size() == 4 && dogName.rfind("Dog", 0) == 0 && dogName[3] >= 'A' && dogName[3] <= 'H')
        return lines[dogName[3] - 'A'];
    return "";
}
} // namespace

UIOutDoor::UIOutDoor() {
    // invoke finds these two by name, so the strings must match the ones used below.
    bind("CheckEnergy", &UIOutDoor::CheckEnergy);
    bind("HidePanelInfo", &UIOutDoor::HidePanelInfo);
}

void UIOutDoor::onCreate() {
    instance = this;
    if (eng::AdSdkVideo* video = world().service<eng::AdSdkVideo>()) video->addListener(*this);
}

void UIOutDoor::onEnable() {
    // The event may concern another dog; the handlers ignore its argument and read the walked dog
    // again.
    links_.join(PlayerInfo::StatsChanged, [this](PlayerInfo&) { InitHouseInfo(); });
    links_.join(PlayerInfo::EnergyChanged, [this](PlayerInfo&) { CheckEnergy(); });
    links_.join(CoinReward::CoinPickedUp, [this](int n) { ShowLabelCoin(n); });
}

void UIOutDoor::onDisable() { links_.leaveAll(); }

void UIOutDoor::onDestroy() {
    if (eng::AdSdkVideo* video = world().service<eng::AdSdkVideo>()) video->removeListener(*this);
    // Nonzero only while an interstitial is awaited; the handler is withdrawn along with the
    // panel.
    if (closedToken_)
        eng::ifLive(MobileAdsManager::Instance,
                    [this](MobileAdsManager& ads) { ads.InterstitialClosed.remove(closedToken_); });
    if (instance.get() == this) instance = nullptr;
}

void UIOutDoor::onStart() {
    coin_num = 0;
    // Set to true because the call below flips it, which also sets the caption and tells the dog
    // to walk.
    is_run = true;
    ButtonRunChange(); // every walk starts walking
    // The first reading is put off; if there is still no dog by then, the bar waits for the next
    // energy change.
    invoke("CheckEnergy", kPanelSeconds);
}

void UIOutDoor::onUpdate() {
    if (world().input().keyDown(eng::Key::Escape)) ButtonBack();
}

void UIOutDoor::ButtonRunChange() {
    is_run = !is_run;
    eng::ifLive(_changebutton, [&](eng::UiButton& b) {
        // The caption names the gait now in use, not the one a press would bring.
        if (eng::Object* caption = b.object().findChild("Caption"))
            if (auto* text = caption->getComponent<eng::UiLabel>()) text->text = is_run ? "Run" : "Walk";
    });
    eng::ifLive(PlayerOutDoorManager::instance, [&](PlayerOutDoorManager& m) { m.SetCurrentPlayerRunOrWalk(is_run); });
}

void UIOutDoor::ButtonJump() {
    eng::ifLive(PlayerOutDoorManager::instance, [](PlayerOutDoorManager& m) { m.SetCurrentPlayerJump(); });
}

void UIOutDoor::CheckEnergy() {
    PlayerInfo* info = walkedDog();
    if (!info) return;
    // Energy counts to 100 and the slider to 1, so 75 fills three quarters.
    eng::ifLive(energy, [&](eng::UiSlider& s) { s.setValue(info->Energy() / 100.0f, false); });
}

void UIOutDoor::ShowLabelCoin(int n) {
    // n is what was just picked up, added to the walk's total.
    coin_num += n;
    eng::ifLive(_label, [&](eng::UiLabel& l) { l.text = std::to_string(coin_num); });
}

eng::Object* UIOutDoor::card() const {
    eng::Object* panel = PanelInfo.get();
    return panel ? panel->findChild("Panel") : nullptr;
}

void UIOutDoor::ShowInfo() {
    AudioManager::PlayButtonClick();
    // Switched on before the tween is started on the card inside it.
    eng::ifLive(PanelInfo, [](eng::Object& p) { p.setActive(true); });
    if (eng::Object* c = card())
        if (auto* grow = c->getComponent<eng::UiTween>()) {
            grow->sample(false);
            grow->playForward();
        }
    InitHouseInfo();
}

// Fills the card from the walked dog; children that the layout lacks are skipped.
void UIOutDoor::InitHouseInfo() {
    AudioManager::PlayButtonClick();
    PlayerInfo* info = walkedDog();
    eng::Object* c = card();
    if (!info || !c) return;
    auto text = [&](const char* child, const std::string& value) {
        if (eng::Object* o = c->findChild(child))
            if (auto* l = o->getComponent<eng::UiLabel>()) l->text = value;
    };
    text("Title", info->PlayerName);
    text("TitleContext", describe(info->PlayerName));
    text("Day", std::to_string(info->Day()) + " " + "Day");
    const float stats[] = {info->Happy(), info->Clean(), info->Agility(), info->Power()};
    // The rows are children named "1" to "4", in the order of stats: row "3" shows Agility, and a
    // value of 60 sets its bar to 0.6.
    for (int i = 0; i < 4; ++i)
        if (eng::Object* row = c->findChild(std::to_string(i + 1)))
            if (auto* bar = row->getComponentInChildren<eng::UiProgressBar>(true)) bar->value = stats[i] / 100.0f;
}

void UIOutDoor::HideInfo() {
    if (eng::Object* c = card())
        if (auto* grow = c->getComponent<eng::UiTween>()) grow->playReverse();
    // The panel stays active for half a second so the closing tween can be seen.
    invoke("HidePanelInfo", kPanelSeconds);
}

void UIOutDoor::HidePanelInfo() {
    eng::ifLive(PanelInfo, [](eng::Object& p) { p.setActive(false); });
}

// Picks the way out. The draw is 0 or 1: 0 prefers the interstitial, 1 the video. If the preferred
// one is not ready the other is tried, and with neither the walk ends at once.
void UIOutDoor::ButtonBack() {
    if (leaving_) return; // one way home per press of the way out
    eng::ifLive(UIPanelTopAds::instance, [](UIPanelTopAds& b) { b.HideBanner(); });
    MobileAdsManager* ads = MobileAdsManager::Instance.get();
    eng::AdSdkVideo* video = world().service<eng::AdSdkVideo>();
    const int draw = world().random().range(0, 2);
    if (draw == 0 && ads && ads->IsInterstitialReady()) {
        ShowInterstitialThenBack();
    } else if (ads && video && ads->IsVideoReady()) {
        // Both flags are set before the show call, so they already hold if the video reports back
        // immediately.
        leaving_ = true;
        videoAdShowing = true;
        video->show(kVideoPlacement);
    } else if (ads && ads->IsInterstitialReady()) {
        ShowInterstitialThenBack();
    } else {
        GoBack();
    }
}

// Needs a live MobileAdsManager, which both calls in ButtonBack have checked.
void UIOutDoor::ShowInterstitialThenBack() {
    MobileAdsManager* ads = MobileAdsManager::Instance.get();
    leaving_ = true;
    // An earlier handler is dropped first, so one closing cannot lead home twice.
    if (closedToken_) ads->InterstitialClosed.remove(closedToken_);
    // The handler holds a reference instead of a bare pointer, so a close that arrives after the
    // panel is gone does nothing.
    closedToken_ = ads->InterstitialClosed.add(
        [self = eng::Ref<UIOutDoor>(this)] { eng::ifLive(self, [](UIOutDoor& ui) { ui.BackAfterInterstitial(); }); });
    ads->ShowInterstitial();
}

void UIOutDoor::BackAfterInterstitial() {
    eng::ifLive(MobileAdsManager::Instance,
                [this](MobileAdsManager& ads) { ads.InterstitialClosed.remove(closedToken_); });
    // Zero means no handler is registered, which onDestroy relies on.
    closedToken_ = 0;
    GoBack();
}

void UIOutDoor::GoBack() {
    // Also set here for the way out without an advert, where nothing has set it yet.
    leaving_ = true;
    AudioManager::PlayButtonClick();
    eng::ifLive(SceneController::instance, [this](SceneController& c) { c.LoadingScene(sceneback); });
}

void UIOutDoor::OnVideoAdFinished(const std::string& placementId, eng::AdShowResult showResult) {
    // Only the gate this walk asked for; a rewarded video elsewhere is not ours.
    if (placementId != kVideoPlacement) return;
    // A failed video is only logged; the player still goes home below.
    if (showResult == eng::AdShowResult::Failed) world().log().warning(kVideoFailedWarning);
    // The flag ties the trip home to a video started by ButtonBack, and clearing it makes a
    // repeated report harmless.
    if (videoAdShowing) GoBack();
    videoAdShowing = false;
}

} // namespace game
