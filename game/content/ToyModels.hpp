#pragma once
#include <memory>

#include "engine/render/Mesh.hpp"

namespace game {

// The dogs' toys, built from code. Each rests on its origin; the ball is centred on it so it
// can roll (lift it by ToyModels::kBallRadius).
class ToyModels {
public:
    using MeshPtr = std::shared_ptr<eng::Mesh>;
    static constexpr float kBallRadius = 0.12f;

    static MeshPtr Ball();
    static MeshPtr Bone();
    static MeshPtr Rope();
    static MeshPtr Plush();
};

} // namespace game
