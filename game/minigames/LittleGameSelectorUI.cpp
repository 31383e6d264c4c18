/*
 * Passes the hub's button presses on to LittleGameController. Each StartLittleGame_N handler calls
 * start() with its own index, which plays the click and hands the index over; the controller does
 * the range check and the loading.
 */
#include "game/minigames/LittleGameSelectorUI.hpp"

#include "engine/core/World.hpp"
#include "game/frame/AudioManager.hpp"
#include "game/minigames/LittleGameController.hpp"

namespace game {

// A controller that was already assigned is kept; the world is searched just when there is none.
void LittleGameSelectorUI::onStart() {
    if (!litteGameCtl) litteGameCtl = world().findObjectOfType<LittleGameController>();
}

// The index is a position in the controller's SceneNames, so start(4) loads SceneNames[4].
// Reordering that list changes what the buttons open.
void LittleGameSelectorUI::start(int index) {
    eng::ifLive(AudioManager::instance, [](AudioManager& a) { a.PlayButtonClick(); });
    eng::ifLive(litteGameCtl, [index](LittleGameController& c) { c.StartLittleGame(index); });
}

void LittleGameSelectorUI::StartLittleGame_0() { start(0); }
void LittleGameSelectorUI::StartLittleGame_1() { start(1); }
void LittleGameSelectorUI::StartLittleGame_2() { start(2); }
// The controller starts the draw-lines run over before it loads the game.
void LittleGameSelectorUI::StartLittleGame_3() { start(LittleGameController::kDrawLinesIndex); }
void LittleGameSelectorUI::StartLittleGame_4() { start(4); }
void LittleGameSelectorUI::StartLittleGame_5() { start(5); }
void LittleGameSelectorUI::StartLittleGame_6() { start(6); }
void LittleGameSelectorUI::StartLittleGame_7() { start(7); }
void LittleGameSelectorUI::StartLittleGame_8() { start(8); }

void LittleGameSelectorUI::BackToMainGame() {
    eng::ifLive(AudioManager::instance, [](AudioManager& a) { a.PlayButtonClick(); });
    eng::ifLive(litteGameCtl, [](LittleGameController& c) { c.BackToMainGame(); });
}

} // namespace game
