#pragma once
#include "engine/core/Component.hpp"

namespace eng {
class MeshRenderer;
}

namespace game {

// Slides its renderer's texture sideways with time (a flowing surface).
class AnimatedUVs : public eng::Clonable<AnimatedUVs> {
public:
    float scrollSpeed = 0.5f;
    eng::MeshRenderer* rend = nullptr; // found when the scene starts

    void onStart() override;
    void onUpdate() override;
};

} // namespace game
