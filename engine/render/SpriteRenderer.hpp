#pragma once
#include <memory>
#include <string>

#include "engine/render/Renderer.hpp"
#include "engine/render/Texture.hpp"

namespace eng {

// A flat picture in the world: a rectangle in the object's local XY plane, seen from -Z (a camera
// looking along +Z sees it the right way round). Drawn blended, after the opaque meshes.
class SpriteRenderer : public Clonable<SpriteRenderer, Renderer> {
public:
    std::shared_ptr<Texture> texture; // its own picture, or
    std::string sprite;               // an entry of the World's SpriteAtlas (when no texture);
                                      // with neither, a plain rectangle of `color`
    Vec4 uvRect{0, 0, 1, 1};          // part of the texture: x, y, w, h in 0..1, y from the top
    Color color{1, 1, 1, 1};
    Vec2 size{1, 1};        // world units, before the object's scale
    Vec2 pivot{0.5f, 0.5f}; // 0,0 = bottom-left corner at the object's position
    bool flipX = false;
    bool billboard = false; // always face the camera
    int sortingOrder = 0;   // higher draws later among sprites at the same depth

    Bounds worldBounds() const override;
};

} // namespace eng
