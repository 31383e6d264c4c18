#pragma once
#include <memory>

#include "engine/core/Math.hpp"
#include "engine/render/Texture.hpp"

namespace eng {

// How a surface is drawn: final colour = vertex colour x color x texture, lit by the scene's
// light unless unlit. Transparent surfaces are blended and drawn after the opaque ones.
struct Material {
    Color color{1, 1, 1, 1};
    std::shared_ptr<Texture> texture; // optional
    Vec2 textureOffset{0, 0};
    Vec2 textureScale{1, 1};
    bool unlit = false;
    bool transparent = false;
};

} // namespace eng
