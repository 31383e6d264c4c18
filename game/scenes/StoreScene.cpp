/*
 * Builds the shop: a corner with a turning stand, the goods on it, an orbit camera and the
 * controls, all joined through one ChangeStoreUI. buildShopCorner returns the turntable, which
 * becomes the parent of the goods and the camera's anchor. The store component is created before
 * the goods and the controls, because those steps fill its lists and widget pointers. Button
 * presses then go straight to its handlers.
 */
#include "game/scenes/StoreScene.hpp"

#include <string>

#include "engine/core/World.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/MeshBuilder.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/tween/Tween.hpp"
#include "engine/ui/UiButton.hpp"
#include "engine/ui/UiCanvas.hpp"
#include "engine/ui/UiImage.hpp"
#include "engine/ui/UiLabel.hpp"
#include "engine/ui/UiPanel.hpp"
#include "engine/ui/UiSlider.hpp"
#include "game/ads/AdsVedio.hpp"
#include "game/care/ToyBase.hpp"
#include "game/content/GameTexts.hpp"
#include "game/content/GoodsCatalogue.hpp"
#include "game/content/HouseModels.hpp"
#include "game/content/Style.hpp"
#include "game/frame/ThirdPersonCameraRig.hpp"
#include "game/house/ChangeStoreUI.hpp"
#include "game/house/Decoration.hpp"
#include "game/scenes/LoadingPanel.hpp"
#include "game/scenes/SceneAudio.hpp"
#include "game/scenes/Staging.hpp"
#include "game/scenes/TopBar.hpp"

