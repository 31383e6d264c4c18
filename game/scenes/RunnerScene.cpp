/*
 * Puts together the endless-run scene: sound, camera and light, the course, the dogs, the HUD and
 * the menus. The shared templates are fetched before the course, because buildCourse hands their
 * pieces to the GameController and to the object and animal containers. Each dog from buildDog is
 * then entered both in ShowCurrentPlayer's list and in the GameController's. The HUD has to exist
 * before the menus, which take it as an argument and are then pointed at its tutorial object.
 */
#include "game/scenes/RunnerScene.hpp"

#include <string>

#include "engine/audio/AudioSource.hpp"
#include "engine/core/World.hpp"
#include "engine/physics/CharacterController.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Light.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/ui/UiCanvas.hpp"
#include "game/content/DogModel.hpp"
#include "game/content/DogPose.hpp"
#include "game/content/RunnerDogAnimation.hpp"
#include "game/content/RunnerDogPose.hpp"
#include "game/content/RunnerModels.hpp"
#include "game/content/Style.hpp"
#include "game/dog/PlayerInfo.hpp"
#include "game/frame/ObjectPoolManager.hpp"
#include "game/frame/cullFixer.hpp"
#include "game/runner/Ace_IngameUiControl.hpp"
#include "game/runner/AnimalContainer.hpp"
#include "game/runner/CurveController.hpp"
#include "game/runner/GameController.hpp"
#include "game/runner/InputController.hpp"
#include "game/runner/MainMenuScreens.hpp"
#include "game/runner/ObjectContainer.hpp"
#include "game/runner/ObstacleGenerator.hpp"
#include "game/runner/PlayerCamera.hpp"
#include "game/runner/PlayerController.hpp"
#include "game/runner/PlayerObstacleCheck.hpp"
#include "game/runner/RunnerSoundController.hpp"
#include "game/runner/RunnerTemplates.hpp"
#include "game/runner/ShowCurrentPlayer.hpp"
#include "game/scenes/LoadingPanel.hpp"
#include "game/scenes/RunnerHud.hpp"
#include "game/scenes/RunnerMenus.hpp"
#include "game/scenes/SceneAudio.hpp"

