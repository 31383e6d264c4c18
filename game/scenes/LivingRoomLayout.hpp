#pragma once
#include "engine/core/Math.hpp"

// The living room's measures, shared by the builders that stand things up in it. x runs from
// -kHalfWidth to kHalfWidth (left to right as the overview camera sees it), z from the open front
// to the back wall, where the kennels stand.
namespace game::room_layout {

inline constexpr float kHalfWidth = 6.0f;
inline constexpr float kFrontZ = -2.8f;
inline constexpr float kBackZ = 4.5f;
// The doorways: the garden door in the back wall, the store door in the left wall.
inline constexpr float kBackDoorX = 4.6f;
inline constexpr float kStoreDoorZ = 2.45f;
inline constexpr float kDoorWidth = 1.1f;
inline constexpr float kDoorHeight = 2.05f;
// Where a dog stands to eat or drink at the room's bowls: behind its bowl, facing the overview.
inline constexpr eng::Vec3 kFoodStand{0.25f, 0, -0.85f};
inline constexpr eng::Vec3 kWaterStand{0.85f, 0, -0.85f};

} // namespace game::room_layout
