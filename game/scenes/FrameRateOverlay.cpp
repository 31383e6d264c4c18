/*
 * Builds the frame-rate label on a canvas of its own and keeps that canvas when scenes change. Fps
 * sits on the canvas root and the label inside a pill, so the pill can be hidden while the
 * component's object stays active.
 */
#include "game/scenes/FrameRateOverlay.hpp"

#include "engine/core/World.hpp"
#include "engine/ui/UiCanvas.hpp"
#include "engine/ui/UiLabel.hpp"
#include "engine/ui/UiPanel.hpp"
#include "game/content/Style.hpp"
#include "game/frame/Fps.hpp"

namespace game {

namespace {
constexpr int kOverlaySortOrder = 90; // over every panel, under nothing but notices
}

Fps& buildFrameRateOverlay(eng::World& world) {
    eng::UiCanvas& canvas = style::canvas(world, "FrameRateCanvas", kOverlaySortOrder);
    eng::Object& root = canvas.object();
    auto& fps = root.addComponent<Fps>();
    eng::UiPanel& pill = style::panel(root, "FrameRate", {12, 12, 132, 40}, style::PanelKind::Pill);
    pill.color = style::palette::scrim;
    pill.raycastTarget = false;
    eng::UiLabel& label =
        style::label(pill.object(), "Text", {0, 0, 132, 40}, "-- FPS", style::TextRole::Body, eng::TextAlign::Center);
    label.bold = true;
    label.raycastTarget = false;
    fps.fps = &label;
    fps.background = &pill.object();
    fps.textColor = style::palette::white;
    pill.object().setActive(false);
    // Keeping the root also keeps the pill, the label and Fps, which are on or under it.
    world.keepAcrossLoads(root);
    return fps;
}

} // namespace game
