#pragma once
#include <array>

namespace eng {
class Object;
class World;
} // namespace eng

namespace game {

class PaoBuJIReaction;
class PlayerIndoorManager;
struct IndoorPanels;

// The panels the room's care builds; the indoor panel switcher shows and hides them.
struct RoomCarePanels {
    eng::Object* washRoom = nullptr;
    eng::Object* brushing = nullptr;
    PaoBuJIReaction* treadmill = nullptr;
};

// The living room's care: the bowls with their pouring and contents, the treadmill, the two
// doorways (the shop through the hall, the talk out in the garden), the TV, each dog's floor
// dirt, the washroom's tools and foam, and the brushing panel. Call it once the roster and its
// dogs, reaction groups and dirt managers are built.
RoomCarePanels buildRoomCare(eng::World& world, PlayerIndoorManager& roster);

// Makes the dog panel's four tool sprites (brush, food, water, cleaning) drop onto the room.
void attachCareTools(eng::World& world, std::array<eng::Object*, 4> dogPanelSprites);

// Hands the care panels to the indoor panel switcher, the dog panel's tools to the room and the
// treadmill to its panel.
void attachRoomCare(eng::World& world, const RoomCarePanels& care, const IndoorPanels& panels);

} // namespace game
