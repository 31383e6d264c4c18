/*
 * Builds in code the interface shown during a scene change, together with the other objects a
 * scene needs for changing scenes. buildLoadingPanel hangs a camera with its canvas below the
 * controller object, fills the panel, hides it and hands the controller pointers to the panel, the
 * bar and the percentage. buildSceneFlow wraps that call between creating the advert object and
 * the back-button object.
 */
#include "game/scenes/LoadingPanel.hpp"

#include <array>

#include "engine/core/World.hpp"
#include "engine/ui/UiCanvas.hpp"
#include "engine/ui/UiImage.hpp"
#include "engine/ui/UiLabel.hpp"
#include "engine/ui/UiPanel.hpp"
#include "engine/ui/UiProgressBar.hpp"
#include "engine/ui/UiTween.hpp"
#include "game/ads/MobileAdsManager.hpp"
#include "game/content/GameTexts.hpp"
#include "game/content/Style.hpp"
#include "game/frame/GameControl.hpp"
#include "game/frame/SceneController.hpp"

namespace game {

namespace {
using namespace style;

// Above every other screen, advert overlays included: nothing shows through a change.
constexpr int kLoadingSortOrder = 1000;

// Runs one property back and forth between two values. For Rotation the callers put the angle in x
// and leave y at 0; for Scale both components count.
void bobbing(eng::Object& o, eng::UiTween::Property property, eng::Vec2 from, eng::Vec2 to, float seconds) {
    auto& tween = o.addComponent<eng::UiTween>();
    tween.property = property;
    tween.from = from;
    tween.to = to;
    tween.duration = seconds;
    tween.ease = eng::Ease::InOutSine;
    tween.loop = eng::TweenLoop::PingPong;
    tween.playOnEnable = true;
}
} // namespace

SceneController& buildLoadingPanel(eng::World& world) {
    eng::Object& root = world.createObject("SceneController");
    auto& controller = root.addComponent<SceneController>();

    eng::Object& camera = world.createObject("Camera", &root);
    auto& canvas = camera.addComponent<eng::UiCanvas>();
    canvas.sortOrder = kLoadingSortOrder;
    camera.setLayer(eng::Layers::kUI);
    install(world);

    // The backdrop takes every tap, so nothing below reacts while the next scene loads.
    eng::UiPanel& panel = backdrop(camera, "LoadingPanel", palette::background);
    eng::Object& p = panel.object();

    eng::UiPanel& disc = style::panel(p, "PawDisc", {580, 180, 120, 120}, PanelKind::Card);
    // Half of the 120 side, which turns the square card into a circle.
    disc.cornerRadius = 60;
    disc.borderWidth = 5;
    disc.borderColor = palette::primary;
    disc.setAnchor({0.5f, 0.5f});
    disc.setPosition({0, -120});
    eng::UiImage& paw = icon(disc.object(), "Paw", {22, 22, 76, 76}, "paw");
    bobbing(paw.object(), eng::UiTween::Property::Rotation, {-12, 0}, {12, 0}, 0.45f);
    bobbing(disc.object(), eng::UiTween::Property::Scale, {1, 1}, {1.06f, 1.06f}, 0.45f);

    eng::UiLabel& title = label(p, "Title", {340, 0, 600, 48}, GameTexts::text(world, term::Loading), TextRole::Heading,
                                eng::TextAlign::Center);
    title.setAnchor({0.5f, 0.5f});
    title.setPosition({0, 0});

    eng::UiProgressBar& bar = progressBar(p, "ProgressBar", {0, 0, 560, 30}, 0, palette::primary);
    bar.setAnchor({0.5f, 0.5f});
    // Positions are offsets of an element's centre from the screen centre. The bar covers x from
    // -310 to 250 and the percentage, 70 wide around 290, starts at 255, so a change to either
    // width means moving both.
    bar.setPosition({-30, 62});
    eng::UiLabel& percent = label(p, "Percent", {0, 0, 70, 30}, "0%", TextRole::Title, eng::TextAlign::Right);
    percent.setAnchor({0.5f, 0.5f});
    percent.setPosition({290, 62});

    // A different tip each time, without drawing from the game's random numbers.
    const std::size_t tipIndex = static_cast<std::size_t>(world.time().frameCount() % term::LoadingTips.size());
    // The remainder keeps the index inside the list. The tip is picked when the panel is built,
    // not when it is shown.
    eng::UiLabel& tip = label(p, "Tip", {0, 0, 760, 30}, GameTexts::text(world, term::LoadingTips[tipIndex]),
                              TextRole::Body, eng::TextAlign::Center);
    tip.color = palette::inkSoft;
    tip.setAnchor({0.5f, 0.5f});
    tip.setPosition({0, 126});

    // Only the panel is switched off: the controller sits on the root above it and stays active,
    // so it can switch the panel on again. The tweens below the panel are set to play on enable.
    p.setActive(false);
    controller._panel = &p;
    controller.mLoadingProgressBar = &bar;
    controller.mLoadingPercentLabel = &percent;
    return controller;
}

// Creates its objects unconditionally, so call it once per scene; a second call in the same world
// would add another loading panel.
void buildSceneFlow(eng::World& world, const std::string& backScene) {
    world.createObject("MobileAdsManager").addComponent<MobileAdsManager>();
    buildLoadingPanel(world);
    world.createObject("GameControl").addComponent<GameControl>()._Scene_Name = backScene;
}

} // namespace game
