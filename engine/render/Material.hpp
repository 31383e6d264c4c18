#pragma once
#include <array>
#include <memory>

#include "engine/core/Math.hpp"
#include "engine/render/Texture.hpp"

namespace eng {

// How a surface is drawn: final colour = vertex colour x color x texture, lit by the scene's
// light unless unlit. Transparent surfaces are blended and drawn after the opaque ones.
//
// Swatches let things that differ only in colour share one mesh (and so one instanced draw):
// the mesh paints those parts in swatch keys, and each renderer's material says which colour
// each key stands for. By default every key stands for itself, so a mesh that happens to use a
// key's colour looks as it always did.
struct Material {
    static constexpr int kSwatches = 4;
    // Colours no hand would pick, exact in bytes.
    static constexpr std::array<Color, kSwatches> kSwatchKeys{Color::rgb(0xFE01FD), Color::rgb(0x01FEFD),
                                                              Color::rgb(0xFDFE01), Color::rgb(0xFD01FE)};
    static constexpr Color swatch(int key) { return kSwatchKeys[static_cast<std::size_t>(key)]; }

    Color color{1, 1, 1, 1};
    std::shared_ptr<Texture> texture; // optional
    Vec2 textureOffset{0, 0};
    Vec2 textureScale{1, 1};
    bool unlit = false;
    bool transparent = false;
    std::array<Color, kSwatches> swatches = kSwatchKeys;
};

} // namespace eng
