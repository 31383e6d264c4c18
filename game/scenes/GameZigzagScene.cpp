/*
 * Builds the zigzag driving game: templates for the road, pickups and scenery, a car, a camera
 * rig, the ground and the screens, handed to one controller through its fields. Contacts work
 * through triggers: road edges and pickups carry a ZIRBlock that names a function, the tag of the
 * object to call it on and a value, so the tags given here are part of the wiring. Buttons and the
 * frame's callbacks lead to the controller's methods. The templates have to exist before the
 * starting road is laid, and the controller before the screens are built.
 */
#include "game/scenes/GameZigzagScene.hpp"

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.hpp"
#include "engine/core/World.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Light.hpp"
#include "engine/render/MeshBuilder.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/ParticleEmitter.hpp"
#include "engine/render/TextRenderer.hpp"
#include "engine/render/Texture.hpp"
#include "engine/ui/UiButton.hpp"
#include "engine/ui/UiCanvas.hpp"
#include "engine/ui/UiImage.hpp"
#include "engine/ui/UiLabel.hpp"
#include "engine/ui/UiPanel.hpp"
#include "game/ads/MobileAdsManager.hpp"
#include "game/content/Style.hpp"
#include "game/content/SynthBank.hpp"
#include "game/minigames/MiniGameFrame.hpp"
#include "game/minigames/zigzag/ZIRBlock.hpp"
#include "game/minigames/zigzag/ZIRGameController.hpp"
#include "game/minigames/zigzag/ZIRPlayer.hpp"
#include "game/minigames/zigzag/ZIRRemoveAfterTime.hpp"
#include "game/minigames/zigzag/ZIRTextByPlatform.hpp"
#include "game/scenes/LoadingPanel.hpp"
#include "game/scenes/Staging.hpp"

