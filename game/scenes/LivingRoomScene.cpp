#include "game/scenes/LivingRoomScene.hpp"
#include "game/scenes/LivingRoomLayout.hpp"

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animator.hpp"
#include "engine/core/World.hpp"
#include "engine/nav/NavAgent.hpp"
#include "engine/nav/NavSystem.hpp"
#include "engine/physics/CharacterController.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Light.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/ParticleEmitter.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/ui/SpriteAtlas.hpp"
#include "engine/ui/UiCanvas.hpp"
#include "engine/ui/UiControlPad.hpp"
#include "engine/ui/UiImage.hpp"
#include "game/care/DirtyManager.hpp"
#include "game/care/MoveReaction.hpp"
#include "game/care/PotsFoodReaction.hpp"
#include "game/care/PotsWaterReaction.hpp"
#include "game/content/DogCatalogue.hpp"
#include "game/content/DogModel.hpp"
#include "game/content/HouseModels.hpp"
#include "game/content/MoodIcons.hpp"
#include "game/content/Style.hpp"
#include "game/content/SynthBank.hpp"
#include "game/dog/FadeIn.hpp"
#include "game/dog/GLIptController.hpp"
#include "game/dog/GameIndoorControl.hpp"
#include "game/dog/PLayerHouseGround.hpp"
#include "game/dog/PLayerIndoorAI.hpp"
#include "game/dog/PLayerMove.hpp"
#include "game/dog/PlaceTargetWithMouse.hpp"
#include "game/dog/PlayerAniController.hpp"
#include "game/dog/PlayerIndoorManager.hpp"
#include "game/dog/PlayerInfo.hpp"
#include "game/dog/TouchBody.hpp"
#include "game/frame/CameraManager.hpp"
#include "game/frame/OverviewFraming.hpp"
#include "game/frame/PLayerStaticCamera.hpp"
#include "game/frame/PooledEffect.hpp"
#include "game/frame/ThirdPersonCameraRig.hpp"
#include "game/scenes/DogShopPanel.hpp"
#include "game/scenes/IndoorPanels.hpp"
#include "game/scenes/KennelDecor.hpp"
#include "game/scenes/RoomCare.hpp"
#include "game/scenes/RoomGoods.hpp"
#include "game/scenes/RoomPickups.hpp"
#include "game/scenes/RoomSky.hpp"
#include "game/scenes/SceneAudio.hpp"
#include "game/scenes/Staging.hpp"
#include "game/scenes/TopBar.hpp"
#include "game/ui/UIBackKey.hpp"

