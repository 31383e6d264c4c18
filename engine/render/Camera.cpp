/*
 * Converts between world, view and window space for one camera, and picks which cameras draw and
 * in what order. pixelRect() is the base of the screen side: aspect() derives from it, the
 * projections from aspect(), and the point conversions use it to map pixels to -1..1 and back. The
 * camera lists come from the world's RenderRegistry, which onEnable() and onDisable() keep up to
 * date.
 */
#include "engine/render/Camera.hpp"

#include <algorithm>
#include <iterator>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/World.hpp"
#include "engine/render/RenderRegistry.hpp"

namespace eng {

Vec2 Camera::screenSize() const { return world().backend().screenSize(); }

Mat4 Camera::viewMatrix() const {
    // Scale is left out so a scaled parent never distorts the view.
    const Mat4 pose = glm::translate(Mat4(1.0f), transform().position()) * glm::mat4_cast(transform().rotation());
    return glm::inverse(pose);
}

// The shape of the viewport, not of the window: the left half of 1920x1080 gives 960 / 1080, about
// 0.89. An empty viewport gives 1, which avoids dividing by zero.
float Camera::aspect(Vec2 screen) const {
    const Vec4 r = pixelRect(screen);
    return r.w > 0 && r.z > 0 ? r.z / r.w : 1.0f;
}

Mat4 Camera::projectionMatrix(Vec2 screen, float nearDistance, float farDistance) const {
    const float a = aspect(screen);
    // A perspective near plane of zero would break the depth mapping, and equal planes would
    // divide by zero, so near stays positive and far stays beyond it.
    const float nearPlane = std::max(nearDistance, 1e-4f);
    const float farPlane = std::max(farDistance, nearPlane + 1e-3f);
    if (projection == Projection::Orthographic) {
        const float h = orthographicSize, w = orthographicSize * a;
        return glm::orthoLH_NO(-w, w, -h, h, nearPlane, farPlane);
    }
    return glm::perspectiveLH_NO(glm::radians(std::clamp(fieldOfView, 1.0f, 179.0f)), a, nearPlane, farPlane);
}

Mat4 Camera::cullingMatrix(Vec2 screen) const {
    if (projection == Projection::Orthographic || cullingFieldOfView <= 0)
        return projectionMatrix(screen) * viewMatrix();
    // The same limits as in projectionMatrix(), so culling and drawing agree on depth.
    const float nearPlane = std::max(nearClip, 1e-4f);
    return glm::perspectiveLH_NO(glm::radians(std::clamp(cullingFieldOfView, 1.0f, 179.0f)), aspect(screen), nearPlane,
                                 std::max(farClip, nearPlane + 1e-3f)) *
           viewMatrix();
}

Vec4 Camera::pixelRect(Vec2 screen) const {
    // Both edges are clamped, not the size, so a viewport hanging off the window is cut and not
    // shifted: x -0.25 with w 0.5 covers 0 to 0.25.
    const float x0 = std::clamp(viewport.x, 0.0f, 1.0f), y0 = std::clamp(viewport.y, 0.0f, 1.0f);
    const float x1 = std::clamp(viewport.x + viewport.w, 0.0f, 1.0f),
                y1 = std::clamp(viewport.y + viewport.h, 0.0f, 1.0f);
    return {x0 * screen.x, y0 * screen.y, (x1 - x0) * screen.x, (y1 - y0) * screen.y};
}

Vec3 Camera::worldToScreenPoint(const Vec3& world, Vec2 screen) const {
    const Vec4 view = viewMatrix() * Vec4(world, 1.0f);
    const Vec4 clip = projectionMatrix(screen) * view;
    const float w = std::abs(clip.w) > 1e-8f ? clip.w : 1e-8f;
    const Vec2 ndc{clip.x / w, clip.y / w};
    const Vec4 r = pixelRect(screen);
    return {r.x + (ndc.x * 0.5f + 0.5f) * r.z, r.y + (ndc.y * 0.5f + 0.5f) * r.w, view.z};
}

Vec3 Camera::screenToWorldPoint(const Vec3& screenPoint, Vec2 screen) const {
    const Vec4 r = pixelRect(screen);
    const Vec2 ndc{(screenPoint.x - r.x) / std::max(r.z, 1e-6f) * 2 - 1,
                   (screenPoint.y - r.y) / std::max(r.w, 1e-6f) * 2 - 1};
    Vec3 local;
    if (projection == Projection::Orthographic) {
        const float h = orthographicSize, w = orthographicSize * aspect(screen);
        local = {ndc.x * w, ndc.y * h, screenPoint.z};
    } else {
        // Half the visible height at distance 1. At 60 degrees it is about 0.577, so the top edge
        // at distance 10 lies 5.77 units up.
        const float tanHalf = std::tan(glm::radians(std::clamp(fieldOfView, 1.0f, 179.0f)) * 0.5f);
        local = {ndc.x * tanHalf * aspect(screen) * screenPoint.z, ndc.y * tanHalf * screenPoint.z, screenPoint.z};
    }
    return transform().position() + transform().rotation() * local;
}

Ray Camera::screenPointToRay(Vec2 screenPoint, Vec2 screen) const {
    const Vec3 nearPoint = screenToWorldPoint({screenPoint, nearClip}, screen);
    // Orthographic rays are all parallel. In perspective the direction is taken from two points
    // under the same pixel, one unit apart in depth.
    if (projection == Projection::Orthographic) return {nearPoint, glm::normalize(transform().forward())};
    const Vec3 farPoint = screenToWorldPoint({screenPoint, nearClip + 1.0f}, screen);
    return {nearPoint, glm::normalize(farPoint - nearPoint)};
}

std::vector<Camera*> Camera::allInDrawOrder(World& world) {
    std::vector<Camera*> cameras;
    for (Camera* c : RenderRegistry::of(world).cameras())
        if (RenderRegistry::live(c)) cameras.push_back(c);
    // A stable sort keeps cameras of equal depth in registry order.
    std::stable_sort(cameras.begin(), cameras.end(),
                     [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    return cameras;
}

std::vector<Camera*> Camera::visibleInDrawOrder(World& world) {
    std::vector<Camera*> cameras = allInDrawOrder(world);
    const auto last =
        std::find_if(cameras.rbegin(), cameras.rend(), [](const Camera* c) { return c->paintsOverWindow(); });
    // last.base() is one past the camera found, so std::prev steps back onto it and it survives
    // the erase. If B covers the window in A, B, C, then B and C remain.
    if (last != cameras.rend()) cameras.erase(cameras.begin(), std::prev(last.base()));
    return cameras;
}

void Camera::onEnable() { RenderRegistry::of(world()).add(*this); }
void Camera::onDisable() { RenderRegistry::of(world()).remove(*this); }

Camera* Camera::main(World& world) {
    Camera* first = nullptr;
    for (Camera* c : RenderRegistry::of(world).cameras()) {
        if (!RenderRegistry::live(c)) continue;
        if (c->object().compareTag("MainCamera")) return c;
        // Remembered while the search for a tagged camera goes on; depth plays no part in the
        // choice.
        if (!first) first = c;
    }
    return first;
}

} // namespace eng
