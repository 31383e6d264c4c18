#pragma once
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "game/minigames/drawlines/ProgressFile.hpp"

namespace game::drawlines {

// One button of the level table.
class TableLevel : public eng::Clonable<TableLevel> {
public:
    using StarsNumber = drawlines::StarsNumber;
    static inline eng::Ref<TableLevel> wantedLevel; // the level last picked in the table
    int ID = 1;
    StarsNumber starsNumber = StarsNumber::ZERO;

    // Plays this level of the mission shown.
    void OnClick();

    void onStart() override;
};

} // namespace game::drawlines
