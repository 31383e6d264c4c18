/*
 * Runs the brushing panel from two sides. Progress reports fill the bar, keep the brushing sound
 * going and close the panel when full, while the per-frame update moves the brush mark with the
 * first touch and hides it after a pause. Enabling the panel empties the bar, so each session
 * starts from zero.
 */
#include "game/care/UIBirstles.hpp"

#include "engine/audio/AudioSource.hpp"
#include "engine/core/World.hpp"
#include "engine/ui/UiCanvas.hpp"
#include "game/frame/AudioManager.hpp"

namespace game {

void UIBirstles::onCreate() { instance = this; }

void UIBirstles::onDestroy() {
    // Another panel may have taken over the instance by now; that one must stay registered.
    if (instance == this) instance = nullptr;
}

void UIBirstles::onEnable() {
    eng::ifLive(_slider, [](eng::UiProgressBar& bar) { bar.value = 0; });
}

void UIBirstles::ChangeProgressNum(float num, eng::Vec3 /*pointer*/) {
    const eng::AudioSource* playing = AudioManager::GetPLayAudioSource(_clip_tag);
    // Reports can come faster than the clip lasts, so it starts again only once the last play has
    // ended.
    if (!(playing && playing->isPlaying()) && _ca) _clip_tag = AudioManager::PlaySound(_ca);
    eng::ifLive(_slider, [&](eng::UiProgressBar& bar) { bar.value = num; });
    if (num >= 1) ButtonBack();
}

void UIBirstles::ButtonBack() {
    AudioManager::PlayButtonClick();
    eng::ifLive(_uipanelplayer, [](eng::Object& panel) { panel.setActive(true); });
    object().setActive(false);
}

void UIBirstles::onUpdate() {
    const eng::Touch* touch = world().input().touch(0);
    if (!touch) {
        // Only a lifted finger starts the countdown; one that moved and then rests on the screen
        // keeps the mark shown.
        iscan_visble = true;
    } else if (touch->phase == eng::TouchPhase::Moved) {
        Move(touch->position);
        iscan_visble = false;
        max_distance = 0;
    }
    if (!iscan_visble) return;
    max_distance += world().time().delta();
    if (max_distance >= kHideEffectAfter)
        eng::ifLive(_ca_effect, [](eng::UiWidget& mark) { mark.object().setActive(false); });
}

void UIBirstles::Move(eng::Vec2 pointer) {
    eng::UiWidget* mark = _ca_effect.get();
    if (!mark) return;
    const eng::UiCanvas* canvas = nullptr;
    for (eng::Object* o = &mark->object(); o && !canvas; o = o->parent()) canvas = o->getComponent<eng::UiCanvas>();
    if (!canvas) return;
    const eng::Vec2 screen = world().input().screenSize();
    const float scale = canvas->scaleFor(screen);
    mark->object().setActive(true);
    mark->setAnchor({0, 0});
    // Pixels become canvas units and y is flipped: on a screen 1080 high at scale 2, a pointer y
    // of 280 gives (1080 - 280) / 2 = 400.
    mark->setPosition({pointer.x / scale, (screen.y - pointer.y) / scale});
}

} // namespace game