namespace game {

namespace {
using namespace style;

constexpr float kRoad = 2;            // a road piece is a 2 x 2 tile
constexpr float kDrivingSpeed = 3.2f; // units a second at time scale 1
constexpr float kPickupScore = 10;

// Without a parent it makes a template for later copying; with one it makes a live child object.
// The callers here pass null, and they put their colours into the mesh while the material stays
// white.
eng::Object& meshObject(eng::World& world, const std::string& name, eng::Object* parent, const eng::MeshBuilder& mesh,
                        eng::Color color = {1, 1, 1, 1}) {
    eng::Object& o = parent ? world.createObject(name, parent) : world.createTemplate(name);
    o.addComponent<eng::MeshRenderer>(mesh.buildShared(), staging::lit(color));
    return o;
}

// An edge has no mesh, only a trigger, so it is felt and not seen. Its entry asks for Die on the
// object tagged Player, the tag buildCar sets; rename one without the other and leaving the road
// would no longer end the drive.
void addEdge(eng::World& world, eng::Object& piece, eng::Vec3 at, eng::Vec3 size) {
    eng::Object& edge = world.createObject("Edge", &piece);
    edge.transform().localPosition = at;
    auto& box = edge.addComponent<eng::BoxCollider>();
    box.isTrigger = true;
    box.size = size;
    auto& block = edge.addComponent<ZIRBlock>();
    block.touchFunctions = {{"Die", "Player", 0}};
}

// A straight piece runs along its own z; its edges are its two sides.
eng::Object& straightTemplate(eng::World& world) {
    // The tile is 0.4 high around y 0, so its top is at 0.2. The white dash is centred at 0.21 and
    // 0.02 thick, so it lies from 0.20 to 0.22, just above the road.
    eng::Object& piece = meshObject(world, "RoadStraight", nullptr,
                                    eng::MeshBuilder()
                                        .box({kRoad, 0.4f, kRoad}, eng::Color::rgb(0xF2E3C6))
                                        .box({0.08f, 0.02f, 0.8f}, eng::Color::rgb(0xFFFFFF), {{0, 0.21f, 0}}));
    // The road ends 1 from its middle. The edge sits at 1.35 and is 0.5 wide, so it starts at
    // 1.10. The car's box reaches 0.2 to each side, so a car driving along the piece touches the
    // edge when its centre is 0.9 off the middle, just before that centre would leave the tile.
    const float side = kRoad / 2 + 0.35f;
    addEdge(world, piece, {side, 0.3f, 0}, {0.5f, 1, kRoad});
    addEdge(world, piece, {-side, 0.3f, 0}, {0.5f, 1, kRoad});
    return piece;
}

// A turn is entered from -z and left through +x; its closed sides are +z and -x.
eng::Object& turnTemplate(eng::World& world) {
    eng::Object& piece =
        meshObject(world, "RoadTurn", nullptr, eng::MeshBuilder().box({kRoad, 0.4f, kRoad}, eng::Color::rgb(0xE9D3B4)));
    const float side = kRoad / 2 + 0.35f;
    // Both edges are 1 longer than the tile and run from -1.5 to 1.5, so they overlap in the outer
    // corner and leave no gap to slip through.
    addEdge(world, piece, {0, 0.3f, side}, {kRoad + 1, 1, 0.5f});
    addEdge(world, piece, {-side, 0.3f, 0}, {0.5f, 1, kRoad + 1});
    return piece;
}

// Makes a template for a single burst thrown out in all directions, fading to the same colour at
// zero alpha. The last particle is gone after about 0.1 + 0.6 = 0.7 seconds, so the removal time
// of 1.2 does not cut it off. A caller with other needs can overwrite removeAfter, as the crash
// effect does.
eng::Object& sparkleTemplate(eng::World& world, const std::string& name, eng::Color color, int count) {
    eng::Object& fx = world.createTemplate(name);
    auto& e = fx.addComponent<eng::ParticleEmitter>();
    e.looping = false;
    e.duration = 0.1f;
    e.rate = 0;
    e.burst = count;
    e.spread = 180;
    e.speedMin = 1;
    e.speedMax = 3;
    e.lifetimeMin = 0.3f;
    e.lifetimeMax = 0.6f;
    e.startColor = color;
    e.endColor = color.withAlpha(0);
    e.startSize = 0.2f;
    fx.addComponent<ZIRRemoveAfterTime>().removeAfter = 1.2f;
    return fx;
}

eng::Object& pickupTemplate(eng::World& world, SynthBank& sounds) {
    // The coin is turned 90 degrees about x, so it stands on edge instead of lying flat, and
    // raised by 0.6; the trigger's centre is raised by the same amount to stay on it.
    eng::Object& gem = meshObject(world, "Pickup", nullptr,
                                  eng::MeshBuilder().cylinder(0.28f, 0.08f, palette::gold, {{0, 0.6f, 0}, {90, 0, 0}}));
    auto& box = gem.addComponent<eng::BoxCollider>();
    box.isTrigger = true;
    box.size = {0.6f, 1, 0.6f};
    box.center = {0, 0.6f, 0};
    auto& block = gem.addComponent<ZIRBlock>();
    // Asks for ChangeScore with 10 on the object tagged GameController. The limit of one touch
    // below keeps the same coin from paying twice.
    block.touchFunctions = {{"ChangeScore", "GameController", kPickupScore}};
    block.removeAfterTouches = 1;
    block.soundHit = sounds.clip("coin");
    block.deathEffect = &sparkleTemplate(world, "PickupSparkle", palette::gold, 14);
    return gem;
}

std::vector<eng::Ref<eng::Object>> decorationTemplates(eng::World& world) {
    // Trunks are lifted by half their height so that they stand on y 0: one 0.6 high sits at 0.3,
    // one 0.5 high at 0.25.
    std::vector<eng::Ref<eng::Object>> out;
    out.emplace_back(&meshObject(world, "Tree", nullptr,
                                 eng::MeshBuilder()
                                     .cylinder(0.12f, 0.6f, eng::Color::rgb(0x7A5230), {{0, 0.3f, 0}})
                                     .cone(0.55f, 1.3f, eng::Color::rgb(0x4E9A3E), {{0, 1.2f, 0}})));
    out.emplace_back(&meshObject(world, "RoundTree", nullptr,
                                 eng::MeshBuilder()
                                     .cylinder(0.1f, 0.5f, eng::Color::rgb(0x7A5230), {{0, 0.25f, 0}})
                                     .sphere(0.5f, eng::Color::rgb(0x6DB352), {{0, 0.85f, 0}})));
    out.emplace_back(&meshObject(
        world, "Rock", nullptr,
        eng::MeshBuilder().sphere(0.35f, eng::Color::rgb(0xB8AFA3), {{0, 0.1f, 0}, {0, 0, 0}, {1.3f, 0.7f, 1}})));
    out.emplace_back(&meshObject(world, "Flowers", nullptr,
                                 eng::MeshBuilder()
                                     .sphere(0.12f, palette::heart, {{0, 0.12f, 0}})
                                     .sphere(0.12f, palette::gold, {{0.25f, 0.12f, 0.1f}})
                                     .sphere(0.12f, eng::Color::rgb(0xFFFFFF), {{-0.2f, 0.12f, 0.15f}})));
    return out;
}

eng::Object& buildCar(eng::World& world, SynthBank& sounds) {
    eng::Object& car = world.createObject("Car");
    car.setTag("Player");
    // 0.2 is the height of the road's top, so the car's own origin is at road level.
    car.transform().localPosition = {0, 0.2f, 0};
    eng::MeshBuilder body;
    body.roundedBox({0.62f, 0.32f, 0.95f}, 0.1f, palette::primary, {{0, 0.3f, 0}})
        .roundedBox({0.5f, 0.26f, 0.5f}, 0.08f, eng::Color::rgb(0xBFE3F2), {{0, 0.56f, -0.08f}})
        .sphere(0.07f, palette::gold, {{0.2f, 0.32f, 0.48f}})
        .sphere(0.07f, palette::gold, {{-0.2f, 0.32f, 0.48f}});
    car.addComponent<eng::MeshRenderer>(body.buildShared(), staging::lit({1, 1, 1, 1}));
    // Each wheel is its own object, so it can roll about its axle (its local x); the hub's cross
    // shows the turning.
    const auto wheelMesh = eng::MeshBuilder()
                               .cylinder(0.13f, 0.1f, eng::Color::rgb(0x2B211C), {{0, 0, 0}, {0, 0, 90}})
                               .box({0.12f, 0.17f, 0.04f}, eng::Color::rgb(0xD9D4CC))
                               .box({0.12f, 0.04f, 0.17f}, eng::Color::rgb(0xD9D4CC))
                               .buildShared();
    std::vector<eng::Ref<eng::Object>> wheels;
    // Two x and two z values make four wheels. They share one mesh, but each has its own object
    // and so its own rotation, and as children of the car they follow it.
    for (float x : {-0.33f, 0.33f})
        for (float z : {-0.3f, 0.3f}) {
            eng::Object& wheel = world.createObject("Wheel", &car);
            wheel.transform().localPosition = {x, 0.16f, z};
            wheel.addComponent<eng::MeshRenderer>(wheelMesh, staging::lit({1, 1, 1, 1}));
            wheels.emplace_back(&wheel);
        }
    auto& box = car.addComponent<eng::BoxCollider>();
    box.isTrigger = true;
    // Smaller than the body, which is 0.62 wide and 0.95 long, so the bodywork can lean over an
    // edge a little without ending the drive.
    box.size = {0.4f, 0.5f, 0.5f};
    box.center = {0, 0.3f, 0};
    auto& player = car.addComponent<ZIRPlayer>();
    player.speed = kDrivingSpeed;
    player.turnSpeed = 14; // a quick swing rather than a snap
    player.soundTurn = {sounds.clip("whoosh")};
    player.wheels = std::move(wheels);
    eng::Object& crash = sparkleTemplate(world, "Crash", palette::primary, 30);
    crash.setTag("PLayerCrash");
    crash.getComponent<ZIRRemoveAfterTime>()->removeAfter = 30;
    player.deathEffect = &crash;
    return car;
}

std::shared_ptr<eng::Texture> meadow() {
    auto t = std::make_shared<eng::Texture>(64, 64, eng::Color::rgb(0x8CC46B));
    // Gives four by four squares of 16 pixels: x 20, y 5 adds up to 1 + 0, which is odd and so
    // darker green; x 20, y 20 gives 2 and keeps the base colour. Four squares a side is an even
    // number, so the pattern goes on without a seam where the texture repeats.
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            if (((x / 16) + (y / 16)) % 2) t->setPixel(x, y, eng::Color::rgb(0x83BB62));
    return t;
}

void buildScreen(eng::World& world, ZIRGameController& game) {
    eng::UiCanvas& canvas = style::canvas(world, "ZigzagCanvas");
    eng::Object& root = canvas.object();

    // Playing: the score and the exit button; a tap anywhere else turns (the controller reads it).
    eng::Object& playing = world.createObject("gameCanvas", &root);
    playing.addComponent<eng::UiWidget>().place({0, 0, 1280, 720});
    eng::UiButton& exit = iconButton(playing, "ButtonExit", {54, 54}, "back", ButtonKind::Secondary, 60);
    if (auto* i = exit.object().findChild("Icon")) i->getComponent<eng::UiImage>()->color = palette::ink;
    exit.addListener(game, &ZIRGameController::ButtonIsExitGame);
    game.label_score = &counterCard(playing, "Score", "Score", {100, 24, 200, 70}, "star");
    game.label_bestscore = &counterCard(playing, "Best", "Best", {310, 24, 200, 70}, "heart");
    game.label_coin = &counterCard(playing, "Coins", "Coins", {520, 24, 200, 70}, "coin");
    game.gameCanvas = &playing;

    eng::Object& title = world.createObject("canvesgame", &root);
    title.addComponent<eng::UiWidget>().place({0, 0, 1280, 720});
    eng::UiLabel& hint = label(title, "Hint", {0, 660, 1280, 40}, "Tap (or press Space) to swap the car's heading",
                               TextRole::Body, eng::TextAlign::Center);
    hint.color = palette::white;
    hint.shadowColor = eng::Color{0, 0, 0, 0.4f};
    game.canvesgame = &title;

    // Waiting: a tap anywhere starts or goes on.
    eng::UiPanel& wait = backdrop(root, "pauseCanvas", eng::Color{0, 0, 0, 0.18f});
    eng::UiButton& go = button(wait.object(), "TapToStart", {0, 0, 1280, 720}, "", ButtonKind::Secondary);
    // The button covers the whole screen but must not be seen: clear colours hide it both at rest
    // and when pressed, and a pressed scale of 1 keeps it from changing size under the finger.
    go.color = go.pressedColor = go.shadowColor = eng::Color{0, 0, 0, 0};
    go.pressedScale = 1;
    go.addListener(game, &ZIRGameController::Unpause);
    eng::UiLabel& name =
        label(wait.object(), "Title", {0, 170, 1280, 90}, "Zigzag", TextRole::Display, eng::TextAlign::Center);
    name.fontSize = 84;
    name.color = palette::white;
    name.shadowColor = eng::Color{0, 0, 0, 0.35f};
    eng::UiLabel& prompt =
        label(wait.object(), "Prompt", {0, 470, 1280, 60}, "TAP TO START", TextRole::Heading, eng::TextAlign::Center);
    prompt.color = palette::white;
    prompt.shadowColor = eng::Color{0, 0, 0, 0.35f};
    wait.object().addComponent<ZIRTextByPlatform>().label = &prompt;
    // Unlike the three dialogs, this screen is not switched off below, so the game opens waiting
    // for the first tap.
    game.pauseCanvas = &wait.object();

    eng::UiPanel& result = dialog(root, "gameresultCanvas", "Crash!", 360, 520);
    eng::Object& r = result.object();
    auto row = [&](const std::string& n, const std::string& caption, float y, eng::Ref<eng::UiLabel>& target) {
        eng::UiLabel& c = label(r, n + "Caption", {70, y, 220, 36}, caption, TextRole::Title);
        c.color = palette::inkSoft;
        target = &label(r, n, {290, y, 160, 36}, "0", TextRole::Title, eng::TextAlign::Right);
    };
    row("YouScore", "Score", 90, game.youscore);
    row("YouBest", "Best", 134, game.youbestcoin);
    row("YouCoin", "Coins", 178, game.youcoin);
    button(r, "ButtonRestart", {40, 262, 210, 68}, "Again", ButtonKind::Primary, "play")
        .addListener(game, &ZIRGameController::GameMainRestart);
    button(r, "ButtonLeave", {270, 262, 210, 68}, "Leave", ButtonKind::Accent)
        .addListener(game, &ZIRGameController::BackTOSelectGameScene);
    game.gameresultCanvas = r.parent();

    eng::UiPanel& exitDialog = dialog(root, "gameisexitCanvas", "End this drive?", 250, 520);
    eng::Object& e = exitDialog.object();
    eng::UiLabel& text = label(e, "Text", {24, 76, 472, 56}, "You keep the coins of this drive.", TextRole::Body,
                               eng::TextAlign::Center);
    text.color = palette::inkSoft;
    button(e, "ButtonYes", {40, 156, 210, 64}, "End", ButtonKind::Danger)
        .addListener(game, &ZIRGameController::ButtonYes);
    button(e, "ButtonNo", {270, 156, 210, 64}, "Drive on", ButtonKind::Primary)
        .addListener(game, &ZIRGameController::ButtonNo);
    game.gameisexitCanvas = e.parent();

    eng::UiPanel& offer = dialog(root, "adsCanvase", "Keep driving?", 260, 520);
    eng::Object& o = offer.object();
    eng::UiLabel& offerText = label(o, "Text", {24, 76, 472, 56}, "Watch a short video to go on from here.",
                                    TextRole::Body, eng::TextAlign::Center);
    offerText.color = palette::inkSoft;
    button(o, "ButtonVideo", {40, 160, 210, 64}, "Watch", ButtonKind::Primary, "play")
        .addListener(game, &ZIRGameController::ShowRewardedAd);
    button(o, "ButtonClose", {270, 160, 210, 64}, "No thanks", ButtonKind::Secondary)
        .addListener(game, &ZIRGameController::VedioAdsClose);
    game.adsCanvase = o.parent();
    for (auto* panel : {&game.gameresultCanvas, &game.gameisexitCanvas, &game.adsCanvase})
        panel->get()->setActive(false);
}
} // namespace

void buildGameZigzagScene(eng::World& world) {
    world.createObject("MobileAdsManager").addComponent<MobileAdsManager>();
    buildLoadingPanel(world);
    SynthBank& sounds = SynthBank::of(world);

    // The rig is what the controller gets as its camera object. The real camera hangs from it at a
    // fixed offset, so moving the rig slides the view without changing its angle.
    eng::Object& rig = world.createObject("CameraRig");
    rig.setTag("MainCamera");
    eng::Object& cameraObject = world.createObject("Camera", &rig);
    cameraObject.transform().localPosition = {-9, 12, -9};
    // Turned by 45 degrees, the camera looks between +x and +z, the two directions the road runs
    // in, so they mirror each other on screen. Over the 12.7 units across to the rig, 42 degrees
    // down drops about 11.5 of the 12 in height, so the rig's origin is close to the centre of the
    // view.
    cameraObject.transform().setLocalEulerAngles({42, 45, 0});
    auto& camera = cameraObject.addComponent<eng::Camera>();
    camera.projection = eng::Camera::Projection::Orthographic;
    camera.orthographicSize = 6;
    camera.clear = eng::Camera::Clear::SolidColor;
    // The same green as the meadow's base colour, so the rim of the 80 unit ground plane does not
    // stand out.
    camera.backgroundColor = eng::Color::rgb(0x8CC46B);
    eng::Object& sun = world.createObject("Sun");
    sun.transform().setLocalEulerAngles({50, 30, 0});
    sun.addComponent<eng::Light>();

    eng::Object& ground = world.createObject("Ground");
    // The road's underside is at -0.2, so the ground lies 0.05 below it and the two do not share a
    // plane.
    ground.transform().localPosition = {0, -0.25f, 0};
    eng::Material grass = staging::lit({1, 1, 1, 1});
    grass.texture = meadow();
    grass.textureScale = {32, 32}; // a tile every 2.5 units, which the ground's offset of 0.4 a unit keeps still
    // The plane is laid half turned so its texture runs toward -x and -z: then the controller's
    // offset of -0.4 a unit of camera travel holds the meadow still under the moving ground.
    ground
        .addComponent<eng::MeshRenderer>(
            eng::MeshBuilder().plane({80, 80}, {1, 1, 1, 1}, {{0, 0, 0}, {0, 180, 0}}).buildShared(), grass)
        .castShadows = false;

    eng::Object& controller = world.createObject("GameController");
    controller.setTag("GameController");
    controller.addComponent<eng::AudioSource>();
    auto& frame = controller.addComponent<MiniGameFrame>();
    auto& game = controller.addComponent<ZIRGameController>();
    game.frame = &frame;
    frame.onBackKey = [ref = eng::Ref<ZIRGameController>(&game)] {
        eng::ifLive(ref, [](ZIRGameController& g) { g.ButtonIsExitGame(); });
    };
    frame.onRewardedContinue = [ref = eng::Ref<ZIRGameController>(&game)] {
        eng::ifLive(ref, [](ZIRGameController& g) { g.ContinueAfterVideo(); });
    };
    frame.onFocusLost = [ref = eng::Ref<ZIRGameController>(&game)] {
        eng::ifLive(ref, [](ZIRGameController& g) {
            // A drive that is already paused or over is left alone, so losing focus does not call
            // Pause on top of an earlier pause or a result.
            if (!g.isPaused && !g.isGameOver) g.Pause();
        });
    };
    game.cameraObject = &rig;
    game.groundObject = &ground;
    game.roadStraight = &straightTemplate(world);
    game.roadTurn = &turnTemplate(world);
    game.groundDetails = decorationTemplates(world);
    // The second entry holds an empty reference, so code that picks from this list has to cope
    // with having nothing to place.
    game.itemDrops = {{&pickupTemplate(world, sounds), 1}, {{}, 2}};
    game.levelUpMessages = {"Faster!", "Zoom zoom!", "Good driving!", "Hold on tight!"};
    game.soundLevelUp = sounds.clip("cheer");
    game.soundGameOver = sounds.clip("bark");

    eng::Object& car = buildCar(world, sounds);
    game.playerObjects = {&car};

    // A straight run-up the car starts on, ending as a turn would, so the road begins straight.
    for (int i = 0; i < 3; ++i) {
        // The pieces are centred at z 0, 2 and 4 and so cover -1 to 5 without gaps; the car starts
        // in the middle of the first. nextRoadSection is overwritten on each pass and ends up at
        // the last piece, the one at z 4.
        eng::Object& start = world.instantiate(*game.roadStraight.get());
        start.transform().localPosition = {0, 0, kRoad * static_cast<float>(i)};
        game.nextRoadSection = &start;
    }
    game.previousWasATurn = true;

    eng::Object& message = world.createObject("Message");
    eng::Object& base = world.createObject("Base", &message);
    base.transform().localPosition = {0, 2.2f, 0};
    eng::Object& messageText = world.createObject("Text", &base);
    auto& t = messageText.addComponent<eng::TextRenderer>();
    t.billboard = true;
    t.bold = true;
    t.characterSize = 0.6f;
    t.color = palette::white;
    game.messageObject = &message;

    buildScreen(world, game);
}

} // namespace game
