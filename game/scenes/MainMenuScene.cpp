/*
 * Assembles the main menu: a furnished room with three dogs, and over it a card of buttons with
 * the settings, the shop and a page of more apps. The room is scenery, while the card's buttons
 * call a UILoading component on the canvas root, which also receives the settings panel. The shop
 * gets its own list of dog profiles, filled from the catalogue. The builders pass nothing to each
 * other and share only the world.
 */
#include "game/scenes/MainMenuScene.hpp"

#include <string>
#include <vector>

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
#include "game/content/DogCatalogue.hpp"
#include "game/content/DogModel.hpp"
#include "game/content/GameTexts.hpp"
#include "game/content/HouseModels.hpp"
#include "game/content/Style.hpp"
#include "game/dog/PlayerInfo.hpp"
#include "game/frame/UILoading.hpp"
#include "game/frame/UISetting.hpp"
#include "game/frame/rotateCameraOnAcceleration.hpp"
#include "game/frame/takeScreenShot.hpp"
#include "game/scenes/DogShopPanel.hpp"
#include "game/scenes/LoadingPanel.hpp"
#include "game/scenes/MoreAppsPage.hpp"
#include "game/scenes/SceneAudio.hpp"
#include "game/scenes/SettingsPanel.hpp"
#include "game/scenes/Staging.hpp"

