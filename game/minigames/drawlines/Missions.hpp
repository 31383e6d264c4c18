#pragma once
#include "engine/core/Component.hpp"

namespace game::drawlines {

// The parent of the mission buttons: reads the progress file and shows which missions are
// open.
class Missions : public eng::Clonable<Missions> {
public:
    bool enableLockFeature = true;

    // Copies the locks of the list in use onto the mission buttons.
    void ApplyLocks();

    // Runs at start rather than at creation, so every mission has read its ID first.
    void onStart() override;
};

} // namespace game::drawlines
