#pragma once
#include "engine/core/Component.hpp"
#include "engine/core/Routine.hpp"
#include "game/frame/EventLinks.hpp"

namespace game {

// Switches the living room's panels with the indoor mode. Each switch hides what the mode does
// not use at once and shows its own panel after a short delay, so the panel comes in after the
// camera has started to move. The delayed shows are plain waits: a later switch does not call
// an earlier wait off.
class UIIndoorManager : public eng::Clonable<UIIndoorManager> {
public:
    static eng::Ref<UIIndoorManager> instance;

    static constexpr float kMainDelay = 1.5f;
    static constexpr float kMainAfterAdDelay = 0.5f;
    static constexpr float kPlayerMoveHideDelay = 0.2f;
    static constexpr float kPlayerMoveShowDelay = 0.4f;

    eng::Ref<eng::Object> _uimain;
    eng::Ref<eng::Object> _uiplayer;
    eng::Ref<eng::Object> _uiplayermove;
    eng::Ref<eng::Object> _uicontrolpad;
    // The care panels; null until the washroom and the brushing are in the room.
    eng::Ref<eng::Object> _uiwashroom;
    eng::Ref<eng::Object> _uibirstles;
    eng::Ref<eng::Object> _uivoicestate;
    eng::Ref<eng::Object> _coinmanager;
    eng::Ref<eng::Object> _coinrewardmanager;

    UIIndoorManager();

    void SetUIMainVisible();
    void SetUIMainVisibleCall(bool IsDelay);
    void SetUIMainVisibleAdsCall();
    void SetUIPlayerVisible(float wait_time);
    void SetUIPlayerMoveVisible();
    void SetUIWashRoomVisible();
    void SetUIBirstlesVisible();
    void SetUIVoiceStateVisible();
    void WaitToShowGuide3();

    void onCreate() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

private:
    eng::Routine WaitToUIVisible(eng::Ref<eng::Object> obj, float t);
    eng::Routine WaitToUIMoveVisible(eng::Ref<eng::Object> obj, float t);
    eng::Routine WaitToUIControlPadVisible(eng::Ref<eng::Object> obj, float t);
    eng::Routine WaitToUIPlayerVisible(eng::Ref<eng::Object> obj, float t);

    EventLinks links_;
    std::uint64_t adsToken_ = 0;
};

} // namespace game
