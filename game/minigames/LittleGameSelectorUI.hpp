#pragma once
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "game/minigames/LittleGameController.hpp"

namespace game {

// The hub's buttons: one per game, and the way back to the living room.
class LittleGameSelectorUI : public eng::Clonable<LittleGameSelectorUI> {
public:
    eng::Ref<LittleGameController> litteGameCtl;

    void StartLittleGame_0();
    void StartLittleGame_1();
    void StartLittleGame_2();
    void StartLittleGame_3(); // the draw-lines game: its run starts over first
    void StartLittleGame_4();
    void StartLittleGame_5();
    void StartLittleGame_6();
    void StartLittleGame_7();
    void StartLittleGame_8();
    void BackToMainGame();

    void onStart() override;

private:
    void start(int index);
};

} // namespace game