namespace game {

namespace {
using namespace style;
using eng::Color;
using eng::Vec3;

// A corner of the house seen from the front: the dogs stand on the right, the menu card
// covers the left.
void buildRoom(eng::World& world) {
    // The camera looks along positive z, so a smaller z is nearer to the viewer throughout this
    // room.
    eng::Camera& camera =
        staging::camera(world, "MenuCamera", {.position = {0.2f, 1.75f, -3.7f}, .lookAt = Vec3{0.2f, 0.7f, 0.8f}});
    // Tilting the device (or holding an arrow key) swings the view slowly around the dogs.
    eng::Object& tilt = world.createObject("CameraTilt");
    // The same point the camera looks at. Turning this pivot therefore carries the camera around
    // the dogs instead of turning it on the spot; change both places together.
    tilt.transform().localPosition = {0.2f, 0.7f, 0.8f};
    tilt.addComponent<rotateCameraOnAcceleration>();
    // Attached only after the pivot has its position, since moving the pivot afterwards would drag
    // the camera along.
    camera.object().setParent(&tilt, true);
    staging::sun(world);

    staging::piece(world, "Floor", HouseModels::WoodFloor({9, 6}), {.at = {0, 0, 0.5f}});
    staging::piece(world, "WallBack", HouseModels::Wall(9, 2.6f), {.at = {0, 0, 2.6f}});
    // The window at z 2.48 and the picture at 2.47 sit slightly in front of the wall at 2.6, on
    // the side the camera sees.
    staging::piece(world, "Window", HouseModels::Window(1.3f, 0.95f, palette::heart), {.at = {0.15f, 1.45f, 2.48f}});
    staging::piece(world, "Picture", HouseModels::PictureFrame({0.7f, 0.55f}, palette::wood, palette::accent),
                   {.at = {1.65f, 1.75f, 2.47f}});
    staging::piece(world, "Kennel", HouseModels::Kennel(palette::kennelCream, palette::primary, palette::primary),
                   {.at = {2.35f, 0, 2.0f}, .yaw = -12});
    staging::piece(world, "Plant", HouseModels::Plant(), {.at = {3.3f, 0, 2.0f}});
    staging::piece(world, "Rug", HouseModels::Rug({2.9f, 1.7f}, palette::accent, palette::surface),
                   {.at = {1.35f, 0, 0.2f}});

    // Three of the eight dogs, each in its own look, turned a little towards the camera.
    struct Placed {
        int look;
        Vec3 at;
        float yaw;
    };
    const Placed dogs[] = {{0, {0.55f, 0, -0.1f}, 235}, {1, {1.35f, 0, 0.55f}, 200}, {4, {2.0f, 0, -0.2f}, 212}};
    for (const Placed& d : dogs) {
        // The look number chooses both the model and the letter of the name: looks 0, 1 and 4 give
        // MenuDogA, MenuDogB and MenuDogE.
        eng::Object& dog = world.createObject(std::string("MenuDog") + static_cast<char>('A' + d.look));
        dog.transform().localPosition = d.at;
        dog.transform().setLocalEulerAngles({0, d.yaw, 0});
        DogModel::Build(world, dog, d.look);
    }
}

// Adds the menu component to the canvas root before any button exists, because each button is
// bound to that component as it is made.
void buildMenu(eng::World& world) {
    eng::UiCanvas& canvas = style::canvas(world, "MenuCanvas");
    eng::Object& root = canvas.object();
    auto& menu = root.addComponent<UILoading>();

    eng::UiPanel& card = panel(root, "MenuCard", {56, 0, 440, 560}, PanelKind::Card);
    card.setAnchor({0, 0.5f});
    // The position is that of the card's centre, measured from the left edge of the screen: 56 of
    // margin plus half of the 440 width gives 276. The margin stays 56 whatever the screen width.
    card.setPosition({56 + 220, 0});
    eng::Object& c = card.object();

    // Centred by hand in the card: 184 plus half of 72 is 220, half the card's width.
    eng::UiImage& paw = icon(c, "Paw", {184, 28, 72, 72}, "paw");
    auto& wag = paw.object().addComponent<eng::UiTween>();
    wag.property = eng::UiTween::Property::Rotation;
    wag.from = {-8, 0};
    wag.to = {8, 0};
    wag.duration = 0.9f;
    wag.ease = eng::Ease::InOutSine;
    wag.loop = eng::TweenLoop::PingPong;
    wag.playOnEnable = true;

    eng::UiLabel& title = label(c, "Title", {20, 104, 400, 72}, GameTexts::text(world, term::GameTitle),
                                TextRole::Display, eng::TextAlign::Center);
    title.fontSize = 60;
    title.color = palette::primary;
    eng::UiLabel& tagline = label(c, "Tagline", {20, 176, 400, 30}, GameTexts::text(world, term::MenuTagline),
                                  TextRole::Body, eng::TextAlign::Center);
    tagline.color = palette::inkSoft;

    // The three buttons share x 50 and width 340, leaving 50 on either side. Downwards they run
    // 236 to 324, 344 to 408 and 428 to 492, with gaps of 20, and the hint starts at 508; making
    // one taller means moving those below it.
    eng::UiButton& play = button(c, "ButtonPlay", {50, 236, 340, 88}, GameTexts::text(world, term::MenuPlay),
                                 ButtonKind::Primary, "play");
    play.addListener(menu, &UILoading::ButtonPLay);
    // The button's text is looked up as a child by name. Without a child called Caption the size
    // is left as it was, but a child of that name must carry a UiLabel, as the result is used
    // directly.
    if (auto* caption = play.object().findChild("Caption"))
        caption->getComponent<eng::UiLabel>()->fontSize = fontSize(TextRole::Heading);

    eng::UiButton& shop = button(c, "ButtonShop", {50, 344, 340, 64}, GameTexts::text(world, term::MenuShop),
                                 ButtonKind::Accent, "shop_bag");
    shop.addListener(menu, &UILoading::ButtonShop);
    eng::UiButton& settings = button(c, "ButtonSetting", {50, 428, 340, 64}, GameTexts::text(world, term::MenuSettings),
                                     ButtonKind::Secondary, "gear");
    settings.addListener(menu, &UILoading::ButtonSetting);
    // The local variable hides the icon helper from style for this statement only. An Icon child
    // must carry a UiImage.
    if (auto* icon = settings.object().findChild("Icon")) icon->getComponent<eng::UiImage>()->color = palette::ink;
    // Gives the menu component the settings panel, so the panel has to be built within this
    // function, while the component is at hand.
    menu.settingbg = buildSettingsPanel(world, true).panel;
    buildMoreAppsPage(world, root);
    root.addComponent<takeScreenShot>(); // G: a screenshot, S: one a second (store pictures)

    eng::UiLabel& hint = label(c, "Hint", {20, 508, 400, 30}, GameTexts::text(world, term::MenuQuitHint),
                               TextRole::Caption, eng::TextAlign::Center);
    hint.color = palette::inkSoft;
}
// The shop sells from the same profiles the living room loads; a dog bought here shows there.
void buildMenuDogShop(eng::World& world) {
    // Groups the profiles under one parent object. Name and price are read with the same index, so
    // the catalogue's names and prices must keep the same order.
    eng::Object& dogs = world.createObject("ShopDogs");
    std::vector<PlayerInfo*> profiles;
    for (int i = 0; i < DogCatalogue::kCount; ++i) {
        auto& info = world.createObject(DogCatalogue::name(i), &dogs).addComponent<PlayerInfo>();
        info.PlayerName = DogCatalogue::name(i);
        info.PlayerPrice = DogCatalogue::kPrices[i];
        // The address is kept while the loop goes on creating objects, so this relies on
        // components not moving in memory once added.
        profiles.push_back(&info);
    }
    // Called after the loop so that the shop receives the complete list, in catalogue order.
    buildDogShopPanel(world, profiles);
}
} // namespace

void buildMainMenuScene(eng::World& world) {
    buildSceneFlow(world, "Scene_LivingRoom");
    buildAudioManager(world, {"music_menu", "music_house"});
    buildRoom(world);
    buildMenu(world);
    buildMenuDogShop(world);
}

} // namespace game
