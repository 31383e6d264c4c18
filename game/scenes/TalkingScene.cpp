/*
 * Builds the talking room in two halves: a furnished room with one dog in it, and the screen bar
 * laid over it. buildTalkingScene sets up the scene flow and the audio first, then the room, the
 * bar and last the back key. The dog follows the name held by PlayerIndoorManager, which
 * talkingDog turns into a catalogue index. The bar's buttons report to one UISceneTalking on the
 * bar's canvas, which also receives the coin label.
 */
#include "game/scenes/TalkingScene.hpp"

#include <string>

#include "engine/anim/Animator.hpp"
#include "engine/core/World.hpp"
#include "engine/render/Camera.hpp"
#include "engine/ui/UiButton.hpp"
#include "engine/ui/UiCanvas.hpp"
#include "engine/ui/UiImage.hpp"
#include "engine/ui/UiLabel.hpp"
#include "engine/ui/UiPanel.hpp"
#include "game/content/DogCatalogue.hpp"
#include "game/content/DogModel.hpp"
#include "game/content/GameTexts.hpp"
#include "game/content/HouseModels.hpp"
#include "game/content/Style.hpp"
#include "game/content/SynthBank.hpp"
#include "game/dog/PLayerBase.hpp"
#include "game/dog/PlayerAniController.hpp"
#include "game/dog/PlayerIndoorManager.hpp"
#include "game/dog/PlayerInfo.hpp"
#include "game/scenes/LoadingPanel.hpp"
#include "game/scenes/SceneAudio.hpp"
#include "game/scenes/Staging.hpp"
#include "game/scenes/TopBar.hpp"
#include "game/ui/UIBackKey.hpp"
#include "game/ui/UISceneTalking.hpp"

namespace game {

namespace {
using namespace style;
using eng::Object;
using eng::World;

// The dog picked in the living room, else the first.
int talkingDog() {
    // The first equal name wins, and a name that matches no entry falls through to index 0, so a
    // dog is always in the room.
    for (int i = 0; i < DogCatalogue::kCount; ++i)
        if (DogCatalogue::name(i) == PlayerIndoorManager::CurrentPlayerName) return i;
    return 0;
}

void buildRoom(World& world) {
    staging::piece(world, "Floor", HouseModels::WoodFloor({6, 5}), {.at = {0, 0, 1}});
    staging::piece(world, "Rug", HouseModels::Rug({2.2f, 1.6f}, palette::accent, palette::background),
                   {.at = {0, 0, 0.6f}});
    staging::piece(world, "WallBack", HouseModels::Wall(6, 2.6f), {.at = {0, 0, 2.6f}});
    // Window and picture sit at z 2.55, just in front of the wall at 2.6, so the wall does not
    // hide them.
    staging::piece(world, "Window", HouseModels::Window(1.2f, 0.9f, palette::heart), {.at = {-1.3f, 1.4f, 2.55f}});
    staging::piece(world, "Picture", HouseModels::PictureFrame({0.7f, 0.55f}, palette::wood, palette::gold),
                   {.at = {1.2f, 1.5f, 2.55f}});
    staging::piece(world, "Sofa", HouseModels::Sofa(palette::primary), {.at = {0, 0, 2.0f}, .yaw = 180});
    staging::piece(world, "Plant", HouseModels::Plant(), {.at = {2.3f, 0, 2.1f}});
    staging::piece(world, "Lamp", HouseModels::FloorLamp(), {.at = {-2.4f, 0, 2.1f}});
    // The view runs along +z: the dog at z 0.6 is 4.2 units away and the back wall 6.2, well
    // within the far clip of 30.
    staging::camera(world, "TalkCamera",
                    {.position = {0, 1.5f, -3.6f},
                     .lookAt = eng::Vec3{0, 0.6f, 0.8f},
                     .fieldOfView = 40,
                     .nearClip = 0.1f,
                     .farClip = 30});
    staging::sun(world, {.pitch = 50, .yaw = -15});

    const int i = talkingDog();
    Object& dog = world.createObject(DogCatalogue::name(i));
    dog.transform().localPosition = {0, 0, 0.6f};
    dog.transform().setLocalEulerAngles({0, 200, 0});
    dog.addComponent<PlayerInfo>().PlayerName = dog.name();
    auto& animations = dog.addComponent<PlayerAniController>();
    dog.addComponent<PLayerBase>();
    DogModel::Build(world, dog, i);
    // Looked up only after DogModel::Build, because no line above adds an Animator here.
    animations.gameobj_animtor = dog.getComponent<eng::Animator>();
}

void buildBar(World& world) {
    eng::UiCanvas& canvas = style::canvas(world, "TalkingBar", 10);
    Object& root = canvas.object();
    // Added before the buttons, since each addListener below binds to this component.
    auto& bar = root.addComponent<UISceneTalking>();
    bar._photo_audio = SynthBank::of(world).clip("whoosh");

    eng::UiButton& back = iconButton(root, "ButtonBack", {54, 50}, "back", ButtonKind::Secondary, 60);
    if (Object* icon = back.object().findChild("Icon")) icon->getComponent<eng::UiImage>()->color = palette::ink;
    back.addListener(bar, &UISceneTalking::BackScene);

    eng::UiPanel& coins = panel(root, "Coins", {100, 20, 220, 60}, PanelKind::Pill);
    icon(coins.object(), "CoinIcon", {8, 8, 44, 44}, "coin");
    bar._current_coin = &label(coins.object(), "CoinLabel", {60, 0, 100, 60}, "0", TextRole::Title);
    // Centred at x 190 and 46 wide, it covers 167 to 213 of the 220 wide pill and so clears the
    // label, which ends at 160.
    iconButton(coins.object(), "ButtonCoin", {190, 30}, "play", ButtonKind::Accent, 46)
        .addListener(bar, &UISceneTalking::ButtonCoin);

    eng::UiButton& camera = iconButton(root, "ButtonCamera", {0, 0}, "camera", ButtonKind::Accent, 60);
    camera.setAnchor({1, 0});
    // Positions count from the anchor to the widget's centre: half of 60 plus a margin of 24 puts
    // it 54 left of the right edge, mirroring ButtonBack.
    camera.setPosition({-24 - 30, 50});
    camera.addListener(bar, &UISceneTalking::ButtonCamera);

    eng::UiPanel& title = panel(root, "Title", {0, 0, 560, 96}, PanelKind::Card);
    title.setAnchor({0.5f, 1});
    // The card is 96 high, so a centre 72 above the bottom edge leaves a gap of 24 below it.
    title.setPosition({0, -24 - 48});
    label(title.object(), "Heading", {20, 8, 520, 44}, GameTexts::text(world, term::TalkTitle), TextRole::Heading,
          eng::TextAlign::Center);
    label(title.object(), "Hint", {20, 52, 520, 34}, GameTexts::text(world, term::TalkHint), TextRole::Body,
          eng::TextAlign::Center)
        .color = palette::inkSoft;
    buildCoinsPanel(world);
}
} // namespace

void buildTalkingScene(World& world) {
    buildSceneFlow(world, "Scene_LivingRoom");
    buildAudioManager(world, {"music_house"});
    buildRoom(world);
    buildBar(world);
    world.createObject("UIBackKey").addComponent<UIBackKey>();
}

} // namespace game
