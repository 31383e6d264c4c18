#pragma once
#include <string>

#include "engine/audio/AudioClip.hpp"
#include "engine/core/Component.hpp"
#include "engine/services/AdSdkVideoListener.hpp"
#include "game/frame/EventLinks.hpp"

namespace eng {
class UiTween;
class UiWidget;
} // namespace eng

namespace game {

class PlayerInfo;

// The prompts and alerts over every panel: a stat badge that pops up with the change and rises
// away, the alarm card of a dog out of energy (refill for coins, refill by video, close), the
// locked notice and the next-day notice. Each badge, card and notice is hidden or in its
// animation, and every animation ends with it hidden again. While on show it answers the stat
// prompts and alarms the game asks for.
class UIPaompt : public eng::Clonable<UIPaompt>, public eng::AdSdkVideoListener {
public:
    static eng::Ref<UIPaompt> instance;

    static constexpr int kRefillPrice = 100;
    static constexpr float kRefillEnergy = 100;
    static constexpr float kBadgeRise = 150; // UI units up
    static constexpr float kCardDrop = 1000; // UI units above the card's place
    static constexpr float kCardSeconds = 0.6f;
    static constexpr float kNoticeSeconds = 3.0f;

    eng::Ref<eng::Object> _panel;
    eng::AudioClipPtr _showPrompt;
    eng::Ref<eng::UiTween> _spritebg;
    eng::Ref<eng::UiWidget> _out;
    eng::Ref<eng::UiWidget> _in;
    eng::Ref<eng::Object> prompt;
    eng::Ref<eng::Object> promptalerm;
    int current_tagalerm = 1;
    std::string _Scene_Name = "Scene_LivingRoom";
    eng::Ref<eng::Object> promptunlock;
    bool VideoAdShow = false;
    bool RewardVideoShow = false;

    // The badge and card names by stat tag; any other tag is Energy.
    static const char* TagName(int showtag);
    // What a badge reads for a change: "+2" for 2.9, "0" for -0.1, "-3" for -3.5.
    static std::string BadgeText(float show_value);

    UIPaompt();

    void ShowPrompt(int showtag, float show_value);
    void ShowPromptAlerm(int showtag);
    void MoveAlermEndOne(int showtag);
    void ButtonCoinFull();
    void ButtonVideoFull();
    void ButtonClose();
    void FullPlayerValue();
    void LoadSceneCall();
    void ShowPromptUnLock();
    void MoveUnLockEndOne();
    void ShowPaomptBg();
    void ChangeBgAlpha(eng::UiWidget& from_a, eng::UiWidget& to_a);
    void HideNightBg();

    // The alarm card on show, if any (Escape closes it).
    eng::Object* ShownAlarm() const;

    void OnVideoAdFinished(const std::string& placementId, eng::AdShowResult showResult);
    void onVideoAdFinished(const std::string& placementId, eng::AdShowResult result) override {
        OnVideoAdFinished(placementId, result);
    }

    void onCreate() override;
    void onStart() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

private:
    // The dog a refill fills: the selected dog indoors, the walking dog outdoors.
    PlayerInfo* refillDog() const;
    eng::Object* child(const eng::Ref<eng::Object>& holder, const char* name) const;
    void setLayerPart(const char* name, bool on);
    eng::Routine hideNoticeLater();
    eng::Routine hideNoticeParts(float after);

    EventLinks links_;
    std::uint64_t interstitialToken_ = 0;
};

} // namespace game
