#pragma once
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/render/Camera.hpp"

namespace game {

// How the screen is held.
enum class ScreenOrientation {
    Unknown = 0,
    Portrait = 1,
    PortraitUpsideDown = 2,
    LandscapeLeft = 3,
    LandscapeRight = 4,
    AutoRotation = 5
};

// Forces a screen orientation for the scene that holds it, and turns the screen back to
// landscape when it goes. A desktop window does not turn: a portrait scene is shown in a
// portrait-shaped column in the middle of the window, with its cameras fitted to it and the
// sides covered (taps there reach nothing). Its interface should sit inside portraitArea().
class PhoneOrientChanger : public eng::Clonable<PhoneOrientChanger> {
public:
    ScreenOrientation target = ScreenOrientation::PortraitUpsideDown;

    // The screen's orientation now; the game starts in landscape.
    static ScreenOrientation orientation;
    static constexpr float kPortraitAspect = 9.0f / 16.0f; // width over height

    static bool isPortrait(ScreenOrientation o) {
        return o == ScreenOrientation::Portrait || o == ScreenOrientation::PortraitUpsideDown;
    }
    // The column a portrait scene fills in a window of this size: x, y from the top-left, w, h,
    // in window pixels. The whole window when it is already portrait-shaped.
    static eng::Vec4 portraitArea(eng::Vec2 window);

    void onCreate() override;
    void onLateUpdate() override;
    void onGui() override;
    void onDestroy() override;

private:
    void fitCameras();
    std::vector<eng::Ref<eng::Camera>> fitted_;
};

} // namespace game
