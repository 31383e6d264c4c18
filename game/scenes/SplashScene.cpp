/*
 * Builds the opening screen: a small lit stage with a dog on a rug, and over it the title and
 * tagline, which fade in one after the other. The ad, analytics and frame rate objects are created
 * first, then the stage, then the canvas that carries UISplash. The texts come from GameTexts by
 * term, so no wording is kept here.
 */
#include "game/scenes/SplashScene.hpp"

#include "engine/core/World.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Light.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/ui/UiCanvas.hpp"
#include "engine/ui/UiLabel.hpp"
#include "engine/ui/UiTween.hpp"
#include "game/ads/AnalyticsSetup.hpp"
#include "game/ads/MobileAdsManager.hpp"
#include "game/content/DogModel.hpp"
#include "game/content/GameTexts.hpp"
#include "game/content/HouseModels.hpp"
#include "game/content/Style.hpp"
#include "game/frame/UISplash.hpp"
#include "game/scenes/FrameRateOverlay.hpp"
#include "game/scenes/Staging.hpp"

namespace game {

namespace {
using namespace style;

// Adds a half-second tween from clear to opaque. It starts on enabling, so the delay counts from
// when the object is enabled. Both components of from and to are set alike.
void fadeIn(eng::Object& o, float delay) {
    auto& tween = o.addComponent<eng::UiTween>();
    tween.property = eng::UiTween::Property::Alpha;
    tween.from = {0, 0};
    tween.to = {1, 1};
    tween.duration = 0.5f;
    tween.delay = delay;
    tween.playOnEnable = true;
}

void buildStage(eng::World& world) {
    // From 1.25 high and 3.1 back, aiming at 0.62 tilts the view about 11 degrees down.
    staging::camera(world, "SplashCamera",
                    {.position = {0.0f, 1.25f, -3.1f},
                     .lookAt = eng::Vec3{0.0f, 0.62f, 0.0f},
                     .fieldOfView = 34,
                     .nearClip = 0.1f,
                     .farClip = 30,
                     .background = palette::background});
    staging::sun(world,
                 {.pitch = 50, .yaw = -25, .intensity = 0.8f, .ambientIntensity = 0.85f, .shadowStrength = 0.35f});

    staging::piece(world, "Rug", HouseModels::Rug({1.7f, 1.1f}, palette::accent, palette::surface));

    eng::Object& dog = world.createObject("DogA");
    // The camera is on the -z side, so 180 would turn the forward axis straight towards it; 215
    // leaves it 35 degrees off.
    dog.transform().setLocalEulerAngles({0, 215, 0});
    DogModel::Build(world, dog, 0);
}
} // namespace

void buildSplashScene(eng::World& world) {
    world.createObject("MobileAdsManager").addComponent<MobileAdsManager>();
    world.createObject("AnalyticsSetup").addComponent<AnalyticsSetup>();
    buildFrameRateOverlay(world);
    buildStage(world);

    eng::UiCanvas& canvas = style::canvas(world, "SplashCanvas");
    eng::Object& root = canvas.object();
    root.addComponent<UISplash>();

    eng::UiLabel& title = label(root, "Title", {0, 0, 900, 110}, GameTexts::text(world, term::GameTitle),
                                TextRole::Display, eng::TextAlign::Center);
    title.fontSize = 96;
    title.color = palette::primary;
    title.shadowColor = palette::shadow;
    title.shadowOffset = {0, 5};
    title.setAnchor({0.5f, 0});
    // Measured from the top middle, the anchor set above; the tagline uses the same anchor 78
    // lower.
    title.setPosition({0, 118});
    fadeIn(title.object(), 0);

    eng::UiLabel& tagline = label(root, "Tagline", {0, 0, 900, 40}, GameTexts::text(world, term::SplashTagline),
                                  TextRole::Title, eng::TextAlign::Center);
    tagline.color = palette::inkSoft;
    tagline.setAnchor({0.5f, 0});
    tagline.setPosition({0, 196});
    // Starts 0.2 s after the title, so the title is in at 0.5 s and the tagline at 0.7 s.
    fadeIn(tagline.object(), 0.2f);
}

} // namespace game
