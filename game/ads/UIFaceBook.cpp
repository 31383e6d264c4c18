/*
 * Pops the social panel open and shut by scaling its "BG" child, while the panel object itself is
 * switched on before the pop and off only once the shrink has finished.
 */
#include "game/ads/UIFaceBook.hpp"

#include "engine/core/StaticReset.hpp"
#include "engine/core/World.hpp"
#include "engine/tween/Tween.hpp"
#include "engine/ui/UiWidget.hpp"
#include "game/frame/AudioManager.hpp"

namespace game {

eng::Ref<UIFaceBook> UIFaceBook::instance;
static const eng::StaticReset resetFaceBook{[] { UIFaceBook::instance = nullptr; }};

namespace {
constexpr float kPopSeconds = 0.4f;

// Null when the panel is gone, has no "BG" child or that child carries no UiWidget, so both
// callers test the result.
eng::UiWidget* background(eng::Ref<eng::Object>& panel) {
    eng::Object* bg = panel ? panel->findChild("BG") : nullptr;
    return bg ? bg->getComponent<eng::UiWidget>() : nullptr;
}
} // namespace

void UIFaceBook::onCreate() { instance = this; }
void UIFaceBook::onDestroy() {
    // Another panel may have taken over `instance` since, so only the current holder clears it.
    if (instance.get() == this) instance = nullptr;
}

void UIFaceBook::ButtonShowFaceBook() {
    AudioManager::PlayButtonClick();
    eng::ifLive(panel, [](eng::Object& p) { p.setActive(true); });
    if (eng::UiWidget* bg = background(panel)) {
        // Starting from zero makes the pop play in full, whatever scale the widget was left at.
        bg->setScale({0, 0});
        eng::tween::scaleTo(*bg, 1.0f, kPopSeconds);
    }
}

void UIFaceBook::ButtonCloseFaceBook() {
    AudioManager::PlayButtonClick();
    eng::UiWidget* bg = background(panel);
    if (!bg) {
        eng::ifLive(panel, [](eng::Object& p) { p.setActive(false); });
        return;
    }
    // The callback runs after the shrink and keeps its own reference to the panel instead of
    // `this`; ifLive then covers a panel destroyed meanwhile.
    eng::Ref<eng::Object> target = panel;
    eng::tween::scaleTo(*bg, 0.0f, kPopSeconds,
                        {.onComplete = [target] { eng::ifLive(target, [](eng::Object& p) { p.setActive(false); }); }});
}

void UIFaceBook::ButtonLoginOrExitFaceBook() { AudioManager::PlayButtonClick(); }
void UIFaceBook::ButtonInviteFaceBook() { AudioManager::PlayButtonClick(); }

} // namespace game
