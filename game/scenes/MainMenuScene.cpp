#include "game/scenes/MainMenuScene.hpp"

#include <string>

#include "engine/core/World.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Light.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/ui/UiButton.hpp"
#include "engine/ui/UiCanvas.hpp"
#include "engine/ui/UiImage.hpp"
#include "engine/ui/UiLabel.hpp"
#include "engine/ui/UiPanel.hpp"
#include "engine/ui/UiTween.hpp"
#include "game/content/DogModel.hpp"
#include "game/content/HouseModels.hpp"
#include "game/content/Style.hpp"
#include "game/frame/UILoading.hpp"
#include "game/scenes/LoadingPanel.hpp"

namespace game {

namespace {
using namespace style;
using eng::Color;
using eng::Vec3;

eng::Object& piece(eng::World& world, const std::string& name, HouseModels::MeshPtr mesh, Vec3 position, float yaw = 0) {
    eng::Object& o = world.createObject(name);
    o.transform().localPosition = position;
    o.transform().setLocalEulerAngles({0, yaw, 0});
    o.addComponent<eng::MeshRenderer>(std::move(mesh));
    return o;
}

// A corner of the house seen from the front: the dogs stand on the right, the menu card
// covers the left.
void buildRoom(eng::World& world) {
    eng::Object& cameraObject = world.createObject("MenuCamera");
    cameraObject.setTag("MainCamera");
    cameraObject.transform().localPosition = {0.2f, 1.75f, -3.7f};
    cameraObject.transform().lookAt({0.2f, 0.7f, 0.8f});
    auto& camera = cameraObject.addComponent<eng::Camera>();
    camera.fieldOfView = 40;
    camera.nearClip = 0.2f;
    camera.farClip = 40;
    camera.clear = eng::Camera::Clear::SolidColor;
    camera.backgroundColor = Color::rgb(0xF3D9B8);

    eng::Object& sun = world.createObject("Sun");
    sun.transform().setLocalEulerAngles({52, -20, 0});
    auto& light = sun.addComponent<eng::Light>();
    light.color = Color::rgb(0xFFF1DC);
    light.intensity = 0.85f;
    light.ambientColor = Color::rgb(0xFFE6CC);
    light.ambientIntensity = 0.8f;
    light.shadowStrength = 0.45f;

    piece(world, "Floor", HouseModels::WoodFloor({9, 6}), {0, 0, 0.5f});
    piece(world, "WallBack", HouseModels::Wall(9, 2.6f), {0, 0, 2.6f});
    piece(world, "Window", HouseModels::Window(1.3f, 0.95f, palette::heart), {0.15f, 1.45f, 2.48f});
    piece(world, "Picture", HouseModels::PictureFrame({0.7f, 0.55f}, Color::rgb(0x8A5A3C), palette::accent), {1.65f, 1.75f, 2.47f});
    piece(world, "Kennel", HouseModels::Kennel(Color::rgb(0xFCEFD9), palette::primary, palette::primary), {2.35f, 0, 2.0f}, -12);
    piece(world, "Plant", HouseModels::Plant(), {3.3f, 0, 2.0f});
    piece(world, "Rug", HouseModels::Rug({2.9f, 1.7f}, palette::accent, palette::surface), {1.35f, 0, 0.2f});

    // Three of the eight dogs, each in its own look, turned a little towards the camera.
    struct Placed {
        int look;
        Vec3 at;
        float yaw;
    };
    const Placed dogs[] = {{0, {0.55f, 0, -0.1f}, 235}, {1, {1.35f, 0, 0.55f}, 200}, {4, {2.0f, 0, -0.2f}, 212}};
    for (const Placed& d : dogs) {
        eng::Object& dog = world.createObject(std::string("MenuDog") + static_cast<char>('A' + d.look));
        dog.transform().localPosition = d.at;
        dog.transform().setLocalEulerAngles({0, d.yaw, 0});
        DogModel::Build(world, dog, d.look);
    }
}

void buildMenu(eng::World& world) {
    eng::UiCanvas& canvas = style::canvas(world, "MenuCanvas");
    eng::Object& root = canvas.object();
    auto& menu = root.addComponent<UILoading>();

    eng::UiPanel& card = panel(root, "MenuCard", {56, 0, 440, 560}, PanelKind::Card);
    card.setAnchor({0, 0.5f});
    card.setPosition({56 + 220, 0});
    eng::Object& c = card.object();

    eng::UiImage& paw = icon(c, "Paw", {184, 28, 72, 72}, "paw");
    auto& wag = paw.object().addComponent<eng::UiTween>();
    wag.property = eng::UiTween::Property::Rotation;
    wag.from = {-8, 0};
    wag.to = {8, 0};
    wag.duration = 0.9f;
    wag.ease = eng::Ease::InOutSine;
    wag.loop = eng::TweenLoop::PingPong;
    wag.playOnEnable = true;

    eng::UiLabel& title = label(c, "Title", {20, 104, 400, 72}, "Pet House", TextRole::Display, eng::TextAlign::Center);
    title.fontSize = 60;
    title.color = palette::primary;
    eng::UiLabel& tagline = label(c, "Tagline", {20, 176, 400, 30}, "Eight dogs are waiting for a home", TextRole::Body,
                                  eng::TextAlign::Center);
    tagline.color = palette::inkSoft;

    eng::UiButton& play = button(c, "ButtonPlay", {50, 236, 340, 88}, "Play", ButtonKind::Primary, "play");
    play.addListener(menu, &UILoading::ButtonPLay);
    if (auto* caption = play.object().findChild("Caption")) caption->getComponent<eng::UiLabel>()->fontSize = fontSize(TextRole::Heading);

    eng::UiButton& shop = button(c, "ButtonShop", {50, 344, 340, 64}, "Dog shop", ButtonKind::Accent, "shop_bag");
    shop.addListener(menu, &UILoading::ButtonShop);
    eng::UiButton& settings = button(c, "ButtonSetting", {50, 428, 340, 64}, "Settings", ButtonKind::Secondary, "gear");
    settings.addListener(menu, &UILoading::ButtonSetting);
    if (auto* icon = settings.object().findChild("Icon")) icon->getComponent<eng::UiImage>()->color = palette::ink;
    // The dog shop and the settings panel come with their own screens; until then their
    // buttons show, greyed out.
    shop.interactable = false;
    settings.interactable = false;

    eng::UiLabel& hint = label(c, "Hint", {20, 508, 400, 30}, "Esc quits the game", TextRole::Caption, eng::TextAlign::Center);
    hint.color = palette::inkSoft;
}
} // namespace

void buildMainMenuScene(eng::World& world) {
    buildSceneFlow(world, "Scene_LivingRoom");
    buildRoom(world);
    buildMenu(world);
}

} // namespace game
