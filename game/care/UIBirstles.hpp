#pragma once
#include "engine/audio/AudioClip.hpp"
#include "engine/core/Component.hpp"
#include "engine/ui/UiProgressBar.hpp"
#include "engine/ui/UiWidget.hpp"

namespace game {

// The brushing panel: its bar follows the brushing the dog reports and the panel closes back
// to the dog panel once the bar is full. A brush mark follows the finger while it moves and
// fades 0.4 seconds after the last finger lifts. It sits with the care code because the dog
// reports to it directly.
class UIBirstles : public eng::Clonable<UIBirstles> {
public:
    static constexpr float kHideEffectAfter = 0.4f;

    inline static eng::Ref<UIBirstles> instance;

    eng::Ref<eng::Object> _uipanelplayer; // the dog panel, shown again when brushing ends
    eng::Ref<eng::UiProgressBar> _slider;
    eng::AudioClipPtr _ca;
    eng::Ref<eng::UiWidget> _ca_effect; // on a full-screen layer of the panel
    int _clip_tag = -1;                 // pool index of the brushing sound; none yet
    bool iscan_visble = true;
    float max_distance = 0;

    void onCreate() override;
    void onEnable() override;
    void onUpdate() override;
    void onDestroy() override;

    void ChangeProgressNum(float num, eng::Vec3 pointer);
    void ButtonBack();
    // Puts the brush mark under the pointer (input pixels, y up).
    void Move(eng::Vec2 pointer);
};

} // namespace game
