#pragma once

namespace eng {
class World;
}

namespace game {

// One screen showing the whole look: palette swatches, the type scale, buttons in each state,
// panels, every icon, progress bars, a slider and toggles.
void buildStyleSheetScene(eng::World& world);

} // namespace game
