#pragma once
#include "engine/core/Component.hpp"

namespace eng {
class UiProgressBar;
}

namespace game {

class PlayerController;

// The power-up bars: each running power-up drains its bar, faster at a lower upgrade level, and
// ends when the bar is empty.
class ProgressBar : public eng::Clonable<ProgressBar> {
public:
    static eng::Ref<ProgressBar> main;

    eng::Ref<eng::UiProgressBar> magnetProgressBar, multiplierProgressBar, flyModeProgressBar, jumpModeProgressbar;
    eng::Ref<PlayerController> playerScript;
    int MagnetValue = 1, MultiplerValue = 1, JetpackValue = 1, DoubleJumpValue = 1;

    void onCreate() override;
    void onDestroy() override;
    void onStart() override;
    void onUpdate() override;

    void SetPlayerScript(PlayerController* pc);

    // One frame of a bar's drain: the fill after `dt` seconds at this upgrade level. Levels past
    // what the bar is built for drain as the top level does, so every power-up ends.
    static float Drain(float fill, float dt, int level);
};

} // namespace game
