#pragma once

namespace eng {
class Object;
class World;
} // namespace eng

namespace game {

// The room's pickups on the open floor: coins, a food and a water for the house stock, offered
// one at a time while the room is open and collected by a tap. Returns their root, which the
// overview shows and the other modes hide.
eng::Object& buildRoomPickups(eng::World& world);

} // namespace game
