/*
 * Runs the pop-up layer: stat badges that float and vanish, alarm cards that slide in and wait for
 * a button, and two notices that leave by themselves. Requests come from events joined while
 * enabled or from direct calls, and a number is turned into a child's name by TagName. An alarm
 * card ends in a refill, paid with coins or a rewarded video, or in ButtonClose, which in the
 * outdoor scene leaves for _Scene_Name, by way of an ad when one is ready. RewardVideoShow,
 * VideoAdShow and interstitialToken_ remember which ad this layer is waiting for, and the finish
 * callbacks clear them.
 */
#include "game/ui/UIPaompt.hpp"

#include <cmath>

#include "engine/core/World.hpp"
#include "engine/services/AdSdkVideo.hpp"
#include "engine/tween/Tween.hpp"
#include "engine/ui/UiLabel.hpp"
#include "engine/ui/UiTween.hpp"
#include "engine/ui/UiWidget.hpp"
#include "game/ads/AdsTypes.hpp"
#include "game/ads/MobileAdsManager.hpp"
#include "game/ads/UIPanelTopAds.hpp"
#include "game/dog/PLayerBase.hpp"
#include "game/dog/PlayerIndoorManager.hpp"
#include "game/dog/PlayerInfo.hpp"
#include "game/frame/AudioManager.hpp"
#include "game/frame/GameSaveManager.hpp"
#include "game/frame/SceneController.hpp"
#include "game/frame/ScreenRequests.hpp"
#include "game/world/PlayerOutDoorManager.hpp"

