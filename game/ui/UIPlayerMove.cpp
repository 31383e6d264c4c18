/*
 * Keeps the switch's picture and the current dog's pace in step by changing both in
 * ButtonRunChange. That method is silent, so onCreate can use it to set the starting pace, and the
 * click belongs to the button's own handler.
 */
#include "game/ui/UIPlayerMove.hpp"

#include "engine/ui/UiButton.hpp"
#include "game/dog/GameIndoorControl.hpp"
#include "game/dog/PlayerIndoorManager.hpp"
#include "game/frame/AudioManager.hpp"

namespace game {

// The first time the panel shows: flipped once from run, so the dog walks.
void UIPlayerMove::onCreate() {
    is_run = true;
    ButtonRunChange();
}

void UIPlayerMove::ButtonRunChange() {
    is_run = !is_run;
    eng::ifLive(_changebutton, [this](eng::UiButton& b) {
        // The picture names the pace now in force.
        b.sprite = is_run ? "Run" : "Walk";
        b.size.x = kSwitchWidth;
    });
    eng::ifLive(PlayerIndoorManager::instance, [this](PlayerIndoorManager& r) { r.SetCurrentPlayerRunOrWalk(is_run); });
}

void UIPlayerMove::ButtonRunChangeClick() {
    AudioManager::PlayButtonClick();
    ButtonRunChange();
}

void UIPlayerMove::ButtonBack() {
    AudioManager::PauseMusic();
    AudioManager::PlayButtonClick();
    eng::ifLive(GameIndoorControl::instance,
                [](GameIndoorControl& c) { c.SetGamePlayerMoveModelToSelectPlayerModel(); });
}

} // namespace game