namespace game {

namespace {

using eng::Color;
using eng::Object;
using eng::Vec3;
using eng::World;
using namespace style;

// Dogs are lettered from 'A' by index, so 6 gives DogA to DogF.
constexpr int kRunnerDogs = 6;
constexpr float kModelScale = 2.1f;
// The dog's root floats at this height and the model is lowered by the same amount, which brings
// the model's origin back to road level. The collider offsets in buildDog are measured from the
// root, so they have to change along with it.
constexpr float kDogHeight = 0.99f; // the dog's middle over the road; its feet touch the road

PlayerController& buildDog(World& world, Object& parent, int i) {
    const std::string name = std::string("Dog") + static_cast<char>('A' + i);
    Object& dog = world.createObject("Runner" + name, &parent);
    dog.setTag("Player");
    dog.transform().localPosition = {0, kDogHeight, 0};
    dog.addComponent<PlayerInfo>().PlayerName = name;
    auto& body = dog.addComponent<eng::CharacterController>();
    body.radius = 0.4f;
    body.height = 1.4f;
    // Half the 1.4 height below a centre at -0.29 ends at -0.99, which is exactly the road when
    // the root is at 0.99.
    body.center = {0, -0.29f, 0};
    // The dog's own pickup box, which also takes the taps on the idle dog.
    auto& reach = dog.addComponent<eng::BoxCollider>();
    reach.isTrigger = true;
    // The lower face is at -0.3 - 0.65 = -0.95, so the box stops 0.04 above the road.
    reach.size = {0.9f, 1.3f, 1.6f};
    reach.center = {0, -0.3f, 0};
    Object& model = DogModel::Build(world, dog, i);
    // Multiplies instead of assigning, so a scale already set by DogModel::Build is kept.
    model.transform().localScale *= kModelScale;
    model.transform().localPosition = {0, -kDogHeight, 0};
    // The DogPose and Animator are fetched from the dog without a null check, so this has to stay
    // after DogModel::Build. The general pose is turned off because RunnerDogPose takes its place
    // here.
    dog.getComponent<DogPose>()->setEnabled(false);
    dog.getComponent<eng::Animator>()->setController(RunnerDogAnimation::Controller());
    dog.addComponent<RunnerDogPose>();
    dog.addComponent<PlayerObstacleCheck>();
    // The dog waits at the start line until the run begins.
    auto& pc = dog.addComponent<PlayerController>();
    pc.setEnabled(false);
    pc.Coin = 1; // the HUD shows the count before each pickup raises it

    Object& target = world.createObject("CameraTarget", &dog);
    // The same 6.5 behind the dog as the camera rig's starting place in buildCameraAndLight.
    target.transform().localPosition = {0, 0, -6.5f};
    Object& jetpack = world.createObject("JetPack", &model);
    jetpack.transform().localPosition = {0, 0.52f, -0.1f};
    // Cancels the kModelScale factor inherited from the model, since 2.1 * (1 / 2.1) = 1. The
    // offset above is still enlarged by that factor: 0.52 becomes about 1.09.
    jetpack.transform().localScale = Vec3(1 / kModelScale);
    jetpack.addComponent<eng::MeshRenderer>(RunnerModels::JetpackProp());
    Object& magnet = world.createObject("Magnet", &model);
    magnet.transform().localPosition = {0, 0.78f, 0.3f};
    magnet.transform().localScale = Vec3(1 / kModelScale);
    magnet.addComponent<eng::MeshRenderer>(RunnerModels::MagnetProp());
    pc.powerObj_JetPack = &jetpack;
    pc.powerObj_Magnet = &magnet;
    // Worn only while the power-up runs; the dog waits in the menu without them.
    jetpack.setActive(false);
    magnet.setActive(false);
    // Done last so that it reaches the model, the camera target and both props, which are all
    // children by now.
    dog.setLayerRecursively(world.layers().index("Player"));
    return pc;
}

GameController& buildCourse(World& world, RunnerTemplates& t) {
    Object& run = world.createObject("GameController");
    run.setTag("GameController");
    auto& game = run.addComponent<GameController>();
    game.World1 = t.townPieces;
    game.World2 = t.farmPieces;
    game.powerUps = t.powerUps;
    game.coins_FlyMode = t.flyCoinRows;
    game.brokenBarrel = t.brokenBarrel;
    game.brokenPot = t.brokenPot;
    game.FixedCourse = t.narrowPieces;

    world.createObject("ObstacleGenerator").addComponent<ObstacleGenerator>();
    auto& container = world.createObject("ObjectContainer").addComponent<ObjectContainer>();
    container.AllObjects = t.laneObjects;
    auto& animals = world.createObject("AnimalContainer").addComponent<AnimalContainer>();
    animals.NongchangObs = t.farmAnimals;
    // Both lists get the same farm animals; the street traffic has its own.
    animals.AnimalsObj = t.farmAnimals;
    animals.JiequObj = t.streetTraffic;
    world.createObject("CurvedController").addComponent<CurveController>();

    Object& sound = world.createObject("RunnerSound");
    auto& table = sound.addComponent<RunnerSoundController>();
    // Has to come before the jet source is set up, which takes its sound from Clips.
    table.useSynthClips();
    auto& jet = world.createObject("JetPackSound", &sound).addComponent<eng::AudioSource>();
    jet.loop = true;
    // The loop starts with the scene but is silent; raising the volume through jetPackSound makes
    // it heard, with no need to start the source.
    jet.volume = 0;
    // An empty table leaves the source without a clip instead of reading past the end.
    jet.clip = table.Clips.empty() ? nullptr : table.Clips[0];
    jet.playOnAwake = true;
    table.jetPackSound = &jet;
    return game;
}

void buildCameraAndLight(World& world) {
    Object& rig = world.createObject("CameraRig");
    // 0.99 + 3.0 puts the rig 3.99 above the road. The downward tilt is set on the child camera,
    // so the rig itself starts unrotated.
    rig.transform().localPosition = {0, kDogHeight + 3.0f, -6.5f};
    rig.addComponent<PlayerCamera>();
    Object& cam = world.createObject("Main Camera", &rig);
    cam.setTag("MainCamera");
    cam.transform().setLocalEulerAngles({14, 0, 0});
    auto& camera = cam.addComponent<eng::Camera>();
    camera.fieldOfView = 58;
    camera.nearClip = 0.5f;
    camera.farClip = 260;
    camera.clear = eng::Camera::Clear::Sky;
    camera.sky.top = Color::rgb(0x6FB7EC);
    camera.sky.bottom = Color::rgb(0xFFF1DC);
    // Culls with a wide view, so what is about to come in at the screen's edges as the course
    // bends is drawn already.
    cam.addComponent<cullFixer>();

    Object& sun = world.createObject("Sun");
    sun.transform().setLocalEulerAngles({50, -30, 0});
    auto& light = sun.addComponent<eng::Light>();
    light.color = Color::rgb(0xFFF1DC);
    light.intensity = 0.8f;
    light.ambientColor = Color::rgb(0xDCE9F5);
    light.ambientIntensity = 0.75f;
    light.shadowStrength = 0.4f;
}

} // namespace

void buildRunnerScene(World& world) {
    buildSceneFlow(world, "Scene_LivingRoom");
    // The brisker of the two tunes, for running; the run's end pauses it, the continue resumes it.
    buildAudioManager(world, {"music_menu"});
    ObjectPoolManager::Init();
    RunnerTemplates& templates = RunnerTemplates::of(world);
    buildCameraAndLight(world);
    GameController& game = buildCourse(world, templates);

    Object& players = world.createObject("Players");
    auto& current = players.addComponent<ShowCurrentPlayer>();
    world.createObject("InputController").addComponent<InputController>();
    for (int i = 0; i < kRunnerDogs; ++i) {
        PlayerController& pc = buildDog(world, players, i);
        // Both lists are filled in the same pass, so index i means the same dog in each.
        current.Players.emplace_back(&pc.object());
        game.AllPlayers.emplace_back(&pc.object());
    }

    eng::UiCanvas& canvas = style::canvas(world, "RunnerCanvas", 10);
    Ace_IngameUiControl& hud = buildRunnerHud(world, canvas.object());
    MainMenuScreens& menus = buildRunnerMenus(world, canvas.object(), hud, current.Players);
    // Found by its path under the canvas, so it depends on the names buildRunnerHud gives and has
    // to follow that call.
    menus.TutorialsParent = canvas.object().findChild("IngameUi/Tutorial");
    // Looked up by the name buildCourse gave the object; the two strings have to stay the same.
    menus.CurvedController = world.find("CurvedController");
}

} // namespace game
