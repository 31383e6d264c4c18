#pragma once
#include <vector>

#include "engine/core/Component.hpp"

namespace game {

class WayPoint;

// A mover that drives the shortest route (fewest links) from `start` to `end`, found once when
// it starts, and stops at the end. An end it cannot reach leaves it where it is.
class findPath : public eng::Clonable<findPath> {
public:
    std::vector<eng::Ref<WayPoint>> route;
    eng::Ref<WayPoint> start;
    eng::Ref<WayPoint> end;
    float speed = 1;
    eng::Transform* t = nullptr;
    int i = 0;

    // Breadth-first over the links in list order; start and end included, empty when `end`
    // cannot be reached (logged once).
    static std::vector<eng::Ref<WayPoint>> Route(WayPoint& from, WayPoint& to);

    void onStart() override;
    void onUpdate() override;
};

} // namespace game
