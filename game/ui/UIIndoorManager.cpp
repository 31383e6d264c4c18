/*
 * Turns requests for an indoor mode into which of the living room's panels are on. While the
 * component is enabled, ShowIndoorPanel requests reach one SetUI method per mode, which hides
 * panels at once and leaves the delayed changes to small waiting routines. The main panel may
 * first take a detour through an interstitial, whose close event leads back through
 * SetUIMainVisibleAdsCall to the same SetUIMainVisibleCall; adsToken_ holds that subscription in
 * between. The dog panel also sets a timer for WaitToShowGuide3, which picks a hint card or the
 * energy alarm.
 */
#include "game/ui/UIIndoorManager.hpp"

#include "engine/core/World.hpp"
#include "game/ads/MobileAdsManager.hpp"
#include "game/ads/UIPanelTopAds.hpp"
#include "game/dog/PLayerBase.hpp"
#include "game/dog/PlayerIndoorManager.hpp"
#include "game/dog/PlayerInfo.hpp"
#include "game/frame/ScreenRequests.hpp"
#include "game/ui/UIGuide.hpp"
#include "game/ui/UIPaompt.hpp"

namespace game {

eng::Ref<UIIndoorManager> UIIndoorManager::instance;

namespace {
void show(const eng::Ref<eng::Object>& o) {
    eng::ifLive(o, [](eng::Object& x) { x.setActive(true); });
}
void hide(const eng::Ref<eng::Object>& o) {
    eng::ifLive(o, [](eng::Object& x) { x.setActive(false); });
}
} // namespace

// invoke finds the method by this string, so it has to match the one passed in SetUIPlayerVisible.
UIIndoorManager::UIIndoorManager() { bind("WaitToShowGuide3", &UIIndoorManager::WaitToShowGuide3); }

void UIIndoorManager::onCreate() { instance = this; }

void UIIndoorManager::onDestroy() {
    // A token of 0 means no subscription. A pending one is taken off here so the event keeps no
    // callback for a destroyed manager.
    if (adsToken_)
        eng::ifLive(MobileAdsManager::Instance,
                    [this](MobileAdsManager& ads) { ads.InterstitialClosed.remove(adsToken_); });
    adsToken_ = 0;
    // Another manager may already have put itself here in its onCreate, and that reference must
    // survive the end of this one.
    if (instance.get() == this) instance = nullptr;
}

void UIIndoorManager::onEnable() {
    using Panel = ScreenRequests::IndoorPanel;
    links_.join(ScreenRequests::ShowIndoorPanel, [this](Panel panel, float wait) {
        switch (panel) {
        case Panel::Main: SetUIMainVisible(); break;
        case Panel::Player: SetUIPlayerVisible(wait); break;
        case Panel::PlayerMove: SetUIPlayerMoveVisible(); break;
        case Panel::WashRoom: SetUIWashRoomVisible(); break;
        case Panel::VoiceState: SetUIVoiceStateVisible(); break;
        }
    });
}

void UIIndoorManager::onDisable() { links_.leaveAll(); }

// One time in three the overview waits for an interstitial, when one is ready.
void UIIndoorManager::SetUIMainVisible() {
    const int draw = world().random().range(0, 3);
    MobileAdsManager* ads = MobileAdsManager::Instance.get();
    // The ad path needs a draw of 0 and a ready interstitial. A draw of 2, or a 0 with no ad
    // ready, opens the panel directly with the 1.5 second delay.
    if (draw != 0 || !ads || !ads->IsInterstitialReady()) {
        SetUIMainVisibleCall(true);
        return;
    }
    // A subscription left from an earlier call goes first: once its token is overwritten it could
    // no longer be removed, and one closed ad would run both callbacks.
    if (adsToken_) ads->InterstitialClosed.remove(adsToken_);
    adsToken_ = ads->InterstitialClosed.add([self = eng::Ref<UIIndoorManager>(this)] {
        eng::ifLive(self, [](UIIndoorManager& m) { m.SetUIMainVisibleAdsCall(); });
    });
    ads->ShowInterstitial();
}

void UIIndoorManager::SetUIMainVisibleAdsCall() {
    // The callback serves one ad and unsubscribes itself; otherwise the next interstitial to close
    // would bring the main panel up again.
    eng::ifLive(MobileAdsManager::Instance,
                [this](MobileAdsManager& ads) { ads.InterstitialClosed.remove(adsToken_); });
    adsToken_ = 0;
    SetUIMainVisibleCall(false);
}

void UIIndoorManager::SetUIMainVisibleCall(bool IsDelay) {
    startRoutine(WaitToUIVisible(_uimain, IsDelay ? kMainDelay : kMainAfterAdDelay));
    hide(_uiplayer);
    hide(_uiplayermove);
    hide(_uicontrolpad);
    hide(_uiwashroom);
    hide(_coinmanager);
    show(_coinrewardmanager);
    eng::ifLive(UIGuide::instance, [](UIGuide& g) { g.ShowGuide0(); });
    eng::ifLive(UIPanelTopAds::instance, [](UIPanelTopAds& a) { a.ShowBanner(); });
}

void UIIndoorManager::SetUIPlayerVisible(float wait_time) {
    hide(_uimain);
    startRoutine(WaitToUIVisible(_uiplayer, wait_time));
    hide(_uiplayermove);
    hide(_uicontrolpad);
    hide(_uiwashroom);
    hide(_uibirstles);
    hide(_uivoicestate);
    hide(_coinmanager);
    hide(_coinrewardmanager);
    // Same wait as the panel's own show, so the hint card or alarm falls due together with the
    // panel it belongs to.
    invoke("WaitToShowGuide3", wait_time);
    eng::ifLive(UIPanelTopAds::instance, [](UIPanelTopAds& a) { a.HideBanner(); });
}

void UIIndoorManager::SetUIPlayerMoveVisible() {
    hide(_uimain);
    // The dog panel stays for 0.2 seconds and the steering panels come at 0.4, which leaves 0.2
    // seconds with neither on screen.
    startRoutine(WaitToUIPlayerVisible(_uiplayer, kPlayerMoveHideDelay));
    startRoutine(WaitToUIMoveVisible(_uiplayermove, kPlayerMoveShowDelay));
    startRoutine(WaitToUIControlPadVisible(_uicontrolpad, kPlayerMoveShowDelay));
    hide(_uiwashroom);
    show(_coinmanager);
    hide(_coinrewardmanager);
}

void UIIndoorManager::SetUIWashRoomVisible() {
    hide(_uimain);
    hide(_uiplayer);
    hide(_uiplayermove);
    hide(_uicontrolpad);
    show(_uiwashroom);
    hide(_uivoicestate);
    hide(_coinmanager);
    hide(_coinrewardmanager);
}

void UIIndoorManager::SetUIBirstlesVisible() {
    hide(_uimain);
    hide(_uiplayer);
    hide(_uiplayermove);
    hide(_uicontrolpad);
    hide(_uiwashroom);
    show(_uibirstles);
    hide(_uivoicestate);
}

void UIIndoorManager::SetUIVoiceStateVisible() {
    hide(_uimain);
    hide(_uiplayer);
    hide(_uiplayermove);
    hide(_uicontrolpad);
    hide(_uiwashroom);
    hide(_uibirstles);
    show(_uivoicestate);
    hide(_coinmanager);
    hide(_coinrewardmanager);
}

// The dog panel's first visits walk through the guide; after that it warns of an empty dog.
void UIIndoorManager::WaitToShowGuide3() {
    eng::Prefs& prefs = world().prefs();
    // The first unseen step wins. With ShowGuide3 at 1 and ShowGuide5 still at 0, the finger card
    // is asked for and the energy is not looked at on this visit.
    if (prefs.getInt("ShowGuide3", 0) != 1) {
        eng::ifLive(UIGuide::instance, [](UIGuide& g) { g.ShowGuide3(); });
        return;
    }
    if (prefs.getInt("ShowGuide5", 0) != 1) {
        eng::ifLive(UIGuide::instance, [](UIGuide& g) { g.ShowGuide5(); });
        return;
    }
    PlayerIndoorManager* roster = PlayerIndoorManager::instance.get();
    PLayerBase* dog = roster ? roster->GetCurrentPlayer() : nullptr;
    PlayerInfo* info = dog ? dog->info.get() : nullptr;
    if (info && info->Energy() <= 0) eng::ifLive(UIPaompt::instance, [](UIPaompt& p) { p.ShowPromptAlerm(1); });
}

// The reference is taken by value because the routine outlives the call that started it; a
// reference parameter could dangle after the wait. Whether the object is still live is checked
// after the wait, inside show.
eng::Routine UIIndoorManager::WaitToUIVisible(eng::Ref<eng::Object> obj, float t) {
    co_await eng::seconds(t);
    show(obj);
}

eng::Routine UIIndoorManager::WaitToUIMoveVisible(eng::Ref<eng::Object> obj, float t) {
    co_await eng::seconds(t);
    show(obj);
}

eng::Routine UIIndoorManager::WaitToUIControlPadVisible(eng::Ref<eng::Object> obj, float t) {
    co_await eng::seconds(t);
    show(obj);
}

eng::Routine UIIndoorManager::WaitToUIPlayerVisible(eng::Ref<eng::Object> obj, float t) {
    co_await eng::seconds(t);
    hide(obj);
}

} // namespace game