namespace game {

namespace {

using eng::Color;
using eng::Object;
using eng::Vec2;
using eng::Vec3;
using eng::World;
namespace palette = style::palette;
using namespace room_layout;

constexpr float kDepth = kBackZ - kFrontZ;
constexpr float kMidZ = (kBackZ + kFrontZ) * 0.5f;
constexpr float kWallHeight = 2.6f;
constexpr float kWallOffset = 0.1f; // half the wall's thickness
constexpr int kDogCount = DogCatalogue::kCount;
constexpr float kKennelPitch = 1.05f;
constexpr float kFirstKennelX = -5.15f;
constexpr float kKennelZ = 4.02f;
constexpr float kSlotZ = 3.0f;
const Vec3 kKennelSize{0.95f, 1.0f, 0.9f};
constexpr int kControlPadSortOrder = 5;
constexpr float kControlPadSize = 210;
constexpr float kControlPadMargin = 36;
constexpr int kMoodIconSortOrder = 1;
constexpr float kMoodIconSize = 34;

// What the dog shop charges for each dog; "DogA" is given on the first run.
constexpr const int (&kDogPrices)[kDogCount] = DogCatalogue::kPrices;
constexpr Color kRoofColors[kDogCount] = {palette::primary, palette::accent,  palette::gold,     palette::sky,
                                          palette::heart,   palette::success, palette::lavender, palette::wood};
constexpr Color kKennelWalls = palette::kennelCream;

float kennelX(int i) { return kFirstKennelX + kKennelPitch * static_cast<float>(i); }

// Returns the floor.
Object& buildShell(World& world) {
    Object& floor =
        staging::piece(world, "Floor", HouseModels::WoodFloor({2 * kHalfWidth, kDepth}), {.at = {0, 0, kMidZ}});
    floor.setLayer("Floor");
    auto& walkable = floor.addComponent<eng::NavSurface>();
    walkable.size = {2 * kHalfWidth, 0.2f, kDepth};
    walkable.center = {0, -0.1f, 0};
    staging::solid(floor, walkable.size, walkable.center);

    // The walls stop the steered dog, doorways included: they open onto painted backdrops.
    const float wallLength = 2 * kHalfWidth + 2 * 2 * kWallOffset;
    Object& back = staging::piece(
        world, "WallBack", HouseModels::WallWithDoorway(wallLength, kWallHeight, kBackDoorX, kDoorWidth, kDoorHeight),
        {.at = {0, 0, kBackZ + kWallOffset}});
    staging::solid(back, {wallLength, kWallHeight, 2 * kWallOffset}, {0, kWallHeight * 0.5f, 0});
    // Side walls turned to face the room; the left one's +X runs towards the back.
    const float sideLength = kDepth + 2 * kWallOffset;
    Object& left = staging::piece(
        world, "WallLeft",
        HouseModels::WallWithDoorway(sideLength, kWallHeight, kStoreDoorZ - kMidZ, kDoorWidth, kDoorHeight),
        {.at = {-kHalfWidth - kWallOffset, 0, kMidZ}, .yaw = -90});
    Object& right = staging::piece(world, "WallRight", HouseModels::Wall(sideLength, kWallHeight),
                                   {.at = {kHalfWidth + kWallOffset, 0, kMidZ}, .yaw = 90});
    for (Object* wall : {&left, &right})
        staging::solid(*wall, {sideLength, kWallHeight, 2 * kWallOffset}, {0, kWallHeight * 0.5f, 0});
    // The open front has an invisible edge, so the steered dog cannot walk off the floor.
    Object& edge = world.createObject("FrontEdge");
    edge.transform().localPosition = {0, 0, kFrontZ - kWallOffset};
    edge.setLayer(eng::Layers::kIgnoreRaycast);
    staging::solid(edge, {wallLength, 1.0f, 2 * kWallOffset}, {0, 0.5f, 0});

    // The two doorways: the garden through the back, the hall to the shop through the left.
    staging::piece(world, "Garden", HouseModels::Outdoors({1.6f, 2.3f}, palette::lawn, palette::daySky),
                   {.at = {kBackDoorX, 0, kBackZ + 0.45f}});
    staging::piece(world, "DoorLeaf", HouseModels::DoorLeaf(kDoorWidth - 0.06f, kDoorHeight - 0.04f, palette::accent),
                   {.at = {kBackDoorX - kDoorWidth * 0.5f + 0.03f, 0, kBackZ + 0.2f}, .yaw = -70});
    const Vec3 hallAt{-kHalfWidth - 2 * kWallOffset, 0, kStoreDoorZ};
    staging::piece(world, "Hall", HouseModels::Hall({1.5f, 2.2f}, kWallHeight), {.at = hallAt, .yaw = -90});
    auto& shell =
        *staging::piece(world, "HallShell", HouseModels::HallShell({1.5f, 2.2f}, kWallHeight, palette::roomBackdrop),
                        {.at = hallAt, .yaw = -90})
             .getComponent<eng::MeshRenderer>();
    shell.material.unlit = true;
    shell.castShadows = false;
    staging::piece(world, "StoreSign", HouseModels::PictureFrame({0.9f, 0.34f}, palette::primary, palette::gold),
                   {.at = {-kHalfWidth + 0.03f, kDoorHeight + 0.32f, kStoreDoorZ}, .yaw = -90});

    staging::piece(world, "WindowA", HouseModels::Window(1.25f, 0.9f, palette::heart),
                   {.at = {-3.55f, 1.35f, kBackZ - 0.02f}});
    staging::piece(world, "WindowB", HouseModels::Window(1.25f, 0.9f, palette::heart),
                   {.at = {0.65f, 1.35f, kBackZ - 0.02f}});
    staging::piece(world, "Picture", HouseModels::PictureFrame({0.7f, 0.55f}, palette::wood, palette::accent),
                   {.at = {-1.45f, 1.85f, kBackZ - 0.03f}});
    return floor;
}

void buildLivingArea(World& world) {
    staging::piece(world, "Rug", HouseModels::Rug({2.9f, 2.2f}, palette::accent, palette::background),
                   {.at = {-3.9f, 0, 0.3f}, .yaw = 90});
    Object& tv = staging::piece(world, "TV", HouseModels::TvStand(), {.at = {-kHalfWidth + 0.3f, 0, 0.3f}, .yaw = -90});
    tv.setLayer("SceneObj");
    staging::blocks(tv, {1.7f, 1.5f, 0.5f});
    Object& screen = staging::piece(world, "Screen", HouseModels::TvScreen(), {.at = {0, 1.1f, -0.02f}, .parent = &tv});
    screen.getComponent<eng::MeshRenderer>()->material.unlit = true;
    screen.getComponent<eng::MeshRenderer>()->castShadows = false;
    staging::blocks(
        staging::piece(world, "Sofa", HouseModels::Sofa(palette::primary), {.at = {-2.2f, 0, 0.3f}, .yaw = 90}),
        {2.0f, 0.9f, 0.9f});
    staging::blocks(
        staging::piece(world, "CoffeeTable", HouseModels::CoffeeTable(), {.at = {-3.95f, 0, 0.3f}, .yaw = 90}),
        {1.1f, 0.5f, 0.6f});
    staging::blocks(staging::piece(world, "Lamp", HouseModels::FloorLamp(), {.at = {-kHalfWidth + 0.4f, 0, 1.45f}}),
                    {0.4f, 1.7f, 0.4f});
    staging::blocks(staging::piece(world, "Bookshelf", HouseModels::Bookshelf(),
                                   {.at = {-kHalfWidth + 0.2f, 0, -1.15f}, .yaw = -90}),
                    {0.9f, 1.5f, 0.34f});
    staging::blocks(
        staging::piece(world, "PlantFront", HouseModels::Plant(), {.at = {-kHalfWidth + 0.45f, 0, kFrontZ + 0.8f}}),
        {0.5f, 1.0f, 0.5f});
    staging::blocks(staging::piece(world, "PlantBack", HouseModels::Plant(), {.at = {3.3f, 0, kBackZ - 0.45f}}),
                    {0.5f, 1.0f, 0.5f});
    staging::blocks(
        staging::piece(world, "PlantCorner", HouseModels::Plant(), {.at = {kHalfWidth - 0.45f, 0, kBackZ - 0.45f}}),
        {0.5f, 1.0f, 0.5f});
}

void buildCareSpots(World& world) {
    // The washroom corner: tiles, the tub along the right wall, a low half-wall at its back.
    staging::piece(world, "WashRoomTiles", HouseModels::TileFloor({2.4f, 3.3f}), {.at = {kHalfWidth - 1.2f, 0, 0.3f}});
    staging::blocks(
        staging::piece(world, "Bathtub", HouseModels::Bathtub(), {.at = {kHalfWidth - 0.55f, 0, 0.35f}, .yaw = 90}),
        {1.56f, 0.75f, 0.86f});
    staging::piece(world, "BathMat", HouseModels::BathMat(), {.at = {kHalfWidth - 1.45f, 0, 0.35f}, .yaw = 90});
    staging::blocks(
        staging::piece(world, "TowelRack", HouseModels::TowelRack(), {.at = {kHalfWidth - 0.3f, 0, -1.05f}, .yaw = 90}),
        {0.2f, 1.0f, 0.7f});
    Object& halfWall =
        staging::piece(world, "WashRoomWall", HouseModels::Wall(2.4f, 1.1f), {.at = {kHalfWidth - 1.2f, 0, 1.95f}});
    staging::blocks(halfWall, {2.4f, 1.1f, 0.2f});
}

// The sparkles of a care reward, made once per run.
Object& buildRewardEffect(World& world) {
    return staging::templateOnce(world, "RewardEffect", [](Object& effect) {
        staging::particles(effect, {.playOnStart = false,
                                    .looping = false,
                                    .rate = 0,
                                    .burst = 28,
                                    .lifetime = {0.7f, 1.2f},
                                    .speed = {1.2f, 2.4f},
                                    .spread = 45,
                                    .gravity = {0, -3.5f, 0},
                                    .startSize = 0.14f,
                                    .endSize = 0.03f,
                                    .startColor = palette::sparkle,
                                    .endColor = palette::gold.withAlpha(0),
                                    .shape = eng::ParticleEmitter::Shape::Square});
        effect.addComponent<PooledEffect>().lifetime = 1.5f;
    });
}

// The on-screen pad for steering, in the bottom-left corner; the rig shows it while the player
// steers.
Object& buildControlPad(World& world) {
    eng::UiCanvas& canvas = style::canvas(world, "ControlPadCanvas", kControlPadSortOrder);
    Object& o = world.createObject("ControlPad", &canvas.object());
    auto& pad = o.addComponent<eng::UiControlPad>();
    pad.size = {kControlPadSize, kControlPadSize};
    pad.setAnchor({0, 1});
    pad.setPosition({kControlPadMargin + kControlPadSize * 0.5f, -kControlPadMargin - kControlPadSize * 0.5f});
    pad.baseColor = style::palette::white.withAlpha(0.4f);
    pad.ringColor = style::palette::white.withAlpha(0.95f);
    pad.markColor = style::palette::primary.withAlpha(0.75f);
    pad.knobColor = style::palette::primary;
    pad.knobRingColor = style::palette::white;
    pad.shadowColor = style::palette::shadow;
    o.setActive(false);
    return o;
}

// The steering camera: it follows the current dog from behind while the player steers it.
ThirdPersonCameraRig& buildCameraRig(World& world) {
    Object& rigObject = world.createObject("CameraRig");
    Object& motor = world.createObject(ThirdPersonCameraRig::kMotorName, &rigObject);
    motor.transform().setLocalEulerAngles({20, 0, 0});
    eng::Camera& camera = staging::camera(world, "PlayerMoveCamera",
                                          {.fieldOfView = 55,
                                           .nearClip = 0.1f,
                                           .farClip = 40,
                                           .depth = 1, // over the overview camera while it shows
                                           .main = false},
                                          &motor);
    auto& rig = rigObject.addComponent<ThirdPersonCameraRig>();
    rig.camera = &camera;
    rig.onlyWhileSteering = true;
    rig.controlPad = &buildControlPad(world);
    rig.blockingLayers = ~world.layers().mask({"Player", "Toy"});
    return rig;
}

// What a tap or a swipe finds of a dog: its head, a small trigger of its own, and its body, a
// solid box on the dog itself (its own steering capsule ignores it). Few shapes, since every
// trigger is tested against every collider each physics step.
void addTouchParts(World& world, Object& dog, int i) {
    Object& head = world.createObject("TouchHead" + std::to_string(i), &dog);
    head.transform().localPosition = {0, 0.5f, 0.36f};
    auto& headShape = head.addComponent<eng::SphereCollider>();
    headShape.radius = 0.17f;
    headShape.isTrigger = true;
    auto& heard = head.addComponent<TouchBody>();
    heard.player_tag = i;
    heard.CurrentType = TouchBody::TouchType::Heard;

    auto& trunk = dog.addComponent<eng::BoxCollider>();
    trunk.size = {0.3f, 0.4f, 0.62f};
    trunk.center = {0, 0.3f, -0.02f};
    auto& body = dog.addComponent<TouchBody>();
    body.player_tag = i;
    body.CurrentType = TouchBody::TouchType::Other;
}

PLayerBase& buildDog(World& world, int i, const eng::Vec3& at) {
    Object& dog = world.createObject(DogCatalogue::name(i));
    dog.transform().localPosition = at;
    dog.transform().setLocalEulerAngles({0, PlayerIndoorManager::kSlotYaw, 0});
    auto& info = dog.addComponent<PlayerInfo>();
    info.PlayerName = DogCatalogue::name(i);
    info.PlayerPrice = kDogPrices[i];
    auto& animations = dog.addComponent<PlayerAniController>();
    auto& agent = dog.addComponent<eng::NavAgent>();
    agent.speed = 1.2f;
    agent.stoppingDistance = 0.05f;
    auto& body = dog.addComponent<eng::CharacterController>();
    body.radius = 0.2f;
    body.height = 0.55f;
    body.center = {0, body.height * 0.5f, 0};
    dog.addComponent<PLayerMove>();
    auto& ai = dog.addComponent<PLayerIndoorAI>();
    DogModel::Build(world, dog, i);
    animations.gameobj_animtor = dog.getComponent<eng::Animator>();
    addTouchParts(world, dog, i);
    dog.setLayerRecursively(world.layers().index("Player"));
    return ai;
}

// A spot point, with the point a dog there turns to face.
Object& spotPoint(World& world, Object& parent, const std::string& name, Vec3 at, Vec3 face) {
    Object& spot = world.createObject(name, &parent);
    spot.transform().setPosition(at);
    world.createObject("Face", &spot).transform().setPosition(face);
    return spot;
}

// The spots a dog goes to by itself: its bowls, the front of its kennel and two places of its
// own in the open middle of the room.
Object& buildReactionGroup(World& world, Object& reactions, int i) {
    Object& group = world.createObject("PlayerReaction" + std::to_string(i), &reactions);
    const float fi = static_cast<float>(i);
    const Vec3 rests[] = {{kennelX(i) + 0.25f, 0, 2.2f}, {-1.0f + 0.5f * fi, 0, 1.2f}, {-0.9f + 0.45f * fi, 0, -0.1f}};
    for (int r = 0; r < 3; ++r) {
        Object& spot =
            spotPoint(world, group, "Rest" + std::to_string(r), rests[r], rests[r] + Vec3{0.2f * (fi - 3.5f), 0, -1});
        spot.addComponent<MoveReaction>()._face_position = spot.children().front();
    }
    Object& food = spotPoint(world, group, "Food", kFoodStand, kFoodStand + Vec3{0, 0, -1});
    auto& eat = food.addComponent<PotsFoodReaction>();
    eat._move_position = &food;
    eat._face_position = food.children().front();
    Object& water = spotPoint(world, group, "Water", kWaterStand, kWaterStand + Vec3{0, 0, -1});
    auto& drink = water.addComponent<PotsWaterReaction>();
    drink._move_position = &water;
    drink._face_position = water.children().front();
    return group;
}

Object& billboardTemplate(World& world, const std::string& name, const std::string& sprite, float size, Color c) {
    return staging::templateOnce(world, name, [&](Object& o) {
        auto& icon = o.addComponent<eng::SpriteRenderer>();
        icon.sprite = sprite;
        icon.size = {size, size};
        icon.color = c;
        icon.billboard = true;
    });
}

// The dog shop of the top bar sells the room's own dogs, so a purchase joins the roster at once.
void buildRoomDogShop(World& world, const PlayerIndoorManager& roster) {
    std::vector<PlayerInfo*> profiles;
    for (const auto& dog : roster._player_move)
        if (dog) profiles.push_back(dog->object().getComponent<PlayerInfo>());
    buildDogShopPanel(world, profiles);
}

// Returns the steering camera.
// What the rest of the room's build needs of the kennels and the dogs: look-ups do not see a
// scene while it is being built, so the builder hands these on itself.
struct DogsBuilt {
    Object& steeringCamera;
    ThirdPersonCameraRig& rig;
    Object* firstHead; // the guide's finger points at the head of the dog a new player has
};

DogsBuilt buildKennelsAndDogs(World& world, RoomCarePanels& care) {
    auto& roster = world.createObject("PlayerIndoorManager").addComponent<PlayerIndoorManager>();
    Object& slots = world.createObject("PlayerPositions");
    Object& reactions = world.createObject("PlayerReactions");
    Object& dirt = world.createObject("DirtyManagers");
    std::vector<Object*> kennels;
    for (int i = 0; i < kDogCount; ++i) {
        const float x = kennelX(i);
        Object& kennel =
            staging::piece(world, "Kennel" + std::to_string(i),
                           HouseModels::Kennel(kKennelWalls, kRoofColors[i], kRoofColors[i]), {.at = {x, 0, kKennelZ}});
        staging::blocks(kennel, kKennelSize);
        kennels.push_back(&kennel);
        // Tapping the kennel selects the dog living in it.
        Object& kennelFloor = world.createObject("KennelFloor" + std::to_string(i), &kennel);
        kennelFloor.setLayer("SceneObj");
        staging::solid(kennelFloor, kKennelSize, {0, kKennelSize.y * 0.5f, 0}).isTrigger = true;
        kennelFloor.addComponent<PLayerHouseGround>().player_tag = i;
        Object& slot = world.createObject("PlayerPosition" + std::to_string(i), &slots);
        slot.transform().localPosition = {x, 0, kSlotZ};
        slot.transform().setLocalEulerAngles({0, PlayerIndoorManager::kSlotYaw, 0});
        roster._playerposition.emplace_back(&slot);
        roster._player_reaction.emplace_back(&buildReactionGroup(world, reactions, i));
        Object& keeper = world.createObject("DirtyManager" + std::to_string(i), &dirt);
        keeper.transform().localPosition = {x, 0, kSlotZ - 0.8f};
        auto& dirty = keeper.addComponent<DirtyManager>();
        dirty.Current_Tag = i + 1;
        roster._all_dirtymanager.emplace_back(&dirty);
    }
    buildKennelDecor(world, kennels, kRoofColors);
    // Every dog the game knows, in the fixed order; the roster shows the owned ones.
    for (int i = 0; i < kDogCount; ++i) roster._player_move.emplace_back(&buildDog(world, i, {kennelX(i), 0, kSlotZ}));

    // The washroom's dogs stand in the tub, one per dog, shown only for the current dog's wash.
    Object& washDogs = world.createObject("WashRoomPlayers");
    washDogs.transform().localPosition = {kHalfWidth - 0.55f, 0.42f, 0.35f};
    washDogs.transform().setLocalEulerAngles({0, -90, 0});
    for (int i = 0; i < kDogCount; ++i) {
        Object& model = world.createObject("Wash" + DogCatalogue::name(i), &washDogs);
        DogModel::Build(world, model, i);
        model.setActive(false);
        roster._player_wash.emplace_back(&model);
    }

    auto& rig = buildCameraRig(world);
    roster._camera = rig;
    for (const auto& dog : roster._player_move) dog->getComponent<PLayerMove>()->_camera = rig;
    roster.rewardeffect = &buildRewardEffect(world);

    // Each dog's mood face floats over it, on a layer of its own under the panels.
    eng::UiCanvas& moods = style::canvas(world, "MoodIcons", kMoodIconSortOrder);
    if (auto* atlas = world.service<eng::SpriteAtlas>()) MoodIcons::addTo(*atlas);
    Object& heart = billboardTemplate(world, "PetHeart", "heart", 0.24f, palette::white);
    const eng::AudioClipPtr bark = SynthBank::of(world).clip("bark");
    for (int i = 0; i < kDogCount; ++i) {
        Object& o = world.createObject("Mood" + DogCatalogue::name(i), &moods.object());
        auto& icon = o.addComponent<eng::UiImage>();
        icon.size = {kMoodIconSize, kMoodIconSize};
        icon.sprite = "Happy1";
        icon.raycastTarget = false;
        o.setActive(false);
        auto* ai = roster._player_move[static_cast<std::size_t>(i)]->getComponent<PLayerIndoorAI>();
        ai->playertitle = &icon;
        ai->_heart = &heart;
        ai->leftclip = ai->rightclip = ai->frontclip = ai->backclip = bark;
    }
    care = buildRoomCare(world, roster);
    buildRoomDogShop(world, roster);
    return {rig.camera->object(), rig, roster._player_move.front()->object().findChild("TouchHead0")};
}

// The four cameras, one per mode of the room; the camera manager shows one at a time.
void buildCameraAndLight(World& world, Object& steeringCamera) {
    const Vec3 mapAt{0.0f, 9.0f, -8.6f};
    const Vec3 mapLooksAt{0.0f, 0.3f, 1.5f};
    Object& map =
        staging::camera(world, "MapCamera",
                        {.position = mapAt, .lookAt = mapLooksAt, .fieldOfView = 46, .nearClip = 0.5f, .farClip = 60})
            .object();
    // The whole room at any window shape: the front corners of the floor and the tops of the
    // back wall's ends, so the TV on the left and the tub on the right always show.
    auto& framing = map.addComponent<OverviewFraming>();
    framing.keepInView = {
        {-kHalfWidth - 0.25f, 0, kFrontZ - 0.1f},           {kHalfWidth + 0.25f, 0, kFrontZ - 0.1f},
        {-kHalfWidth - 0.25f, kWallHeight, kBackZ + 0.2f},  {kHalfWidth + 0.25f, kWallHeight, kBackZ + 0.2f},
        {-kHalfWidth - 0.25f, kWallHeight, kFrontZ + 0.4f}, {kHalfWidth + 0.25f, kWallHeight, kFrontZ + 0.4f}};

    // The fixed view on the selected dog: it flies from the map camera's pose to the dog's
    // viewpoint and back.
    Object& fixed = staging::camera(world, "PlayerStaticCamera",
                                    {.position = mapAt,
                                     .lookAt = mapLooksAt,
                                     .fieldOfView = 46,
                                     .nearClip = 0.3f,
                                     .farClip = 60,
                                     .main = false})
                        .object();
    fixed.addComponent<PLayerStaticCamera>()._camera = &fixed;
    fixed.setActive(false);

    Object& wash = staging::camera(world, "WashRoomCamera",
                                   {.position = {kHalfWidth - 3.1f, 2.0f, 0.1f},
                                    .lookAt = Vec3{kHalfWidth - 0.6f, 0.45f, 0.35f},
                                    .fieldOfView = 50,
                                    .nearClip = 0.3f,
                                    .farClip = 60,
                                    .main = false})
                       .object();
    wash.setActive(false);

    steeringCamera.setActive(false);

    // One viewpoint in front of each kennel, looking at its dog.
    Object& views = world.createObject("CameraViewPoints");
    Object& overview = world.createObject("MapViewPoint", &views);
    overview.transform().setPosition(map.transform().position());
    overview.transform().setRotation(map.transform().rotation());
    // Made inactive and switched on once wired, so its creation sees the map camera.
    Object& managerObject = world.createObject("CameraManager");
    managerObject.setActive(false);
    auto& cameras = managerObject.addComponent<CameraManager>();
    for (int i = 0; i < kDogCount; ++i) {
        Object& view = world.createObject("ViewPoint" + std::to_string(i), &views);
        view.transform().localPosition = {kennelX(i) + 0.5f, 1.2f, kSlotZ - 1.9f};
        view.transform().lookAt({kennelX(i), 0.4f, kSlotZ});
        cameras._cameramoveposition.emplace_back(&view);
    }
    cameras._mapmovecamera = &map;
    cameras._playermovecamera = &steeringCamera;
    cameras._playerstaticcamera = &fixed;
    cameras._playewashroomcamera = &wash;
    managerObject.setActive(true);

    staging::sun(world, {.pitch = 55, .yaw = 8});
}

// The mode controller with its fade, the touch reader and the floor's tap marker.
void buildModesAndTouch(World& world, Object& floor) {
    Object& modes = world.createObject("GameIndoorControl");
    modes.addComponent<GameIndoorControl>()._select_clip = SynthBank::of(world).clip("bark");
    auto& fade = world.createObject("FadeIn").addComponent<FadeIn>();
    fade.BaseColor = palette::background;
    fade.FadeInTime = 0.6f;
    fade.Duration = 0.8f;
    world.createObject("GLIptController").addComponent<GLIptController>();

    auto& ground = floor.addComponent<PlaceTargetWithMouse>();
    ground.target = &world.createObject("FloorTarget");
    Object& arrow = billboardTemplate(world, "TargetArrow", "arrow_down", 0.4f, palette::gold);
    arrow.getComponent<eng::SpriteRenderer>()->pivot = {0.5f, 0}; // pointing down at the mark, above the floor
    ground._effect_arrow = &arrow;
}

} // namespace

void buildLivingRoomScene(World& world) {
    eng::NavSystem::of(world);
    Object& floor = buildShell(world);
    buildLivingArea(world);
    buildCareSpots(world);
    buildRoomGoods(world);
    Object& roomRewards = buildRoomPickups(world);
    buildAudioManager(world, {"music_house", "music_menu"});
    RoomCarePanels care;
    const DogsBuilt dogs = buildKennelsAndDogs(world, care);
    buildCameraAndLight(world, dogs.steeringCamera);
    buildRoomSky(world, {{.at = {-3.55f, 1.35f, kBackZ - 0.02f}, .size = {1.25f, 0.9f}},
                         {.at = {0.65f, 1.35f, kBackZ - 0.02f}, .size = {1.25f, 0.9f}},
                         {.at = {kBackDoorX, 0, kBackZ + 0.45f}, .size = {1.6f, 2.3f}, .backdrop = true}});
    buildTopBar(world);
    buildModesAndTouch(world, floor);
    attachRoomCare(world, care, buildIndoorPanels(world, dogs.rig.controlPad.get(), dogs.firstHead, &roomRewards));
    world.createObject("UIBackKey").addComponent<UIBackKey>();
}

} // namespace game
