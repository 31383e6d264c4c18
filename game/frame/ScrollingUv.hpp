#pragma once
#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"

namespace game {

// Scrolls its renderer's texture at uvAnimationRate (texture widths a second), after every
// update of the frame. A renderer here has one material and one texture, so materialIndex 0
// and "_MainTex" are the ones there are.
class ScrollingUv : public eng::Clonable<ScrollingUv> {
public:
    int materialIndex = 0;
    eng::Vec2 uvAnimationRate{1, 0};
    std::string textureName = "_MainTex";
    eng::Vec2 uvOffset{0, 0};

    void onLateUpdate() override;
};

} // namespace game
