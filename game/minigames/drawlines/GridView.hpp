#pragma once
#include "engine/core/Ref.hpp"
#include "engine/ui/UiWidget.hpp"

namespace game::drawlines {

class GameManager;

// Draws the board of the GameManager: the cells, the painted paths, the lines as tubes with
// rounded corners, the dots, the finger marker and a ring that pops when a pair connects.
// The grid's own widget: board units are its UI units with y turned up.
class GridView : public eng::Clonable<GridView, eng::UiWidget> {
public:
    eng::Ref<GameManager> manager;
    eng::Color cellColor{1, 0.988f, 0.961f, 1};
    eng::Color cellShade{0.969f, 0.902f, 0.8f, 1};
    eng::Color checkColor{1, 1, 1, 1};
    float connectEffectSeconds = 0.45f;

    void draw(eng::UiDrawContext& ctx) override;
};

} // namespace game::drawlines
