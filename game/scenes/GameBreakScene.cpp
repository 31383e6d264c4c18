/*
 * Assembles the brick-breaker world: camera, lamp, walls, paddle, first ball, 48 blocks and the
 * interface around them. buildGameBreakScene creates the manager, then passes it to buildField for
 * the physical side and to buildScreen for labels, dialogs and buttons. Balls, break effects and
 * drops are templates that blocks and power-ups point to, so a template has to be built before
 * whatever refers to it. The screen shaker sits on the camera and is shared by the ball template
 * and the blocks. The rules of play are left to the attached components; here they are only given
 * their settings and links.
 */
#include "game/scenes/GameBreakScene.hpp"

#include <array>
#include <string>

#include "engine/audio/AudioSource.hpp"
#include "engine/core/World.hpp"
#include "engine/physics2d/Body2D.hpp"
#include "engine/physics2d/Collider2D.hpp"
#include "engine/physics2d/Physics2D.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Light.hpp"
#include "engine/render/MeshBuilder.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/ParticleEmitter.hpp"
#include "engine/render/TextRenderer.hpp"
#include "engine/ui/UiButton.hpp"
#include "engine/ui/UiCanvas.hpp"
#include "engine/ui/UiImage.hpp"
#include "engine/ui/UiLabel.hpp"
#include "engine/ui/UiPanel.hpp"
#include "game/ads/MobileAdsManager.hpp"
#include "game/content/Style.hpp"
#include "game/content/SynthBank.hpp"
#include "game/minigames/MiniGameFrame.hpp"
#include "game/minigames/breaker/Ball.hpp"
#include "game/minigames/breaker/Block.hpp"
#include "game/minigames/breaker/BreakerSounds.hpp"
#include "game/minigames/breaker/ChangeSize.hpp"
#include "game/minigames/breaker/ChangeSpeed.hpp"
#include "game/minigames/breaker/DropPowerUpOnHit.hpp"
#include "game/minigames/breaker/EmitParticlesOnHit.hpp"
#include "game/minigames/breaker/ExtraBall.hpp"
#include "game/minigames/breaker/GameBreakManager.hpp"
#include "game/minigames/breaker/Paddle.hpp"
#include "game/minigames/breaker/PlayMusic.hpp"
#include "game/minigames/breaker/PlaySoundOnHit_Pitch.hpp"
#include "game/minigames/breaker/PlaySoundOnHit_Simple.hpp"
#include "game/minigames/breaker/RandomColor.hpp"
#include "game/minigames/breaker/ScreenFlash.hpp"
#include "game/minigames/breaker/ScreenShaker.hpp"
#include "game/minigames/breaker/partical_destory.hpp"
#include "game/scenes/LoadingPanel.hpp"
#include "game/scenes/Staging.hpp"

