/*
 * Holds a portrait scene in a centred column of the window. onCreate publishes the target in the
 * shared static orientation, late updates refit the cameras, and onGui paints the bars beside the
 * column; the fitting and the painting both stop at once while that orientation is not a portrait
 * one. fitted_ remembers the cameras changed, so that onDestroy can put back their default
 * viewports.
 */
#include "game/frame/PhoneOrientChanger.hpp"

#include <algorithm>

#include "engine/core/StaticReset.hpp"
#include "engine/core/World.hpp"
#include "engine/ui/Gui.hpp"
#include "game/content/Style.hpp"

namespace game {

ScreenOrientation PhoneOrientChanger::orientation = ScreenOrientation::LandscapeLeft;
static const eng::StaticReset resetOrientation{
    [] { PhoneOrientChanger::orientation = ScreenOrientation::LandscapeLeft; }};

eng::Vec4 PhoneOrientChanger::portraitArea(eng::Vec2 window) {
    // A 1920x1080 window gives min(1920, 607.5) = 607.5, so the column starts at x 656.25; a
    // 500x1000 window gives 500 and starts at 0.
    const float width = std::min(window.x, window.y * kPortraitAspect);
    return {(window.x - width) * 0.5f, 0.0f, width, window.y};
}

void PhoneOrientChanger::onCreate() {
    orientation = target;
    fitCameras();
}

void PhoneOrientChanger::onLateUpdate() { fitCameras(); }

void PhoneOrientChanger::fitCameras() {
    if (!isPortrait(orientation)) return;
    const eng::Vec2 window = world().backend().screenSize();
    const eng::Vec4 area = portraitArea(window);
    // A viewport is a fraction of the window, and the floor of 1 avoids dividing by zero when the
    // window has no width.
    const eng::Camera::Viewport viewport{area.x / std::max(window.x, 1.0f), 0.0f, area.z / std::max(window.x, 1.0f),
                                         1.0f};
    // Cameras made after this one, and a window that changed size, are fitted each frame.
    for (eng::Camera* camera : eng::Camera::allInDrawOrder(world())) {
        camera->viewport = viewport;
        // Runs every frame, so a camera is remembered only once.
        if (std::none_of(fitted_.begin(), fitted_.end(),
                         [camera](const eng::Ref<eng::Camera>& c) { return c.get() == camera; }))
            fitted_.emplace_back(camera);
    }
}

void PhoneOrientChanger::onGui() {
    if (!isPortrait(orientation)) return;
    const eng::Vec2 window = eng::Gui::screenSize();
    const eng::Vec4 area = portraitArea(window);
    if (area.x < 0.5f) return;
    const eng::UiRect left{0, 0, area.x, window.y};
    const eng::UiRect right{area.x + area.z, 0, window.x - area.x - area.z, window.y};
    for (const eng::UiRect& side : {left, right}) {
        eng::Gui::rect(side, style::palette::ink);
        eng::Gui::pressed(side);
    }
}

void PhoneOrientChanger::onDestroy() {
    orientation = ScreenOrientation::LandscapeLeft;
    for (const eng::Ref<eng::Camera>& camera : fitted_) eng::ifLive(camera, [](eng::Camera& c) { c.viewport = {}; });
    fitted_.clear();
}

} // namespace game
