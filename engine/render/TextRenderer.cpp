#include "engine/render/TextRenderer.hpp"

#include <algorithm>

namespace eng {

Bounds TextRenderer::worldBounds() const {
    std::size_t longest = 0, current = 0, lines = 1;
    for (unsigned char c : text) {
        if (c == '\n') {
            ++lines;
            current = 0;
        } else if ((c & 0xC0) != 0x80) {
            longest = std::max(longest, ++current);
        }
    }
    // Wide glyphs are about 0.7 em, a line 1.2 em; the anchor may sit at any corner.
    const float reach = characterSize * std::max(static_cast<float>(longest) * 0.7f, static_cast<float>(lines) * 1.2f);
    const Vec3 scale = glm::abs(transform().lossyScale());
    const float radius = reach * std::max({scale.x, scale.y, scale.z});
    Bounds b;
    b.add(transform().position() - Vec3(radius));
    b.add(transform().position() + Vec3(radius));
    return b;
}

} // namespace eng
