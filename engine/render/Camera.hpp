#pragma once
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Layers.hpp"
#include "engine/core/Math.hpp"
#include "engine/render/ListSlot.hpp"
#include "engine/render/Ray.hpp"
#include "engine/render/Sky.hpp"

namespace eng {

// A view into the world. The engine's convention: Y up, +Z forward, +X right, a left-handed
// view; the camera looks along its transform's forward.
//
// Screen points are pixels with y up from the bottom-left corner of the window (the same space
// as eng::Input). worldToScreenPoint's z is the distance in front of the camera along its
// forward, in world units (negative behind it).
class Camera : public Clonable<Camera> {
public:
    enum class Projection { Perspective, Orthographic };
    enum class Clear { Sky, SolidColor, DepthOnly, Nothing };
    // Part of the window, in 0..1 of its width and height, origin at the bottom-left.
    struct Viewport {
        float x = 0, y = 0, w = 1, h = 1;
    };

    Projection projection = Projection::Perspective;
    float fieldOfView = 60;       // vertical, degrees
    float cullingFieldOfView = 0; // 0: the same as fieldOfView; wider keeps what is near the edges from being culled
    float orthographicSize = 5;   // half the visible height, world units
    float nearClip = 0.3f;
    float farClip = 1000;
    float depth = 0; // lower draws first; ties in creation order
    LayerMask cullingMask = kAllLayers;
    Clear clear = Clear::Sky;
    Color backgroundColor = Color::rgb(0x6fb7ec);
    Sky sky;
    Viewport viewport;

    Mat4 viewMatrix() const;
    Mat4 projectionMatrix(Vec2 screenSize) const { return projectionMatrix(screenSize, nearClip, farClip); }
    // The same projection cut to other clip distances (a shadowed slice of the view, say).
    Mat4 projectionMatrix(Vec2 screenSize, float nearPlane, float farPlane) const;
    // The view-projection the renderer culls against: the view's own, its field of view widened
    // to cullingFieldOfView when that is set (perspective cameras only).
    Mat4 cullingMatrix(Vec2 screenSize) const;
    // The viewport in window pixels: x, y of the bottom-left corner, then width and height.
    Vec4 pixelRect(Vec2 screenSize) const;
    float aspect(Vec2 screenSize) const;
    bool sees(int layer) const { return (cullingMask & Layers::bit(layer)) != 0; }
    // Clears the whole window to a colour, so nothing drawn before it stays visible.
    bool paintsOverWindow() const {
        return (clear == Clear::Sky || clear == Clear::SolidColor) && viewport.x <= 0 && viewport.y <= 0 &&
               viewport.x + viewport.w >= 1 && viewport.y + viewport.h >= 1;
    }

    // A ray from the near plane through the screen point.
    Ray screenPointToRay(Vec2 screenPoint) const { return screenPointToRay(screenPoint, screenSize()); }
    Ray screenPointToRay(Vec2 screenPoint, Vec2 screenSize) const;
    Vec3 worldToScreenPoint(const Vec3& world) const { return worldToScreenPoint(world, screenSize()); }
    Vec3 worldToScreenPoint(const Vec3& world, Vec2 screenSize) const;
    // The inverse: x, y in screen pixels, z the distance in front of the camera.
    Vec3 screenToWorldPoint(const Vec3& screenPoint) const { return screenToWorldPoint(screenPoint, screenSize()); }
    Vec3 screenToWorldPoint(const Vec3& screenPoint, Vec2 screenSize) const;

    // The enabled camera tagged "MainCamera", else the first enabled camera; null if none.
    static Camera* main(World& world);

    // Listed in the RenderRegistry while enabled.
    void onEnable() override;
    void onDisable() override;
    // Enabled cameras in drawing order.
    static std::vector<Camera*> allInDrawOrder(World& world);
    // The ones whose picture can be seen: those before the last camera that paints over the
    // whole window are left out (a steering camera over the overview, say).
    static std::vector<Camera*> visibleInDrawOrder(World& world);

private:
    friend class RenderRegistry;
    Vec2 screenSize() const;
    ListSlot registrySlot_;
};

} // namespace eng