namespace game {

namespace {
using namespace style;
using namespace breaker;
using eng::Color;

// The field, in world units: walls at +-kFieldHalfWidth and kTop, the paddle's line, the drop-out
// trigger below it.
constexpr float kFieldHalfWidth = 22;
constexpr float kTop = 20;
// buildBallTemplate measures from this line too, so moving it carries the paddle and the waiting
// ball together.
constexpr float kPaddleY = -17;
// Serves as the lower end of the side walls and as the centre of the drop-out sensor, which is 2
// high and so begins at y = -25, 8 units below the paddle's line.
constexpr float kBottomY = -26;
constexpr int kRows = 6;
// With the 5-unit pitch used in buildField, eight columns run from x = -17.5 to 17.5; a ninth
// would be centred at 22.5, outside the wall at 22.
constexpr int kBlockColumns = 8;
// Width and height also size the blocks' colliders, so mesh and physics stay in step; the depth
// matters to the look alone.
constexpr eng::Vec3 kBlockSize{4.4f, 1.6f, 1.6f};

// Offered to the blocks that carry no drop. Palette gold is not in the list, which keeps the
// paying blocks recognisable.
const std::array<Color, 5> kBlockColors = {Color::rgb(0xF0525A), Color::rgb(0xE4622F), Color::rgb(0x2A9D8F),
                                           Color::rgb(0x4AA8E0), Color::rgb(0x9B6FD6)};

// The default initialisers fetch the clips when a Sounds is created, so the one instance in
// buildField supplies walls, paddle, blocks and power-ups alike.
struct Sounds {
    eng::AudioClipPtr block = BreakerSounds::blockHit();
    eng::AudioClipPtr bounce = BreakerSounds::bounce();
    eng::AudioClipPtr power = BreakerSounds::powerUp();
};

// Adds a one-shot emitter and returns it, so the caller can override settings afterwards. With
// rate at 0 and looping off, everything comes out in a single burst of count particles, and the
// spread of 180 throws them in all directions. Gravity, shape and size are starting values: the
// coin burst and the paddle's sparks replace some of them.
eng::ParticleEmitter& burst(eng::Object& o, int count, Color colour, float speed) {
    auto& p = o.addComponent<eng::ParticleEmitter>();
    p.looping = false;
    p.rate = 0;
    p.burst = count;
    p.duration = 0.1f;
    p.spread = 180;
    // Particles of one burst differ in speed so that they fan out: a speed of 16 gives a range of
    // 6.4 to 16.
    p.speedMin = speed * 0.4f;
    p.speedMax = speed;
    p.lifetimeMin = 0.4f;
    p.lifetimeMax = 0.9f;
    p.gravity = {0, -30, 0};
    p.drag = 1.5f;
    p.startSize = 0.7f;
    p.endSize = 0.1f;
    p.startColor = colour;
    // Same colour with zero alpha, so a particle fades without drifting towards another hue.
    p.endColor = {colour.r, colour.g, colour.b, 0};
    p.shape = eng::ParticleEmitter::Shape::Square;
    return p;
}

// Debris of a broken block. All blocks point to this one template through breakEffect.
eng::Object& buildChips(eng::World& world) {
    eng::Object& chips = world.createTemplate("BlockChips");
    burst(chips, 22, palette::white, 16);
    // Exceeds the longest the effect can last, 0.1 of emission plus 0.9 of particle life, which
    // leaves the last chip time to fade.
    chips.addComponent<partical_destory>().life_time = 1.2f;
    return chips;
}

// Fills the same effect_obj slot as the power-ups do, although it is a pure effect with neither
// collider nor body.
eng::Object& buildCoinBurst(eng::World& world) {
    eng::Object& coins = world.createTemplate("CoinBurst");
    auto& p = burst(coins, 18, palette::gold, 12);
    p.shape = eng::ParticleEmitter::Shape::Round;
    p.gravity = {0, 10, 0}; // coins fly up to the counter
    coins.addComponent<partical_destory>().life_time = 1.2f;
    return coins;
}

// Makes the ball that both the opening instantiate and the ExtraBall power-up draw on. Flash and
// shaker are kept as pointers, so they must exist before this call and live as long as the balls
// do.
eng::Object& buildBallTemplate(eng::World& world, ScreenFlash& flash, ScreenShaker& shaker) {
    eng::Object& ball = world.createTemplate("Ball");
    // Start height is -17 + 1.6 = -15.4. With a radius of 0.6 the ball's underside is at -16, half
    // a unit above the paddle's top at -16.5.
    ball.transform().localPosition = {0, kPaddleY + 1.6f, 0};
    ball.addComponent<eng::MeshRenderer>(eng::MeshBuilder().sphere(0.6f, palette::white).buildShared(),
                                         staging::lit(palette::white));
    auto& shape = ball.addComponent<eng::CircleCollider2D>();
    shape.radius = 0.6f;
    // Full restitution and zero friction, repeated on walls, paddle and blocks, let a bounce turn
    // the ball without draining its speed.
    shape.restitution = 1;
    shape.friction = 0;
    auto& body = ball.addComponent<eng::Body2D>();
    body.gravityScale = 0;
    // Continuous collision checks keep a fast ball from skipping through the thin wall edges
    // between two physics steps.
    body.bullet = true;
    body.fixedRotation = true;
    auto& b = ball.addComponent<Ball>();
    b.flashOnLoss = &flash;
    b.shakeOnLoss = &shaker;
    // A short glowing trail.
    eng::Object& trail = world.createObject("Trail", &ball);
    // At 50 particles a second living 0.25 seconds, about 12 are alive at once. They have no speed
    // or gravity of their own, so the ball's movement is what draws the line.
    auto& t = trail.addComponent<eng::ParticleEmitter>();
    t.rate = 50;
    t.speedMin = t.speedMax = 0;
    t.lifetimeMin = t.lifetimeMax = 0.25f;
    t.gravity = {0, 0, 0};
    t.startSize = 1.0f;
    t.endSize = 0.1f;
    t.startColor = Color::rgb(0xFFE9A8, 0.8f);
    t.endColor = Color::rgb(0xF6B93B, 0);
    return ball;
}

// Builds what the three power-ups share and leaves the differing component to add. That parameter
// is a plain function pointer, so a lambda passed for it must not capture anything.
eng::Object& buildPowerUp(eng::World& world, const std::string& name, const std::string& text, Color colour,
                          PowerUpBase& (*add)(eng::Object&), const Sounds& sounds) {
    eng::Object& p = world.createTemplate(name);
    // The 90-degree roll lays the capsule on its side. Its colour is part of the mesh, hence the
    // white material, which leaves that colour as it is.
    p.addComponent<eng::MeshRenderer>(
        eng::MeshBuilder().capsule(0.75f, 3.2f, colour, {.rotation = {0, 0, 90}}).buildShared(),
        staging::lit(palette::white));
    eng::Object& label = world.createObject("Label", &p);
    // The capsule's radius is 0.75, so at -0.8 the text sits 0.05 in front of its surface on the
    // camera's side; closer to zero it would be buried in the mesh.
    label.transform().localPosition = {0, 0, -0.8f};
    auto& caption = label.addComponent<eng::TextRenderer>();
    caption.text = text;
    caption.bold = true;
    caption.characterSize = 0.9f;
    caption.color = palette::white;
    auto& shape = p.addComponent<eng::BoxCollider2D>();
    // Covers the lying capsule: its 3.2 length and twice the 0.75 radius. As a sensor it reports
    // overlaps without deflecting the ball or the paddle.
    shape.size = {3.2f, 1.5f};
    shape.isSensor = true;
    auto& body = p.addComponent<eng::Body2D>();
    body.gravityScale = 0;
    body.fixedRotation = true;
    p.addComponent<eng::AudioSource>();
    // The base reference is enough to set the common sound here; settings of a single kind, such
    // as ExtraBall's template, are left to the caller.
    PowerUpBase& power = add(p);
    power.Sound = sounds.power;
    return p;
}

// Works in order of dependency: the camera comes first for its flash and shaker, then the ball
// template that needs them, then the power-ups, one of which needs the ball template, and after
// them the blocks, which point to the effects, the drops and the shaker.
void buildField(eng::World& world, GameBreakManager& game) {
    // Without world gravity a ball keeps a straight course between bounces.
    eng::Physics2D::of(world).setGravity({0, 0});
    const Sounds sounds;

    eng::Object& cameraObject = world.createObject("BreakCamera");
    cameraObject.setTag("MainCamera");
    // Just below the field's middle, tipped up a little, so the blocks show their depth.
    cameraObject.transform().localPosition = {0, -11, -50};
    // Over the 50 units to the field, 11 degrees raise the aim by about 9.7, so the view centres
    // near y = -1.3. Change distance, height and angle together, or the field slides out of the
    // picture.
    cameraObject.transform().setLocalEulerAngles({-11, 0, 0});
    auto& camera = cameraObject.addComponent<eng::Camera>();
    camera.fieldOfView = 52;
    camera.nearClip = 5;
    camera.farClip = 120;
    camera.clear = eng::Camera::Clear::SolidColor;
    camera.backgroundColor = Color::rgb(0x2B2240);
    auto& flash = cameraObject.addComponent<ScreenFlash>();
    flash.FlashColor = Color::rgb(0xFFF4E0);
    auto& shaker = cameraObject.addComponent<ScreenShaker>();

    eng::Object& lamp = world.createObject("Lamp");
    lamp.transform().setLocalEulerAngles({35, -30, 0});
    auto& light = lamp.addComponent<eng::Light>();
    light.intensity = 0.75f;
    light.ambientColor = Color::rgb(0xE8DDFF);
    light.ambientIntensity = 0.6f;
    light.shadowStrength = 0.35f;

    // The play field: a deep violet floor in a warm frame.
    eng::Object& floor = world.createObject("Floor");
    // Set back so that its front faces, at z = 0.9 and 0.8, lie behind the ball and paddle, which
    // are centred on z = 0. The inner slab's offset of -0.1 lifts it off the frame slab; sharing
    // one plane, the two would flicker.
    floor.transform().localPosition = {0, -3, 1.4f};
    auto& floorLook = floor.addComponent<eng::MeshRenderer>(
        eng::MeshBuilder{}
            .roundedBox({2 * kFieldHalfWidth + 3, kTop + 32, 1}, 0.5f, Color::rgb(0xC9A77F))
            .roundedBox({2 * kFieldHalfWidth, kTop + 30, 1}, 0.3f, Color::rgb(0x3B2F5C), {.position = {0, 1.5f, -0.1f}})
            .buildShared(),
        staging::lit(palette::white));
    // The floor is the rearmost surface, so there is nothing behind it for a shadow to fall on.
    floorLook.castShadows = false;
    for (float side : {-1.0f, 1.0f}) {
        eng::Object& rail = world.createObject(side < 0 ? "WallLeft" : "WallRight");
        // The rails are for the eye; the Walls object does the bouncing. Half the 1.2 width is
        // 0.6, so a rail centred at 22.6 has its inner face exactly on the collision edge at 22.
        rail.transform().localPosition = {side * (kFieldHalfWidth + 0.6f), -3, 0};
        rail.addComponent<eng::MeshRenderer>(
            eng::MeshBuilder().roundedBox({1.2f, kTop + 32, 1.6f}, 0.4f, Color::rgb(0xE9D3B4)).buildShared(),
            staging::lit(palette::white));
    }
    eng::Object& top = world.createObject("WallTop");
    // Same offset as the rails, giving an inner face at y = 20. The bar is 46.4 wide and ends at
    // 23.2 on each side, flush with the rails' outer faces.
    top.transform().localPosition = {0, kTop + 0.6f, 0};
    top.addComponent<eng::MeshRenderer>(
        eng::MeshBuilder()
            .roundedBox({2 * kFieldHalfWidth + 2.4f, 1.2f, 1.6f}, 0.4f, Color::rgb(0xE9D3B4))
            .buildShared(),
        staging::lit(palette::white));

    // Walls wound clockwise, so they face into the field; the bottom stays open.
    eng::Object& walls = world.createObject("Walls");
    auto& edge = walls.addComponent<eng::EdgeCollider2D>();
    edge.points = {
        {-kFieldHalfWidth, kBottomY}, {-kFieldHalfWidth, kTop}, {kFieldHalfWidth, kTop}, {kFieldHalfWidth, kBottomY}};
    edge.restitution = 1;
    edge.friction = 0;
    walls.addComponent<eng::AudioSource>().volume = 0.6f;
    walls.addComponent<PlaySoundOnHit_Simple>().Sound = sounds.bounce;

    // Named through Ball's own constant, as the paddle is through Paddle's, so the object and the
    // class cannot drift apart on the name.
    eng::Object& bottom = world.createObject(Ball::kBottomName);
    bottom.transform().localPosition = {0, kBottomY, 0};
    auto& gate = bottom.addComponent<eng::BoxCollider2D>();
    // Reaches 5 units past each wall, so a ball leaving at a shallow angle still crosses it. Being
    // a sensor, it lets the ball through instead of bouncing it back.
    gate.size = {2 * kFieldHalfWidth + 10, 2};
    gate.isSensor = true;

    eng::Object& paddle = world.createObject(Paddle::kName);
    paddle.transform().localPosition = {0, kPaddleY, 0};
    // The coloured stripe is 1.5 deep against the body's 1.4, so it stands 0.05 proud of the front
    // and is not swallowed by the body.
    paddle.addComponent<eng::MeshRenderer>(
        eng::MeshBuilder{}
            .roundedBox({5, 1, 1.4f}, 0.45f, Color::rgb(0xFFFCF5))
            .roundedBox({4.2f, 0.3f, 1.5f}, 0.14f, palette::primary, {.position = {0, 0, 0}})
            .buildShared(),
        staging::lit(palette::white));
    auto& paddleShape = paddle.addComponent<eng::BoxCollider2D>();
    paddleShape.size = {5, 1};
    paddleShape.restitution = 1;
    paddleShape.friction = 0;
    // A kinematic body is not pushed by impacts, so the ball cannot knock the paddle off its line.
    paddle.addComponent<eng::Body2D>().type = eng::Body2D::Type::Kinematic;
    paddle.addComponent<Paddle>();
    paddle.addComponent<EmitParticlesOnHit>();
    paddle.addComponent<eng::AudioSource>();
    paddle.addComponent<PlaySoundOnHit_Simple>().Sound = sounds.bounce;
    eng::Object& sparks = world.createObject("Sparks", &paddle);
    sparks.transform().localPosition = {0, 0.6f, -0.5f};
    // A count of 0 with playOnStart off means this emitter releases nothing by itself; the sparks
    // have to be triggered from elsewhere. They start 0.6 above the paddle's centre, just over its
    // top at 0.5.
    auto& spray = burst(sparks, 0, palette::gold, 14);
    spray.playOnStart = false;
    spray.spread = 55;
    spray.shape = eng::ParticleEmitter::Shape::Streak;
    spray.startSize = 0.35f;

    eng::Object& ballTemplate = buildBallTemplate(world, flash, shaker);
    // This copy is the first ball in play; the template stays behind as the source for extra ones.
    world.instantiate(ballTemplate);

    eng::Object& chips = buildChips(world);
    eng::Object& coins = buildCoinBurst(world);
    // The explicit return type is needed in these lambdas: if it were deduced, they would return
    // the component by value and no longer convert to the function pointer.
    eng::Object& wide = buildPowerUp(
        world, "PowerUpSize", "WIDE", palette::success,
        [](eng::Object& o) -> PowerUpBase& { return o.addComponent<ChangeSize>(); }, sounds);
    eng::Object& slow = buildPowerUp(
        world, "PowerUpSlow", "SLOW", palette::sky,
        [](eng::Object& o) -> PowerUpBase& { return o.addComponent<ChangeSpeed>(); }, sounds);
    eng::Object& extra = buildPowerUp(
        world, "PowerUpBall", "+1", palette::heart,
        [](eng::Object& o) -> PowerUpBase& { return o.addComponent<ExtraBall>(); }, sounds);
    // Uses the same template as the first ball, so an added one has the same collider, trail and
    // loss effects.
    extra.getComponent<ExtraBall>()->BallTemplate = &ballTemplate;

    // Which blocks pay: gold ones drop coins, the three power-ups sit in the middle rows.
    auto dropAt = [&](int row, int column) -> eng::Object* {
        // Six cells pay coins, two each in rows 0, 3 and 5. None of them is also a power-up cell,
        // so the order of these tests does not affect the result.
        if ((row == 0 && (column == 1 || column == 6)) || (row == 3 && (column == 0 || column == 7)) ||
            (row == 5 && (column == 3 || column == 4)))
            return &coins;
        if (row == 2 && column == 2) return &wide;
        if (row == 2 && column == 5) return &slow;
        if (row == 4 && column == 3) return &extra;
        // Null for the other 39 of the 48 cells, which the loop below turns into plain blocks of
        // random colour.
        return nullptr;
    };
    // One white mesh serves all the blocks; the colour comes from each block's own material.
    const auto blockMesh = eng::MeshBuilder().roundedBox(kBlockSize, 0.35f, palette::white).buildShared();
    eng::Object& blocks = world.createObject("Blocks");
    for (int row = 0; row < kRows; ++row)
        for (int column = 0; column < kBlockColumns; ++column) {
            eng::Object& o = world.createObject("Block" + std::to_string(row) + "_" + std::to_string(column), &blocks);
            // A pitch of 5 leaves 0.6 between the 4.4-wide columns, and 2.3 leaves 0.7 between the
            // 1.6-high rows. Both gaps are narrower than the ball's 1.2 diameter, so it cannot
            // slip between intact neighbours. At the sides it can pass: the outer blocks end at
            // 19.7, 2.3 short of the wall.
            o.transform().localPosition = {-17.5f + 5.0f * static_cast<float>(column),
                                           17.0f - 2.3f * static_cast<float>(row), 0};
            auto& look = o.addComponent<eng::MeshRenderer>(blockMesh, staging::lit(palette::white));
            auto& shape = o.addComponent<eng::BoxCollider2D>();
            shape.size = {kBlockSize.x, kBlockSize.y};
            shape.restitution = 1;
            shape.friction = 0;
            auto& block = o.addComponent<Block>();
            // True for rows 1, 3 and 5, so half of the blocks carry the flag.
            block.FallDown = row % 2 == 1;
            block.breakEffect = &chips;
            block.shaker = &shaker;
            o.addComponent<eng::AudioSource>().volume = 0.7f;
            o.addComponent<PlaySoundOnHit_Pitch>().Sound = sounds.block;
            // A block gets either a drop with a fixed colour or a RandomColor, never both, so the
            // marking of special blocks is not left to chance.
            if (eng::Object* drop = dropAt(row, column)) {
                o.addComponent<DropPowerUpOnHit>().effect_obj = drop;
                // Comparing the pointer tells the two kinds of drop apart: gold announces coins,
                // white a power-up.
                look.material.color = drop == &coins ? palette::gold : palette::white;
            } else {
                auto& paint = o.addComponent<RandomColor>();
                paint.colors.assign(kBlockColors.begin(), kBlockColors.end());
            }
        }

    eng::Object& music = world.createObject("Music");
    // Kept below the 0.6 of the walls and the 0.7 of the blocks, so hits stand out over the music.
    music.addComponent<eng::AudioSource>().volume = 0.35f;
    music.addComponent<PlayMusic>().BackgroundMusic = SynthBank::of(world).clip("music_house");
    (void)game;
}

// Creates the interface and stores in game the labels and windows that change during play. The
// playing panel and the status line are left showing, while both dialogs are switched off until
// game needs them.
void buildScreen(eng::World& world, GameBreakManager& game) {
    eng::UiCanvas& canvas = style::canvas(world, "GameBreakCanvas");
    eng::Object& root = canvas.object();

    // The playing panel: exit, title, the three counters, and a word on the power-ups.
    eng::UiPanel& main = panel(root, "GameMain", {0, 0, 1280, 720}, PanelKind::Scrim);
    main.color = {0, 0, 0, 0};
    main.raycastTarget = false; // taps on the field go through to the game
    eng::Object& m = main.object();
    eng::UiButton& exit = iconButton(m, "ButtonExit", {54, 54}, "back", ButtonKind::Secondary, 60);
    // Darkens the icon to suit the secondary button. If the button has no child called Icon, the
    // tint is skipped.
    if (auto* i = exit.object().findChild("Icon")) i->getComponent<eng::UiImage>()->color = palette::ink;
    exit.addListener(game, &GameBreakManager::ButtonIsExitGame);
    eng::UiLabel& title = label(m, "Title", {40, 110, 260, 70}, "Breaker", TextRole::Display);
    title.color = palette::gold;
    game.label_score = &statCard(m, "Score", "Score", {40, 200, 240, 84}, "star");
    game.label_best_score = &statCard(m, "Best", "Best", {40, 300, 240, 84}, "heart");
    game.label_coin = &statCard(m, "Coins", "Coins this game", {40, 400, 240, 84}, "coin");

    eng::UiPanel& help = panel(m, "Help", {0, 0, 240, 300}, PanelKind::Card);
    help.setAnchor({1, 0});
    // Measured from the right edge to the card's centre: half the 240 width plus a margin of 40.
    // Vertically, 200 plus half the 300 height puts its top at 200, level with the score card
    // opposite.
    help.setPosition({-40 - 120, 200 + 150});
    eng::Object& h = help.object();
    label(h, "Caption", {20, 16, 200, 36}, "How to play", TextRole::Title);
    const std::array<std::pair<const char*, Color>, 4> lines = {{{"Drag to steer", palette::ink},
                                                                 {"WIDE  bigger paddle", palette::success},
                                                                 {"SLOW  slow motion", palette::sky},
                                                                 {"+1  one more ball", palette::heart}}};
    float y = 66;
    for (const auto& [text, colour] : lines) {
        eng::UiLabel& l = label(h, "Line", {20, y, 210, 30}, text, TextRole::Body);
        l.color = colour;
        y += 40;
    }
    // The four lines above sit at 66, 106, 146 and 186, leaving y at 226. This text therefore
    // starts at 232 and ends at 288, inside the 300-high card; a fifth line would push it out.
    eng::UiLabel& combo =
        label(h, "Combo", {20, y + 6, 210, 56}, "Hit blocks in a row\nfor bigger points", TextRole::Caption);
    combo.color = palette::inkSoft;
    // One object stands for the exit button, counters and help card, so they can be switched
    // together.
    game._objmain = &m;

    // The exit dialog.
    eng::UiPanel& exitDialog = dialog(root, "GameIsExit", "Leave this game?", 250);
    eng::Object& e = exitDialog.object();
    eng::UiLabel& exitText = label(e, "Text", {24, 76, 432, 56}, "Ending now keeps the coins you have won.",
                                   TextRole::Body, eng::TextAlign::Center);
    exitText.color = palette::inkSoft;
    button(e, "ButtonYes", {40, 156, 190, 64}, "End game", ButtonKind::Danger)
        .addListener(game, &GameBreakManager::ButtonYes);
    button(e, "ButtonNo", {250, 156, 190, 64}, "Play on", ButtonKind::Primary)
        .addListener(game, &GameBreakManager::ButtonNo);
    // The dialog call returns the card, but the window is its parent. Both the switch here and the
    // pointer given to game use that parent, so whatever surrounds the card comes and goes with
    // it.
    exitDialog.object().parent()->setActive(false);
    game._objissure = exitDialog.object().parent();

    // The result panel.
    eng::UiPanel& resultDialog = dialog(root, "GameResult", "Your game", 330);
    eng::Object& r = resultDialog.object();
    // Adds a caption with a right-aligned number beside it, and stores the number's label in the
    // given field of game. Rows are placed 42 apart, at 84, 126 and 168, clear of the buttons at
    // 236.
    auto row = [&](const std::string& name, const std::string& caption, float at, eng::Ref<eng::UiLabel>& target) {
        eng::UiLabel& c = label(r, name + "Caption", {60, at, 200, 36}, caption, TextRole::Title);
        c.color = palette::inkSoft;
        target = &label(r, name, {260, at, 160, 36}, "0", TextRole::Title, eng::TextAlign::Right);
    };
    row("ResultScore", "Score", 84, game.win_you_score);
    row("ResultBest", "Best", 126, game.win_best_score);
    row("ResultCoin", "Coins", 168, game.win_you_coin);
    button(r, "ButtonRestart", {40, 236, 190, 64}, "Again", ButtonKind::Primary, "play")
        .addListener(game, &GameBreakManager::Restart);
    button(r, "ButtonLeave", {250, 236, 190, 64}, "Leave", ButtonKind::Accent)
        .addListener(game, &GameBreakManager::BackTOSelectGameScene);
    resultDialog.object().parent()->setActive(false);
    game._objresult = resultDialog.object().parent();

    // The status line under the paddle, clear of the dialogs: "Tap to launch", or the verdict.
    eng::UiLabel& feedback =
        label(root, "FeedbackText", {0, 0, 640, 60}, "", TextRole::Display, eng::TextAlign::Center);
    // A child of root rather than of the playing panel, so switching that panel off leaves the
    // message in place. Centred at 655 and 60 high, it spans 625 to 685 of the 720-high layout.
    feedback.setAnchor({0.5f, 0});
    feedback.setPosition({0, 655});
    feedback.color = palette::white;
    game.FeedbackText = &feedback;
}
} // namespace

// Creates the manager and its frame before calling the builders, because the buttons bind to the
// manager's methods and the labels are stored in its fields.
void buildGameBreakScene(eng::World& world) {
    world.createObject("MobileAdsManager").addComponent<MobileAdsManager>();
    buildLoadingPanel(world);

    eng::Object& controller = world.createObject("GameBreakManager");
    auto& frame = controller.addComponent<MiniGameFrame>();
    auto& game = controller.addComponent<GameBreakManager>();
    game.frame = &frame;
    game.StartSound = BreakerSounds::start();
    game.FailedSound = BreakerSounds::failed();
    controller.addComponent<eng::AudioSource>();
    buildField(world, game);
    buildScreen(world, game);
}

} // namespace game
