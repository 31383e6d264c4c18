#include "game/scenes/LivingRoomScene.hpp"

#include <string>

#include "engine/core/World.hpp"
#include "engine/nav/NavAgent.hpp"
#include "engine/nav/NavSystem.hpp"
#include "engine/physics/CharacterController.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Light.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/ParticleEmitter.hpp"
#include "engine/ui/UiCanvas.hpp"
#include "engine/ui/UiControlPad.hpp"
#include "game/care/DirtyManager.hpp"
#include "game/content/DogModel.hpp"
#include "game/content/HouseModels.hpp"
#include "game/content/Style.hpp"
#include "game/dog/PLayerHouseGround.hpp"
#include "game/dog/PLayerIndoorAI.hpp"
#include "game/dog/PLayerMove.hpp"
#include "game/dog/PLayerStaticCamera.hpp"
#include "game/dog/PlayerAniController.hpp"
#include "game/dog/PlayerIndoorManager.hpp"
#include "game/dog/PlayerInfo.hpp"
#include "game/frame/PooledEffect.hpp"
#include "game/frame/ThirdPersonCameraRig.hpp"
#include "game/scenes/TopBar.hpp"

namespace game {

namespace {

using eng::Color;
using eng::Object;
using eng::Vec2;
using eng::Vec3;
using eng::World;

// The room: x from -6 to 6 (left to right as the overview camera sees it), z from the open
// front to the back wall, where the kennels stand.
constexpr float kHalfWidth = 6.0f;
constexpr float kFrontZ = -2.8f;
constexpr float kBackZ = 4.5f;
constexpr float kDepth = kBackZ - kFrontZ;
constexpr float kMidZ = (kBackZ + kFrontZ) * 0.5f;
constexpr float kWallHeight = 2.6f;
constexpr float kWallOffset = 0.1f;  // half the wall's thickness
constexpr int kDogCount = 8;
constexpr float kKennelPitch = 1.05f;
constexpr float kFirstKennelX = -5.15f;
constexpr float kKennelZ = 4.02f;
constexpr float kSlotZ = 3.0f;
constexpr float kSlotYaw = 90.0f;  // dogs stand side-on to the camera, as the roster turns them
constexpr float kBackDoorX = 4.6f;
constexpr float kStoreDoorZ = 2.45f;
constexpr float kDoorWidth = 1.1f;
constexpr float kDoorHeight = 2.05f;
const Vec3 kKennelSize{0.95f, 1.0f, 0.9f};
constexpr int kControlPadSortOrder = 5;
constexpr float kControlPadSize = 210;
constexpr float kControlPadMargin = 36;

// What the dog shop charges for each dog; "DogA" is given on the first run.
constexpr int kDogPrices[kDogCount] = {100, 200, 300, 400, 500, 600, 800, 1000};
constexpr Color kRoofColors[kDogCount] = {Color::rgb(0xE4622F), Color::rgb(0x2A9D8F), Color::rgb(0xF6B93B), Color::rgb(0x4A90C8),
                                          Color::rgb(0xF0525A), Color::rgb(0x4E9A3E), Color::rgb(0x9B6FD1), Color::rgb(0x8A5A3C)};
constexpr Color kKennelWalls = Color::rgb(0xFCEFD9);

std::string dogName(int i) { return std::string("Dog") + static_cast<char>('A' + i); }
float kennelX(int i) { return kFirstKennelX + kKennelPitch * static_cast<float>(i); }

Object& piece(World& world, const std::string& name, HouseModels::MeshPtr mesh, Vec3 position, float yaw = 0,
              Object* parent = nullptr) {
    Object& o = world.createObject(name, parent);
    o.transform().localPosition = position;
    o.transform().setLocalEulerAngles({0, yaw, 0});
    o.addComponent<eng::MeshRenderer>(std::move(mesh));
    return o;
}

// A solid box the steered dog bumps into.
eng::BoxCollider& solid(Object& o, Vec3 size, Vec3 center) {
    auto& box = o.addComponent<eng::BoxCollider>();
    box.size = size;
    box.center = center;
    return box;
}

// Furniture: the dogs' paths go round it and the steered dog bumps into it.
void blocks(Object& o, Vec3 size) {
    auto& obstacle = o.addComponent<eng::NavObstacle>();
    obstacle.size = size;
    obstacle.center = {0, size.y * 0.5f, 0};
    solid(o, size, obstacle.center);
}

void buildShell(World& world) {
    Object& floor = piece(world, "Floor", HouseModels::WoodFloor({2 * kHalfWidth, kDepth}), {0, 0, kMidZ});
    floor.setLayer("Floor");
    auto& walkable = floor.addComponent<eng::NavSurface>();
    walkable.size = {2 * kHalfWidth, 0.2f, kDepth};
    walkable.center = {0, -0.1f, 0};
    solid(floor, walkable.size, walkable.center);

    // The walls stop the steered dog, doorways included: they open onto painted backdrops.
    const float wallLength = 2 * kHalfWidth + 2 * 2 * kWallOffset;
    Object& back = piece(world, "WallBack", HouseModels::WallWithDoorway(wallLength, kWallHeight, kBackDoorX, kDoorWidth, kDoorHeight),
                         {0, 0, kBackZ + kWallOffset});
    solid(back, {wallLength, kWallHeight, 2 * kWallOffset}, {0, kWallHeight * 0.5f, 0});
    // Side walls turned to face the room; the left one's +X runs towards the back.
    const float sideLength = kDepth + 2 * kWallOffset;
    Object& left = piece(world, "WallLeft",
                         HouseModels::WallWithDoorway(sideLength, kWallHeight, kStoreDoorZ - kMidZ, kDoorWidth, kDoorHeight),
                         {-kHalfWidth - kWallOffset, 0, kMidZ}, -90);
    Object& right = piece(world, "WallRight", HouseModels::Wall(sideLength, kWallHeight), {kHalfWidth + kWallOffset, 0, kMidZ}, 90);
    for (Object* wall : {&left, &right}) solid(*wall, {sideLength, kWallHeight, 2 * kWallOffset}, {0, kWallHeight * 0.5f, 0});
    // The open front has an invisible edge, so the steered dog cannot walk off the floor.
    Object& edge = world.createObject("FrontEdge");
    edge.transform().localPosition = {0, 0, kFrontZ - kWallOffset};
    edge.setLayer(eng::Layers::kIgnoreRaycast);
    solid(edge, {wallLength, 1.0f, 2 * kWallOffset}, {0, 0.5f, 0});

    // The two doorways: the garden through the back, the shop street through the left.
    Object& backDoor = world.createObject("DoorTalk");
    backDoor.transform().localPosition = {kBackDoorX, 0, kBackZ - 0.15f};
    backDoor.setLayer("SceneObj");
    piece(world, "Garden", HouseModels::Outdoors({1.6f, 2.3f}, Color::rgb(0x8FD16E), Color::rgb(0x9FD8F5)), {kBackDoorX, 0, kBackZ + 0.45f});
    piece(world, "DoorLeaf", HouseModels::DoorLeaf(kDoorWidth - 0.06f, kDoorHeight - 0.04f, Color::rgb(0x2A9D8F)),
          {kBackDoorX - kDoorWidth * 0.5f + 0.03f, 0, kBackZ + 0.2f}, -70);
    Object& storeDoor = world.createObject("DoorStore");
    storeDoor.transform().localPosition = {-kHalfWidth + 0.15f, 0, kStoreDoorZ};
    storeDoor.setLayer("SceneObj");
    piece(world, "Street", HouseModels::Outdoors({1.6f, 2.3f}, Color::rgb(0xD9C7A6), Color::rgb(0xFFD9A0)),
          {-kHalfWidth - 0.45f, 0, kStoreDoorZ}, -90);
    piece(world, "StoreSign", HouseModels::PictureFrame({0.9f, 0.34f}, Color::rgb(0xE4622F), Color::rgb(0xF6B93B)),
          {-kHalfWidth + 0.03f, kDoorHeight + 0.32f, kStoreDoorZ}, -90);

    piece(world, "WindowA", HouseModels::Window(1.25f, 0.9f, Color::rgb(0xF0525A)), {-3.55f, 1.35f, kBackZ - 0.02f});
    piece(world, "WindowB", HouseModels::Window(1.25f, 0.9f, Color::rgb(0xF0525A)), {0.65f, 1.35f, kBackZ - 0.02f});
    piece(world, "Picture", HouseModels::PictureFrame({0.7f, 0.55f}, Color::rgb(0x8A5A3C), Color::rgb(0x2A9D8F)),
          {-1.45f, 1.85f, kBackZ - 0.03f});
}

void buildLivingArea(World& world) {
    piece(world, "Rug", HouseModels::Rug({2.9f, 2.2f}, Color::rgb(0x2A9D8F), Color::rgb(0xFFF4E0)), {-3.9f, 0, 0.3f}, 90);
    Object& tv = piece(world, "TV", HouseModels::TvStand(), {-kHalfWidth + 0.3f, 0, 0.3f}, -90);
    tv.setLayer("SceneObj");
    blocks(tv, {1.7f, 1.5f, 0.5f});
    Object& screen = piece(world, "Screen", HouseModels::TvScreen(), {0, 1.1f, -0.02f}, 0, &tv);
    screen.getComponent<eng::MeshRenderer>()->material.unlit = true;
    screen.getComponent<eng::MeshRenderer>()->castShadows = false;
    blocks(piece(world, "Sofa", HouseModels::Sofa(Color::rgb(0xE4622F)), {-2.2f, 0, 0.3f}, 90), {2.0f, 0.9f, 0.9f});
    blocks(piece(world, "CoffeeTable", HouseModels::CoffeeTable(), {-3.95f, 0, 0.3f}, 90), {1.1f, 0.5f, 0.6f});
    blocks(piece(world, "Lamp", HouseModels::FloorLamp(), {-kHalfWidth + 0.4f, 0, 1.45f}), {0.4f, 1.7f, 0.4f});
    blocks(piece(world, "Bookshelf", HouseModels::Bookshelf(), {-kHalfWidth + 0.17f, 0, -1.15f}, -90), {0.9f, 1.5f, 0.34f});
    blocks(piece(world, "PlantFront", HouseModels::Plant(), {-kHalfWidth + 0.45f, 0, kFrontZ + 0.8f}), {0.5f, 1.0f, 0.5f});
    blocks(piece(world, "PlantBack", HouseModels::Plant(), {3.3f, 0, kBackZ - 0.45f}), {0.5f, 1.0f, 0.5f});
    blocks(piece(world, "PlantCorner", HouseModels::Plant(), {kHalfWidth - 0.45f, 0, kBackZ - 0.45f}), {0.5f, 1.0f, 0.5f});
}

void buildCareSpots(World& world) {
    piece(world, "BowlMat", HouseModels::Rug({1.3f, 0.6f}, Color::rgb(0xF6B93B), Color::rgb(0xE4622F)), {0.55f, 0, -1.3f});
    Object& food = piece(world, "PotsFood", HouseModels::Bowl(Color::rgb(0xE4622F), Color::rgb(0x9C5B34), true), {0.25f, 0.02f, -1.3f});
    Object& water = piece(world, "PotsWater", HouseModels::Bowl(Color::rgb(0x4A90C8), Color::rgb(0x7CC8EE), false), {0.85f, 0.02f, -1.3f});
    for (Object* bowl : {&food, &water}) {
        bowl->setLayer("Floor");
        blocks(*bowl, {0.4f, 0.15f, 0.4f});
    }
    blocks(piece(world, "FoodSack", HouseModels::FoodSack(), {-0.35f, 0, -1.15f}, 15), {0.42f, 0.6f, 0.3f});

    Object& treadmill = piece(world, "Treadmill", HouseModels::Treadmill(), {3.1f, 0, -1.55f});
    treadmill.setLayer("SceneObj");
    blocks(treadmill, {1.6f, 0.4f, 0.72f});

    // The washroom corner: tiles, the tub along the right wall, a low half-wall at its back.
    piece(world, "WashRoomTiles", HouseModels::TileFloor({2.4f, 3.3f}), {kHalfWidth - 1.2f, 0, 0.3f});
    blocks(piece(world, "Bathtub", HouseModels::Bathtub(), {kHalfWidth - 0.55f, 0, 0.35f}, 90), {1.56f, 0.75f, 0.86f});
    piece(world, "BathMat", HouseModels::BathMat(), {kHalfWidth - 1.45f, 0, 0.35f}, 90);
    blocks(piece(world, "TowelRack", HouseModels::TowelRack(), {kHalfWidth - 0.3f, 0, -1.05f}, 90), {0.2f, 1.0f, 0.7f});
    Object& halfWall = piece(world, "WashRoomWall", HouseModels::Wall(2.4f, 1.1f), {kHalfWidth - 1.2f, 0, 1.95f});
    blocks(halfWall, {2.4f, 1.1f, 0.2f});
}

Object& buildRewardEffect(World& world) {
    Object& effect = world.createTemplate("RewardEffect");
    auto& sparkles = effect.addComponent<eng::ParticleEmitter>();
    sparkles.playOnStart = false;
    sparkles.looping = false;
    sparkles.rate = 0;
    sparkles.burst = 28;
    sparkles.lifetimeMin = 0.7f;
    sparkles.lifetimeMax = 1.2f;
    sparkles.speedMin = 1.2f;
    sparkles.speedMax = 2.4f;
    sparkles.spread = 45;
    sparkles.gravity = {0, -3.5f, 0};
    sparkles.startSize = 0.14f;
    sparkles.endSize = 0.03f;
    sparkles.startColor = Color::rgb(0xFFD45C);
    sparkles.endColor = Color::rgb(0xF6B93B, 0.0f);
    sparkles.shape = eng::ParticleEmitter::Shape::Square;
    effect.addComponent<PooledEffect>().lifetime = 1.5f;
    return effect;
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
    Object& cameraObject = world.createObject("PlayerMoveCamera", &motor);
    auto& camera = cameraObject.addComponent<eng::Camera>();
    camera.fieldOfView = 55;
    camera.nearClip = 0.1f;
    camera.farClip = 40;
    camera.depth = 1;  // over the overview camera while it shows
    camera.clear = eng::Camera::Clear::SolidColor;
    camera.backgroundColor = Color::rgb(0xF3D9B8);
    auto& rig = rigObject.addComponent<ThirdPersonCameraRig>();
    rig.camera = &camera;
    rig.onlyWhileSteering = true;
    rig.controlPad = &buildControlPad(world);
    rig.blockingLayers = ~world.layers().mask({"Player", "Toy"});
    return rig;
}

PLayerBase& buildDog(World& world, int i, const eng::Vec3& at) {
    Object& dog = world.createObject(dogName(i));
    dog.transform().localPosition = at;
    dog.transform().setLocalEulerAngles({0, kSlotYaw, 0});
    auto& info = dog.addComponent<PlayerInfo>();
    info.PlayerName = dogName(i);
    info.PlayerPrice = kDogPrices[i];
    dog.addComponent<PlayerAniController>();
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
    dog.setLayerRecursively(world.layers().index("Player"));
    return ai;
}

void buildKennelsAndDogs(World& world) {
    auto& roster = world.createObject("PlayerIndoorManager").addComponent<PlayerIndoorManager>();
    Object& slots = world.createObject("PlayerPositions");
    Object& reactions = world.createObject("PlayerReactions");
    Object& dirt = world.createObject("DirtyManagers");
    for (int i = 0; i < kDogCount; ++i) {
        const float x = kennelX(i);
        Object& kennel =
            piece(world, "Kennel" + std::to_string(i), HouseModels::Kennel(kKennelWalls, kRoofColors[i], kRoofColors[i]), {x, 0, kKennelZ});
        blocks(kennel, kKennelSize);
        // Tapping the kennel selects the dog living in it.
        Object& kennelFloor = world.createObject("KennelFloor" + std::to_string(i), &kennel);
        kennelFloor.setLayer("SceneObj");
        solid(kennelFloor, kKennelSize, {0, kKennelSize.y * 0.5f, 0}).isTrigger = true;
        kennelFloor.addComponent<PLayerHouseGround>().player_tag = i;
        Object& slot = world.createObject("PlayerPosition" + std::to_string(i), &slots);
        slot.transform().localPosition = {x, 0, kSlotZ};
        slot.transform().setLocalEulerAngles({0, kSlotYaw, 0});
        roster._playerposition.emplace_back(&slot);
        // The room spots each dog walks to by itself are added to its group with the care spots.
        roster._player_reaction.emplace_back(&world.createObject("PlayerReaction" + std::to_string(i), &reactions));
        Object& keeper = world.createObject("DirtyManager" + std::to_string(i), &dirt);
        keeper.transform().localPosition = {x, 0, kSlotZ - 0.8f};
        auto& dirty = keeper.addComponent<DirtyManager>();
        dirty.Current_Tag = i + 1;
        roster._all_dirtymanager.emplace_back(&dirty);
    }
    // Every dog the game knows, in the fixed order; the roster shows the owned ones.
    for (int i = 0; i < kDogCount; ++i) roster._player_move.emplace_back(&buildDog(world, i, {kennelX(i), 0, kSlotZ}));

    // The washroom's dogs stand in the tub, one per dog, shown only for the current dog's wash.
    Object& washDogs = world.createObject("WashRoomPlayers");
    washDogs.transform().localPosition = {kHalfWidth - 0.55f, 0.42f, 0.35f};
    washDogs.transform().setLocalEulerAngles({0, -90, 0});
    for (int i = 0; i < kDogCount; ++i) {
        Object& model = world.createObject("Wash" + dogName(i), &washDogs);
        DogModel::Build(world, model, i);
        model.setActive(false);
        roster._player_wash.emplace_back(&model);
    }

    auto& rig = buildCameraRig(world);
    roster._camera = rig;
    for (const auto& dog : roster._player_move) dog->getComponent<PLayerMove>()->_camera = rig;
    roster.rewardeffect = &buildRewardEffect(world);
}

void buildCameraAndLight(World& world) {
    Object& cameraObject = world.createObject("MapCamera");
    cameraObject.setTag("MainCamera");
    cameraObject.transform().localPosition = {0.0f, 7.3f, -6.0f};
    cameraObject.transform().lookAt({0.0f, 0.2f, 1.75f});
    auto& camera = cameraObject.addComponent<eng::Camera>();
    camera.fieldOfView = 46;
    camera.nearClip = 0.5f;
    camera.farClip = 60;
    camera.clear = eng::Camera::Clear::SolidColor;
    camera.backgroundColor = Color::rgb(0xF3D9B8);

    // The fixed views: the overview itself and one in front of each kennel, looking at its dog.
    auto& glide = cameraObject.addComponent<PLayerStaticCamera>();
    glide._camera = &cameraObject;
    Object& views = world.createObject("CameraViewPoints");
    Object& overview = world.createObject("MapViewPoint", &views);
    overview.transform().setPosition(cameraObject.transform().position());
    overview.transform().setRotation(cameraObject.transform().rotation());
    for (int i = 0; i < kDogCount; ++i) {
        Object& view = world.createObject("ViewPoint" + std::to_string(i), &views);
        view.transform().localPosition = {kennelX(i) + 0.5f, 1.2f, kSlotZ - 1.9f};
        view.transform().lookAt({kennelX(i), 0.4f, kSlotZ});
    }

    Object& sun = world.createObject("Sun");
    sun.transform().setLocalEulerAngles({55, 8, 0});
    auto& light = sun.addComponent<eng::Light>();
    light.color = Color::rgb(0xFFF1DC);
    light.intensity = 0.85f;
    light.ambientColor = Color::rgb(0xFFE6CC);
    light.ambientIntensity = 0.8f;
    light.shadowStrength = 0.45f;
}

} // namespace

void buildLivingRoomScene(World& world) {
    eng::NavSystem::of(world);
    buildShell(world);
    buildLivingArea(world);
    buildCareSpots(world);
    buildKennelsAndDogs(world);
    buildCameraAndLight(world);
    buildTopBar(world);
}

} // namespace game
