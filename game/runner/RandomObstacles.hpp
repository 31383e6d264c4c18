#pragma once
#include "engine/core/Component.hpp"

namespace game {

// A placeholder on a lane object that becomes a random animal or vehicle of its kind.
class RandomObstacles : public eng::Clonable<RandomObstacles> {
public:
    int tag0 = 0; // 0 street, 1 beach, 2 farm, 3 trains and trucks
    eng::Ref<eng::Object> obj;

    void onCreate() override;
};

} // namespace game
