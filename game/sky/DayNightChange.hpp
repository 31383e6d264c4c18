#pragma once
#include "engine/audio/AudioClip.hpp"
#include "engine/core/Component.hpp"

namespace eng {
class UiTween;
}

namespace game {

// The short night that ends a day: the screen darkens with a sound while the music is hushed,
// the day changes under cover of the dark, and the room comes back. A press while the night is
// still showing is ignored, so one night is one day. Its child "Camera" holds what it draws.
class DayNightChange : public eng::Clonable<DayNightChange> {
public:
    static eng::Ref<DayNightChange> instance;
    static constexpr float kDarkSeconds = 1.0f;  // from the start to the day change
    static constexpr float kNightSeconds = 1.0f; // from the day change to the fade back
    static constexpr float kFadeBackSeconds = 0.6f;
    static constexpr float kHideOnStartSeconds = 0.5f;

    eng::Ref<eng::Object> _panel;
    eng::AudioClipPtr _next_day;
    float music_valuem = 0;
    eng::Ref<eng::UiTween> _spritebg;

    void onCreate() override;
    void onDestroy() override;
    void onStart() override;

    void ShowNightBg();
    void HideNightBg();
    void ChangeBgAlpha(float from, float to);
    bool IsRunning() const { return running_; }

private:
    eng::Routine night(int which);
    eng::Routine hideSoon();
    eng::Routine fadeBack();
    void showPanel(bool on);
    bool running_ = false;
    bool hiding_ = false;
    int nights_ = 0;
};

} // namespace game
