#pragma once
#include <vector>

#include "engine/core/Component.hpp"

namespace game {

class WayPoint;

// A mover that drives a fixed list of waypoints in order and stops at the last.
class predefinedPath : public eng::Clonable<predefinedPath> {
public:
    std::vector<eng::Ref<WayPoint>> route;
    float speed = 1;
    eng::Transform* t = nullptr;
    int i = 0;

    void onCreate() override { t = &transform(); }
    void onUpdate() override;
};

} // namespace game