namespace game {

eng::Ref<UIPaompt> UIPaompt::instance;

namespace {
constexpr float kBadgeScaleSeconds = 0.3f;
constexpr float kBadgeRiseSeconds = 0.5f;
constexpr float kLayerSettleSeconds = 0.5f;
// Time given to the notice to slide out before hideNoticeParts switches its panel and camera off;
// a value shorter than the slide would cut it short.
constexpr float kNoticeOutSeconds = 0.6f;

eng::UiWidget* widgetOf(eng::Object& o) { return o.getComponent<eng::UiWidget>(); }

void load(const std::string& scene) {
    eng::ifLive(SceneController::instance, [&scene](SceneController& c) { c.LoadingScene(scene); });
}

// Shown and in its animation; shown with nothing moving it would be a badge stuck on screen.
bool busy(eng::Object& o, eng::UiWidget& w) { return o.activeSelf() && eng::tween::isTweening(w); }
} // namespace

// These names must match the children under the prompt and alarm holders. Tag 1 has no case of its
// own and gets Energy from the default, as does any unknown tag such as 9.
const char* UIPaompt::TagName(int showtag) {
    switch (showtag) {
    case 2: return "Happy";
    case 3: return "Clean";
    case 4: return "Agility";
    case 5: return "Power";
    default: return "Energy";
    }
}

// Rounds toward zero: 3.7 gives +3 and -2.5 gives -2. The sign is chosen before rounding, so 0
// gives +0 while -0.5 gives a plain 0.
std::string UIPaompt::BadgeText(float show_value) {
    const int whole = static_cast<int>(std::trunc(show_value));
    return show_value >= 0 ? "+" + std::to_string(whole) : std::to_string(whole);
}

UIPaompt::UIPaompt() { bind("MoveUnLockEndOne", &UIPaompt::MoveUnLockEndOne); }

void UIPaompt::onCreate() { instance = this; }

void UIPaompt::onStart() {
    // The video service is handed a reference to this object, so onDestroy has to take the
    // listener off again.
    if (eng::AdSdkVideo* video = world().service<eng::AdSdkVideo>()) video->addListener(*this);
    startRoutine(hideNoticeParts(kLayerSettleSeconds));
}

eng::Routine UIPaompt::hideNoticeParts(float after) {
    co_await eng::seconds(after);
    setLayerPart("Camera", false);
    eng::ifLive(_panel, [](eng::Object& p) { p.setActive(false); });
}

void UIPaompt::onDestroy() {
    if (eng::AdSdkVideo* video = world().service<eng::AdSdkVideo>()) video->removeListener(*this);
    if (interstitialToken_)
        eng::ifLive(MobileAdsManager::Instance,
                    [this](MobileAdsManager& ads) { ads.InterstitialClosed.remove(interstitialToken_); });
    if (instance.get() == this) instance = nullptr;
}

void UIPaompt::onEnable() {
    links_.join(PlayerInfo::EnergyRanOut, [this](PlayerInfo&) { ShowPromptAlerm(1); });
    links_.join(ScreenRequests::StatPrompt, [this](int tag, float value) { ShowPrompt(tag, value); });
    links_.join(ScreenRequests::Alarm, [this](int kind) { ShowPromptAlerm(kind); });
}

void UIPaompt::onDisable() { links_.leaveAll(); }

// Null covers both a missing holder and a missing child; a scene without some card makes the
// request for it do nothing.
eng::Object* UIPaompt::child(const eng::Ref<eng::Object>& holder, const char* name) const {
    eng::Object* h = holder.get();
    return h ? h->findChild(name) : nullptr;
}

void UIPaompt::setLayerPart(const char* name, bool on) {
    if (eng::Object* part = object().findChild(name)) part->setActive(on);
}

void UIPaompt::ShowPrompt(int showtag, float show_value) {
    eng::Object* badge = child(prompt, TagName(showtag));
    eng::UiWidget* w = badge ? widgetOf(*badge) : nullptr;
    // A badge still in its animation swallows a new request, so two quick changes of one stat show
    // the first value. One that is active but idle is started over.
    if (!w || busy(*badge, *w)) return;
    badge->setActive(true);
    w->setScale({0, 0});
    w->setPosition({0, 0});
    if (auto* text = badge->getComponentInChildren<eng::UiLabel>(true)) text->text = BadgeText(show_value);
    const eng::Ref<eng::UiWidget> ref(*w);
    // Three tweens in a chain, each started by the end of the one before: 0.3 seconds to grow, 0.5
    // to move and 0.3 to shrink and hide, 1.1 in all. The callbacks hold a checked reference
    // because the badge may be destroyed between the steps.
    eng::tween::scaleTo(*w, 1.0f, kBadgeScaleSeconds, {.onComplete = [ref] {
        eng::ifLive(ref, [ref](eng::UiWidget& b) {
            eng::tween::moveTo(b, {0, -kBadgeRise}, kBadgeRiseSeconds, {.onComplete = [ref] {
                                   eng::ifLive(ref, [](eng::UiWidget& c) {
                                       eng::tween::scaleTo(c, 0.0f, kBadgeScaleSeconds, {.hideOnComplete = true});
                                   });
                               }});
        });
    }});
}

void UIPaompt::ShowPromptAlerm(int showtag) {
    eng::Object* card = child(promptalerm, TagName(showtag));
    // A card counts as shown until its slide out has hidden it, so repeated alarms for an empty
    // dog do not restart it.
    if (!card || card->activeSelf()) return;
    eng::UiWidget* w = widgetOf(*card);
    if (!w) return;
    // Comes after the widget test, so the background is not raised for a card that cannot slide
    // in.
    setLayerPart("HideBg", true);
    // Kept for the buttons, which carry no tag: closing or refilling sends away the card
    // remembered here.
    current_tagalerm = showtag;
    card->setActive(true);
    w->setPosition({0, -kCardDrop});
    eng::tween::moveTo(*w, {0, 0}, kCardSeconds);
}

void UIPaompt::MoveAlermEndOne(int showtag) {
    // Goes off before the card is looked up, so the background is cleared even when the tag has no
    // card.
    setLayerPart("HideBg", false);
    eng::Object* card = child(promptalerm, TagName(showtag));
    if (!card) return;
    card->setActive(true);
    if (eng::UiWidget* w = widgetOf(*card))
        eng::tween::moveTo(*w, {0, -kCardDrop}, kCardSeconds, {.hideOnComplete = true});
    else
        card->setActive(false);
}

eng::Object* UIPaompt::ShownAlarm() const {
    eng::Object* holder = promptalerm.get();
    if (!holder) return nullptr;
    for (eng::Object* card : holder->children())
        if (card->activeSelf()) return card;
    return nullptr;
}

PlayerInfo* UIPaompt::refillDog() const {
    PLayerBase* dog = nullptr;
    // The indoor roster decides wherever it exists: if it has no current dog the result is null,
    // and the outdoor manager is asked only when there is no indoor one.
    if (PlayerIndoorManager* roster = PlayerIndoorManager::instance.get())
        dog = roster->GetCurrentPlayer();
    else if (PlayerOutDoorManager* walk = PlayerOutDoorManager::instance.get())
        dog = walk->GetCurrentPlayer();
    return dog ? dog->info.get() : nullptr;
}

// The coins are taken only when there is a dog to fill.
void UIPaompt::ButtonCoinFull() {
    AudioManager::PlayButtonClick();
    GameSaveManager* save = Singleton<GameSaveManager>::Instance();
    // A balance equal to kRefillPrice is enough. All three conditions are tested before anything
    // is taken, so a refused press costs nothing.
    if (!save || save->getCurrentCoin() < kRefillPrice || !refillDog()) return;
    save->AddCurrentCoin(-kRefillPrice);
    FullPlayerValue();
}

void UIPaompt::ButtonVideoFull() {
    AudioManager::PlayButtonClick();
    MobileAdsManager* ads = MobileAdsManager::Instance.get();
    eng::AdSdkVideo* video = world().service<eng::AdSdkVideo>();
    if (!ads || !video || !ads->IsRewardedVideoReady()) return;
    // Set before show, so that the finish callback recognises the video as this layer's own even
    // if it arrives during that call.
    RewardVideoShow = true;
    video->show(kRewardedVideoPlacement);
}

void UIPaompt::FullPlayerValue() {
    // Looked up again because the rewarded path gets here after a video, by which time the current
    // dog may be another one or gone.
    PlayerInfo* dog = refillDog();
    if (!dog) return; // the card stays
    dog->SetEnergy(kRefillEnergy);
    ShowPrompt(1, kRefillEnergy);
    MoveAlermEndOne(current_tagalerm);
}

void UIPaompt::ButtonClose() {
    AudioManager::PlayButtonClick();
    // Elsewhere closing just sends the card away. In the outdoor scene it ends the walk: a video
    // is preferred, then an interstitial, then a direct load, and each branch leads to
    // _Scene_Name.
    if (world().activeSceneName() != "Scene_OutDoor") {
        MoveAlermEndOne(current_tagalerm);
        return;
    }
    eng::ifLive(UIPanelTopAds::instance, [](UIPanelTopAds& a) { a.HideBanner(); });
    MobileAdsManager* ads = MobileAdsManager::Instance.get();
    eng::AdSdkVideo* video = world().service<eng::AdSdkVideo>();
    if (ads && video && ads->IsVideoReady()) {
        VideoAdShow = true;
        video->show(kVideoPlacement);
    } else if (ads && ads->IsInterstitialReady()) {
        // Drops a subscription left from an earlier press, so that one closed ad loads the scene
        // once.
        if (interstitialToken_) ads->InterstitialClosed.remove(interstitialToken_);
        interstitialToken_ = ads->InterstitialClosed.add(
            [self = eng::Ref<UIPaompt>(this)] { eng::ifLive(self, [](UIPaompt& p) { p.LoadSceneCall(); }); });
        ads->ShowInterstitial();
    } else {
        load(_Scene_Name);
    }
}

void UIPaompt::LoadSceneCall() {
    // Works for one ad: a callback left in place would load the scene again when a later
    // interstitial closes.
    eng::ifLive(MobileAdsManager::Instance,
                [this](MobileAdsManager& ads) { ads.InterstitialClosed.remove(interstitialToken_); });
    interstitialToken_ = 0;
    load(_Scene_Name);
}

// Each flag answers only the placement it started; other screens' videos are theirs.
void UIPaompt::OnVideoAdFinished(const std::string& placementId, eng::AdShowResult showResult) {
    // Both the flag and the placement must agree. If kVideoPlacement finishes while just
    // RewardVideoShow is set, both results are false and the call returns with the flag untouched.
    const bool rewarded = RewardVideoShow && placementId == kRewardedVideoPlacement;
    const bool leaving = VideoAdShow && placementId == kVideoPlacement;
    if (!rewarded && !leaving) return;
    if (showResult == eng::AdShowResult::Failed) world().log().warning(kVideoFailedWarning);
    if (rewarded) {
        RewardVideoShow = false;
        // The flag is cleared on any outcome, but only a video watched to the end refills the dog;
        // otherwise the alarm card stays for another choice.
        if (showResult == eng::AdShowResult::Finished) FullPlayerValue();
    }
    if (leaving) {
        VideoAdShow = false;
        // Leaving does not depend on the result: a failed or skipped video must not hold the
        // player in the scene.
        load(_Scene_Name);
    }
}

void UIPaompt::ShowPromptUnLock() {
    eng::Object* unlock = child(promptunlock, "UnLock");
    if (!unlock || unlock->activeSelf()) return;
    eng::UiWidget* w = widgetOf(*unlock);
    if (!w) return;
    unlock->setActive(true);
    w->setPosition({0, -kCardDrop});
    eng::tween::moveTo(*w, {0, 0}, kCardSeconds, {.onComplete = [self = eng::Ref<UIPaompt>(this)] {
        eng::ifLive(self, [](UIPaompt& p) { p.MoveUnLockEndOne(); });
    }});
}

void UIPaompt::MoveUnLockEndOne() {
    eng::Object* unlock = child(promptunlock, "UnLock");
    if (!unlock) return;
    unlock->setActive(true);
    if (eng::UiWidget* w = widgetOf(*unlock))
        eng::tween::moveTo(*w, {0, -kCardDrop}, kCardSeconds, {.delay = kNoticeSeconds, .hideOnComplete = true});
}

void UIPaompt::ShowPaomptBg() {
    eng::Object* panel = _panel.get();
    if (!panel || panel->activeSelf()) return;
    if (_showPrompt) AudioManager::PlaySound(_showPrompt);
    setLayerPart("Camera", true);
    panel->setActive(true);
    if (_out && _in) ChangeBgAlpha(*_out, *_in);
    // The wait counts from the moment the panel is switched on, so the slide in uses up part of
    // kNoticeSeconds.
    startRoutine(hideNoticeLater());
}

eng::Routine UIPaompt::hideNoticeLater() {
    co_await eng::seconds(kNoticeSeconds);
    HideNightBg();
}

// Moves the background from the position of one marker widget to that of the other. It runs
// forward each time; sliding out is done by swapping the two arguments, as HideNightBg does.
void UIPaompt::ChangeBgAlpha(eng::UiWidget& from_a, eng::UiWidget& to_a) {
    eng::ifLive(_spritebg, [&](eng::UiTween& t) {
        t.from = from_a.position();
        t.to = to_a.position();
        t.playForward();
    });
}

void UIPaompt::HideNightBg() {
    // Starts together with the slide out and switches the parts off when kNoticeOutSeconds have
    // passed. The panel stays active until then, which keeps ShowPaomptBg from starting a new
    // notice in the middle.
    startRoutine(hideNoticeParts(kNoticeOutSeconds));
    if (_out && _in) ChangeBgAlpha(*_in, *_out);
}

} // namespace game
