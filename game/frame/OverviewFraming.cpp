#include "game/frame/OverviewFraming.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/World.hpp"
#include "engine/render/Camera.hpp"

namespace game {

float OverviewFraming::FieldOfViewFor(float aspect) const {
    const eng::Transform& t = transform();
    const eng::Vec3 from = t.position();
    const eng::Vec3 right = t.right(), up = t.up(), forward = t.forward();
    // Half the picture's height spans 1 from the middle; a point above the middle may use only
    // what the top bar leaves.
    const float above = 1 - 2 * topReserve - margin;
    const float below = 1 - margin;
    float slope = 0; // tangent of half the vertical field of view
    for (const eng::Vec3& p : keepInView) {
        const eng::Vec3 d = p - from;
        const float depth = glm::dot(d, forward);
        if (depth <= 0.01f) continue; // behind the camera: no field of view can hold it
        const float height = glm::dot(d, up) / depth;
        slope = std::max({slope, height > 0 ? height / above : -height / below,
                          std::fabs(glm::dot(d, right)) / (depth * aspect * below)});
    }
    const float degrees = 2 * std::atan(slope) * 180.0f / 3.14159265f;
    return std::clamp(degrees, minFieldOfView, maxFieldOfView);
}

void OverviewFraming::onLateUpdate() {
    eng::Camera* camera = getComponent<eng::Camera>();
    if (!camera) return;
    camera->fieldOfView = FieldOfViewFor(camera->aspect(world().backend().screenSize()));
}

} // namespace game