namespace game {

namespace {
using namespace style;
using eng::Object;
using eng::Vec3;
using eng::World;

// The top of the stand: the gold disc is centred at 0.28 and is 0.04 thick, so it ends at 0.30.
constexpr Vec3 kStand{0, 0.3f, 0};
// A full turn in 8 seconds is 45 degrees a second.
constexpr float kSpinSeconds = 8;

// The shop corner: floor, two walls, a round stand in the light, shelves either side.
Object& buildShopCorner(World& world) {
    staging::piece(world, "StoreFloor", HouseModels::WoodFloor({8, 8}), {.at = {0, 0, 1}});
    staging::piece(world, "StoreWall", HouseModels::Wall(8, 3), {.at = {0, 0, 3}});
    staging::piece(world, "StoreShelfLeft", HouseModels::Bookshelf(), {.at = {-2.4f, 0, 2.7f}});
    staging::piece(world, "StorePlant", HouseModels::Plant(), {.at = {2.3f, 0, 2.6f}});
    staging::piece(world, "StoreRug", HouseModels::Rug({3.2f, 2.4f}, palette::primary, palette::background),
                   {.at = {0, 0, 0.4f}});
    staging::piece(world, "StoreSign", HouseModels::PictureFrame({1.3f, 0.45f}, palette::accent, palette::gold),
                   {.at = {0, 2.2f, 2.88f}});
    Object& stand = staging::piece(world, "Stand",
                                   eng::MeshBuilder{}
                                       .cylinder(0.62f, 0.26f, palette::accent, {.position = {0, 0.13f, 0}})
                                       .cylinder(0.66f, 0.04f, palette::gold, {.position = {0, 0.28f, 0}})
                                       .buildShared(),
                                   {.at = {0, 0, 0}});
    // Everything on the stand turns slowly, so each good is seen all round.
    Object& turntable = world.createObject("Turntable", &stand);
    turntable.transform().localPosition = kStand;
    // A whole turn ends at the heading it began with, so the restart shows no jump; the linear
    // ease keeps the speed even across it.
    eng::tween::rotateBy(turntable, {0, 360, 0}, kSpinSeconds,
                         {.ease = eng::Ease::Linear, .loop = eng::TweenLoop::Restart});
    return turntable;
}

// Every good of the catalogue on the stand; the store shows one at a time.
void buildGoods(World& world, ChangeStoreUI& store, Object& turntable) {
    // Toys and decorations go to separate lists, each in catalogue order, so reordering the
    // catalogue also reorders the store's lists.
    for (const GoodsCatalogue::Good& good : GoodsCatalogue::kToys) {
        // The room height is enlarged by the same 1.6 as the model, so a good whose origin is
        // above its base still rests on the stand: 0.1 in the room becomes 0.16 here.
        Object& o = staging::piece(world, std::string("Store") + good.name, good.model(),
                                   {.at = {0, good.roomSpot.y * 1.6f, 0}, .parent = &turntable});
        o.transform().localScale = Vec3{1.6f};
        auto& toy = o.addComponent<ToyBase>();
        toy.ToyName = good.name;
        toy.ToyPrice = good.price;
        store._alltoy.emplace_back(&toy);
    }
    for (const GoodsCatalogue::Good& good : GoodsCatalogue::kDecorations) {
        Object& o = staging::piece(world, std::string("Store") + good.name, good.model(), {.parent = &turntable});
        // Decorations are shrunk where toys are enlarged, and they sit at the turntable's origin
        // with no height offset.
        o.transform().localScale = Vec3{0.7f};
        auto& piece = o.addComponent<Decoration>();
        piece.DecorationName = good.name;
        piece.DecorationPrice = good.price;
        store._alldecoration.emplace_back(&piece);
    }
}

// Nests three objects: the rig, the motor that holds the 22 degree tilt, and the camera.
ThirdPersonCameraRig& buildCamera(World& world, Object& turntable) {
    Object& rigObject = world.createObject("CameraRig");
    Object& motor = world.createObject(ThirdPersonCameraRig::kMotorName, &rigObject);
    motor.transform().setLocalEulerAngles({22, 0, 0});
    // With no lookAt given, the camera keeps the motor's heading and tilt.
    eng::Camera& camera = staging::camera(world, "StoreCamera", {.fieldOfView = 42, .nearClip = 0.1f}, &motor);
    auto& rig = rigObject.addComponent<ThirdPersonCameraRig>();
    rig.camera = &camera;
    rig.distance = 2.6f;
    rig.height = 0.05f;
    rig.anchor = &turntable;
    return rig;
}

// Creates the controls, connects each button to a store handler, and gives the store pointers to
// the widgets it has to update later.
void buildStoreUi(World& world, ChangeStoreUI& store) {
    eng::UiCanvas& canvas = style::canvas(world, "StoreCanvas", 10);
    Object& root = canvas.object();

    // Icon buttons are placed by their centre: 54 less half of 60 puts the left edge at 24, in
    // line with the tabs.
    eng::UiButton& back = iconButton(root, "ButtonBack", {24 + 30, 50}, "back", ButtonKind::Secondary, 60);
    // The recolouring is skipped if the button has no child called "Icon".
    if (auto* i = back.object().findChild("Icon")) i->getComponent<eng::UiImage>()->color = palette::ink;
    back.addListener(store, &ChangeStoreUI::BackScene);

    eng::UiPanel& coins = panel(root, "Coins", {100, 20, 220, 60}, PanelKind::Pill);
    icon(coins.object(), "CoinIcon", {8, 8, 44, 44}, "coin");
    store._current_coin = &label(coins.object(), "CoinLabel", {60, 0, 100, 60}, "0", TextRole::Title);
    iconButton(coins.object(), "ButtonCoin", {190, 30}, "play", ButtonKind::Accent, 46)
        .addListener(store, &ChangeStoreUI::ButtonCoin);

    // Category tabs down the left.
    struct Tab {
        const char* name;
        std::string_view text;
        const char* icon;
        // A pointer to a member function, so one loop can connect each tab to its own handler.
        void (ChangeStoreUI::*handler)();
    };
    const Tab tabs[] = {{"ButtonTop", term::StoreToys, "bone", &ChangeStoreUI::ButtonTop},
                        {"ButtonDown", term::StoreDecor, "star", &ChangeStoreUI::ButtonDown},
                        {"ButttonShoes", term::StoreMore, "lock", &ChangeStoreUI::ButttonShoes}};
    float y = 120;
    for (const Tab& tab : tabs) {
        eng::UiButton& b =
            button(root, tab.name, {24, y, 200, 64}, GameTexts::text(world, tab.text), ButtonKind::Accent, tab.icon);
        b.addListener(store, tab.handler);
        // 64 of height and a gap of 16, so the tabs start at 120, 200 and 280.
        y += 80;
    }

    eng::UiButton& camera = iconButton(root, "ButtonCamera", {0, 0}, "camera", ButtonKind::Accent, 60);
    camera.setAnchor({1, 0});
    // Anchored to the top right corner, this mirrors the back button's 54 from the left.
    camera.setPosition({-54, 50});
    camera.addListener(store, &ChangeStoreUI::ButtonCamera);

    // The lower panel: arrows, the good's name, and buy or select.
    eng::UiPanel& down = panel(root, "PanelDown", {0, 0, 620, 150}, PanelKind::Card);
    down.setAnchor({0.5f, 1});
    down.setPosition({0, -100});
    Object& d = down.object();
    // The arrows' centres are 50 from either end of the 620 wide panel.
    iconButton(d, "ButtonLeft", {50, 75}, "arrow_left", ButtonKind::Primary, 64)
        .addListener(store, &ChangeStoreUI::CLick_Left);
    iconButton(d, "ButtonRight", {570, 75}, "arrow_right", ButtonKind::Primary, 64)
        .addListener(store, &ChangeStoreUI::CLick_Right);
    // Starts blank; the store writes the name through this pointer.
    store._title_name = &label(d, "GoodsName", {100, 14, 420, 44}, "", TextRole::Heading, eng::TextAlign::Center);

    eng::UiButton& buy = button(d, "ButtonBuy", {200, 70, 220, 64}, "", ButtonKind::Primary, "coin");
    buy.addListener(store, &ChangeStoreUI::Click_Buy);
    store._buy = &buy.object();
    // The price goes into the button's own caption, which is why the button is made with empty
    // text. The pointer is set only if that child is found.
    if (auto* caption = buy.object().findChild("Caption")) store._buy_coin = caption->getComponent<eng::UiLabel>();

    // Takes the same row as the buy button: this one covers 160 to 340 and buy 200 to 420. The two
    // would overlap if shown together, so this one starts hidden.
    eng::UiButton& select = button(d, "ButtonSelect", {160, 70, 180, 64}, GameTexts::text(world, term::StoreUse),
                                   ButtonKind::Danger, "check");
    select.addListener(store, &ChangeStoreUI::Click_Select);
    store._select = &select;
    // As a child of the select button it hides along with it. Its x of 190 is 10 past the button's
    // right edge at 180.
    eng::UiSlider& slider = style::slider(select.object(), "SelectSwitch", {190, 18, 100, 28}, 0.3f);
    // Display only: the store sets it, and the player cannot drag it.
    slider.interactable = false;
    store._slider = &slider;
    select.object().setActive(false);
    store._panel_down = &d;
    // Hidden from the start; the store gets the panel's pointer so it can show it.
    d.setActive(false);

    // Coins for a video, as in the room.
    Object& sparkle = world.createObject("CoinEffect");
    sparkle.transform().localPosition = {0, 1.2f, 0};
    // A single burst of 40 when played, not a steady stream: it neither loops nor starts by
    // itself. The end colour has zero alpha, so the sparkles fade out.
    store._coin_effect = &staging::particles(sparkle, {.playOnStart = false,
                                                       .looping = false,
                                                       .burst = 40,
                                                       .speed = {1.5f, 3.0f},
                                                       .spread = 60,
                                                       .startSize = 0.12f,
                                                       .startColor = palette::gold,
                                                       .endColor = palette::sparkle.withAlpha(0)});
    sparkle.setActive(false);
}
} // namespace

void buildStoreScene(World& world) {
    buildSceneFlow(world, ChangeStoreUI::Last_Scene_Name);
    buildAudioManager(world, {"music_house", "music_menu"});
    // Half a turn from the default yaw of -20, so the light comes from the opposite side to that
    // in scenes that keep the default.
    staging::sun(world, {.pitch = 50, .yaw = 160});
    Object& turntable = buildShopCorner(world);
    auto& store = world.createObject("ChangeStoreUI").addComponent<ChangeStoreUI>();
    buildGoods(world, store, turntable);
    store._camera = buildCamera(world, turntable);
    buildStoreUi(world, store);
    buildCoinsPanel(world);
}

} // namespace game
