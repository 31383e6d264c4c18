#pragma once
#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/render/ListSlot.hpp"

namespace eng {

class World;

// The scene's sun: a directional light shining along its transform's forward, plus the
// ambient light that fills the shadows. The renderer uses the first enabled one; with none it
// falls back to defaultLight().
class Light : public Clonable<Light> {
public:
    Color color = Color::rgb(0xfff4e0);
    float intensity = 0.6f;
    Color ambientColor = Color::rgb(0xdce6f5);
    float ambientIntensity = 0.6f;
    bool shadows = true;
    float shadowStrength = 0.6f; // 0 = no darkening, 1 = shadowed parts get ambient only

    Vec3 direction() const { return glm::normalize(transform().forward()); }

    struct Settings {
        Vec3 direction{0.35f, -0.8f, 0.45f};
        Color color = Color::rgb(0xfff4e0);
        float intensity = 0.6f;
        Color ambientColor = Color::rgb(0xdce6f5);
        float ambientIntensity = 0.6f;
        bool shadows = true;
        float shadowStrength = 0.6f;
    };
    Settings settings() const {
        return {direction(), color, intensity, ambientColor, ambientIntensity, shadows, shadowStrength};
    }
    // The first enabled light's settings, else a soft sun from above the camera's left shoulder.
    static Settings sceneLight(World& world);

    // Listed in the RenderRegistry while enabled.
    void onEnable() override;
    void onDisable() override;

private:
    friend class RenderRegistry;
    ListSlot registrySlot_;
};

} // namespace eng
