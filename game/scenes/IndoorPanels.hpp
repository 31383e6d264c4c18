#pragma once
#include <array>

namespace eng {
class Object;
class World;
} // namespace eng

namespace game {

class UIIndoorManager;
class UIPlayPaoBU;

// What the living room's panels hand to the rest of the room's builder.
struct IndoorPanels {
    UIIndoorManager* manager = nullptr;
    UIPlayPaoBU* treadmill = nullptr;
};

// The living room's interface above the 3D room: the overview hint, the dog panel with its care
// tools, activity menu and info card, the steering panel, the voice panel, the treadmill panel,
// the prompt layer and the first-run guide, with the switcher that shows them by mode.
// `controlPad` is the room's on-screen pad, shown with the steering panel; `fingerTarget` the
// point on the first dog the guide's finger points at; `roomRewards` the overview's pickups.
// (Look-ups do not see a scene being built: the builder hands these over.)
IndoorPanels buildIndoorPanels(eng::World& world, eng::Object* controlPad, eng::Object* fingerTarget,
                               eng::Object* roomRewards);

// The prompt layer alone (stat badges, the energy alarm, the locked and next-day notices), for
// every scene a dog's stats change in.
void buildPromptLayer(eng::World& world);

// The four draggable tools of the dog panel (brush, food, water, cleaning), each the "Sprite"
// object under "Item_SpriteA".."Item_SpriteD" and tagged "ButtonDownA".."ButtonDownD"; null
// before the panel is built.
std::array<eng::Object*, 4> dogPanelTools(eng::World& world);

} // namespace game
