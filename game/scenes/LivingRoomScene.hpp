#pragma once

namespace eng {
class World;
}

namespace game {

// "Scene_LivingRoom": the house. A living area with a sofa and the TV, a washroom corner with
// the tub, eight kennels along the back wall with a slot in front of each, the food and water
// bowls, a treadmill and two doorways; the eight dogs, the roster that shows the owned ones,
// the overview camera and the sun. Floor and furniture are marked for navigation.
void buildLivingRoomScene(eng::World& world);

} // namespace game
