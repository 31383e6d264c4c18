#pragma once
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"

namespace eng {
class Camera;
}

namespace game {

// Keeps things near the screen's edges from being culled too early: the main camera culls with a
// 179-degree field of view while it draws with its own (originalValue, remembered when the scene
// starts).
class cullFixer : public eng::Clonable<cullFixer> {
public:
    static constexpr float kCullingFieldOfView = 179;

    float originalValue = 0;

    void onStart() override;
    void onEnable() override;
    void onDisable() override;

private:
    eng::Ref<eng::Camera> camera_;
};

} // namespace game
