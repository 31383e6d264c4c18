/*
 * Casts a ray from each resting or moving finger into the scene, marks the string whose button it
 * hits, and reports all strings to ControlInput together. Several fingers can hold several strings
 * in one frame.
 */
#include "game/minigames/guitar/TouchControl.hpp"

#include "engine/core/World.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/Physics.hpp"
#include "engine/render/Camera.hpp"

namespace game {

void TouchControl::onUpdate() {
    ControlInput* input = Input.get();
    eng::Camera* cam = camera.get();
    if (!input || !cam) return;
    const auto& touches = world().input().touches();
    // The frame after the last finger lifts still runs: with no touches, StringChanges stays false
    // throughout and that releases the strings.
    if (touches.empty() && !touchedLastFrame_) return;
    touchedLastFrame_ = !touches.empty();
    StringChanges.fill(false);
    eng::Physics& physics = eng::Physics::of(world());
    for (const eng::Touch& t : touches) {
        if (t.phase != eng::TouchPhase::Moved && t.phase != eng::TouchPhase::Stationary) continue;
        const auto hit = physics.raycast(cam->screenPointToRay(t.position));
        if (!hit || !hit->collider) continue;
        for (int i = 0; i < ControlInput::NumStrings; ++i)
            if (input->StringButtons[static_cast<std::size_t>(i)].get() == &hit->collider->object())
                StringChanges[static_cast<std::size_t>(i)] = true;
    }
    for (int i = 0; i < ControlInput::NumStrings; ++i)
        input->OnStringChange(i, StringChanges[static_cast<std::size_t>(i)]);
}

} // namespace game
