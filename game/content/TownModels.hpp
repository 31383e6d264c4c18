#pragma once
#include <memory>

#include "engine/audio/AudioClip.hpp"
#include "engine/core/Math.hpp"
#include "engine/render/Mesh.hpp"

namespace game {

// The town's low-poly pieces, made in code in the house's palette. Every model stands on y = 0
// and faces +Z.
struct TownModels {
    using MeshPtr = std::shared_ptr<eng::Mesh>;

    static MeshPtr Grass(eng::Vec2 size);
    static MeshPtr Road(eng::Vec2 size); // along Z, with a dashed centre line
    static MeshPtr Pavement(eng::Vec2 size);
    static MeshPtr Crossing(float roadWidth, float depth); // zebra stripes across a road along Z
    static MeshPtr House(eng::Vec3 size, eng::Color walls, eng::Color roof);
    static MeshPtr Tree(float height);
    static MeshPtr Bench();
    static MeshPtr Fence(float length);
    static MeshPtr Hurdle(); // a low log bar to jump
    static MeshPtr Hedge(eng::Vec3 size);
    static MeshPtr CarBody(eng::Color paint);
    static MeshPtr BusBody();
    static MeshPtr Wheel(float radius);
    static MeshPtr PlaneBody();
    static MeshPtr Propeller(bool blurred);
    static MeshPtr Backdrop(eng::Vec2 size); // the camera view's painted garden wall

    // A short two-tone car horn.
    static eng::AudioClipPtr Horn();
};

} // namespace game
