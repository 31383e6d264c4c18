#pragma once
#include "engine/core/Component.hpp"
#include "engine/core/Routine.hpp"

namespace game {

// The first scene: shows the game's name, then hands over to the main menu directly, without
// the loading panel.
class UISplash : public eng::Clonable<UISplash> {
public:
    // How long the splash stays up (real seconds). A phone shows its own launch screen while the
    // app starts; the desktop starts in a blink, so the splash holds itself long enough to read.
    float ShowSeconds = 1.5f;

    void onStart() override;

private:
    eng::Routine loadMenuAfterShowing();
};

} // namespace game
