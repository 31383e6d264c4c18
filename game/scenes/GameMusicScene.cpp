/*
 * Builds the guitar game: a neck with five lanes, the buttons at its near end, a song list,
 * counters and dialogs, wired to the components on one controller object. Key presses and touches
 * both go into a single ControlInput, which the gameplay also holds. When a song ends the player
 * calls the gameplay, whose own callback opens the menu's result panel. The playlist must be
 * filled before the screen is built, because the song buttons are made from it, and the stage must
 * be built before the input components, which go on its guitar object.
 */
#include "game/scenes/GameMusicScene.hpp"

#include <memory>
#include <string>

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
#include "game/content/SynthSongs.hpp"
#include "game/minigames/MiniGameFrame.hpp"
#include "game/minigames/guitar/ControlInput.hpp"
#include "game/minigames/guitar/GuitarGameplay.hpp"
#include "game/minigames/guitar/KeyboardControl.hpp"
#include "game/minigames/guitar/MainMenu.hpp"
#include "game/minigames/guitar/SongPlayer.hpp"
#include "game/minigames/guitar/StringButton.hpp"
#include "game/minigames/guitar/TouchControl.hpp"
#include "game/scenes/LoadingPanel.hpp"
#include "game/scenes/Staging.hpp"

namespace game {

namespace {
using namespace style;

// Colours, keys and key names are parallel tables: index 0 is the leftmost string, at x -2, and
// index 4 the rightmost, at x 2. Reordering one table alone would pair a button with the wrong
// key, label or spark colour.
constexpr eng::Color kStringColors[5] = {eng::Color::rgb(0x4E9A3E), eng::Color::rgb(0xD64541),
                                         eng::Color::rgb(0xF6B93B), eng::Color::rgb(0x4A90C8),
                                         eng::Color::rgb(0xE4622F)};
constexpr eng::Key kStringKeys[5] = {eng::Key::A, eng::Key::S, eng::Key::D, eng::Key::F, eng::Key::G};
constexpr const char* kKeyNames[5] = {"A", "S", "D", "F", "G"};
constexpr float kButtonZ = 1.65f; // the middle of the hit zone

// Rosewood with a fret every beat (the neck shows six beats, so six frets a texture repeat).
std::shared_ptr<eng::Texture> fretTexture() {
    auto t = std::make_shared<eng::Texture>(64, 192, eng::Color::rgb(0x4A2E1F));
    for (int y = 0; y < 192; ++y)
        for (int x = 0; x < 64; ++x) {
            // Rows 0 to 2 of each 32 are a fret, so the 192 rows hold six.
            const bool fret = y % 32 < 3;
            // The remainder runs from 0 to 4, so the grain adds 0 to 0.16 in a fixed pattern
            // without random numbers: x 1, y 0 gives 7 % 5 = 2 and thus 0.08. Blue is left alone
            // below, which keeps the lighter spots warm.
            const float grain = 0.04f * static_cast<float>((x * 7 + y * 3) % 5);
            const eng::Color wood = eng::Color::rgb(0x4A2E1F);
            t->setPixel(x, y, fret ? eng::Color::rgb(0xD9D4C7) : eng::Color{wood.r + grain, wood.g + grain, wood.b, 1});
        }
    return t;
}

// Returns the guitar object, which the input components go on.
eng::Object& buildStage(eng::World& world, GuitarGameplay& game, eng::Camera*& cameraOut) {
    eng::Object& cameraObject = world.createObject("Camera");
    cameraObject.setTag("MainCamera");
    cameraObject.transform().localPosition = {0, 5.2f, -3.8f};
    cameraObject.transform().setLocalEulerAngles({32, 0, 0});
    auto& camera = cameraObject.addComponent<eng::Camera>();
    cameraOut = &camera;
    camera.fieldOfView = 55;
    camera.clear = eng::Camera::Clear::SolidColor;
    camera.backgroundColor = eng::Color::rgb(0x2E1F15);
    eng::Object& sun = world.createObject("Light");
    sun.transform().setLocalEulerAngles({55, 20, 0});
    sun.addComponent<eng::Light>().shadows = false;

    eng::Object& guitar = world.createObject("Guitar");
    eng::Object& neck = world.createObject("Guitar Neck", &guitar);
    // The mesh is centred on its object, so a shift of half a neck length puts the near end at z 0
    // and the far end at kNeckLength. The body and strings are shifted the same way and stay in
    // line with it.
    neck.transform().localPosition = {0, -0.15f, GuitarGameplay::kNeckLength / 2};
    eng::Material wood = staging::lit(eng::Color{1, 1, 1, 1});
    wood.texture = fretTexture();
    wood.textureScale = {1, GuitarGameplay::kNeckLength / 20 * 20 / 6.0f};
    neck.addComponent<eng::MeshRenderer>(eng::MeshBuilder().plane({5.4f, GuitarGameplay::kNeckLength}).buildShared(),
                                         wood);
    eng::Object& body = world.createObject("Neck Body", &guitar);
    body.transform().localPosition = {0, -0.27f, GuitarGameplay::kNeckLength / 2};
    body.addComponent<eng::MeshRenderer>(
        eng::MeshBuilder().box({5.6f, 0.24f, GuitarGameplay::kNeckLength}).buildShared(),
        staging::lit(eng::Color::rgb(0x2A1A10)));
    for (int s = 0; s < 5; ++s) {
        eng::Object& string = world.createObject("String" + std::to_string(s + 1), &guitar);
        // Strings are one unit apart and centred on x 0: s 0 gives -2 and s 4 gives 2. The buttons
        // below use the same formula and have to follow any change here.
        string.transform().localPosition = {static_cast<float>(s) - 2, -0.02f, GuitarGameplay::kNeckLength / 2};
        auto& r = string.addComponent<eng::MeshRenderer>(
            eng::MeshBuilder().box({0.05f, 0.05f, GuitarGameplay::kNeckLength}).buildShared(),
            staging::lit(eng::Color::rgb(0xE9E3D6)));
        r.castShadows = false;
    }
    game.GuitarNeckObject = &neck;

    // The five buttons, with their parts and effects.
    for (int s = 0; s < 5; ++s) {
        eng::Object& b = world.createObject("StringButton" + std::to_string(s + 1));
        b.transform().localPosition = {static_cast<float>(s) - 2, 0, kButtonZ};
        auto& button = b.addComponent<StringButton>();
        button.Key = kStringKeys[s];
        auto& box = b.addComponent<eng::BoxCollider>();
        // Neighbours are 1 apart and the box is 0.95 wide, so a gap of 0.05 keeps a point from
        // being inside two buttons. Along the neck the box covers 1.5 units around 1.65, from z
        // 0.9 to 2.4, longer than the round paddle, so a finger need not land exactly on it.
        box.size = {0.95f, 0.8f, 1.5f};
        eng::Object& socket = world.createObject("Socket", &b);
        socket.transform().localPosition = {0, -0.12f, 0};
        socket.addComponent<eng::MeshRenderer>(eng::MeshBuilder().cylinder(0.44f, 0.1f).buildShared(),
                                               staging::lit({1, 1, 1, 1}));
        eng::Object& paddle = world.createObject("Paddle", &b);
        paddle.transform().localPosition = {0, ControlInput::kPaddleDown, 0};
        paddle.addComponent<eng::MeshRenderer>(eng::MeshBuilder().cylinder(0.34f, 0.14f).buildShared(),
                                               staging::lit({1, 1, 1, 1}));
        eng::Object& light = world.createObject("Light", &b);
        light.transform().localPosition = {0, 0.3f, 0};
        eng::Material glow = staging::lit({1, 1, 1, 1});
        glow.unlit = true;
        light.addComponent<eng::MeshRenderer>(eng::MeshBuilder().sphere(0.2f).buildShared(), glow).castShadows = false;
        light.setActive(false);
        eng::Object& keyLabel = world.createObject("KeyCode Label", &b);
        keyLabel.addComponent<eng::TextRenderer>().text = kKeyNames[s];
        for (const char* effectName : {"Flame", "Sparks"}) {
            eng::Object& fx = world.createObject(effectName, &b);
            fx.transform().localPosition = {0, 0.2f, 0};
            fx.transform().setLocalEulerAngles({-90, 0, 0});
            auto& e = fx.addComponent<eng::ParticleEmitter>();
            // Both effects stay quiet until some code plays them; otherwise the buttons would
            // spark as the scene opens.
            e.playOnStart = false;
            e.startColor = kStringColors[s];
            e.endColor = eng::Color{1, 1, 1, 0};
            e.gravity = {0, -2, 0};
            // Only the first letter tells the two effects apart, so renaming Flame or Sparks must
            // keep the F on the burst and off the stream.
            if (effectName[0] == 'F') { // a burst on a tap
                e.looping = false;
                e.duration = 0.1f;
                // All 18 particles come at once and the rate of 0 adds none, so a tap gives one
                // puff that is gone within about half a second.
                e.burst = 18;
                e.rate = 0;
                e.speedMin = 1.5f;
                e.speedMax = 3;
                e.spread = 40;
                e.lifetimeMin = 0.25f;
                e.lifetimeMax = 0.45f;
                e.startSize = 0.22f;
            } else { // a stream while a long note is held
                e.looping = true;
                // With 40 new particles a second living 0.2 to 0.35 seconds, about 8 to 14 are in
                // the air at a time, and the stream dies out quickly once it is stopped.
                e.rate = 40;
                e.speedMin = 1;
                e.speedMax = 2.2f;
                e.spread = 30;
                e.lifetimeMin = 0.2f;
                e.lifetimeMax = 0.35f;
                e.startSize = 0.1f;
                e.shape = eng::ParticleEmitter::Shape::Streak;
            }
        }
    }

    // The note: a flat gem, with a flat strip behind it for held notes.
    eng::Object& note = world.createTemplate("Note");
    note.addComponent<eng::MeshRenderer>(eng::MeshBuilder().roundedBox({0.72f, 0.72f, 0.24f}, 0.1f).buildShared(),
                                         staging::lit({1, 1, 1, 1}));
    eng::Object& trail = world.createObject("Trail", &note);
    // The strip lies along the note's -y, which the note's own turn lays along the neck.
    trail.transform().setLocalEulerAngles({90, 0, 0});
    trail.addComponent<eng::MeshRenderer>(eng::MeshBuilder().plane({10, 10}).buildShared(), staging::lit({1, 1, 1, 1}))
        .castShadows = false;
    game.NoteTemplate = &note;
    return guitar;
}

void buildScreen(eng::World& world, GuitarGameplay& game, MainMenu& menu) {
    eng::UiCanvas& canvas = style::canvas(world, "GuitarCanvas");
    eng::Object& root = canvas.object();

    eng::UiButton& exit = iconButton(root, "ButtonExit", {54, 54}, "back", ButtonKind::Secondary, 60);
    if (auto* i = exit.object().findChild("Icon")) i->getComponent<eng::UiImage>()->color = palette::ink;
    exit.addListener(menu, &MainMenu::ButtonIsExitGame);
    game.score_label = &counterCard(root, "Score", "Score", {100, 24, 200, 70}, "star");
    game.score_best_label = &counterCard(root, "Best", "Best", {100, 104, 200, 70}, "heart");
    game.coin_label = &counterCard(root, "Coins", "Coins", {100, 184, 200, 70}, "coin");

    eng::UiLabel& countIn = label(root, "TimeText", {0, 0, 600, 160}, "", TextRole::Display, eng::TextAlign::Center);
    countIn.setAnchor({0.5f, 0.5f});
    countIn.setPosition({0, -60});
    countIn.fontSize = 120;
    countIn.color = palette::white;
    countIn.shadowColor = eng::Color{0, 0, 0, 0.5f};
    game.TimeText = &countIn;

    // The song list.
    eng::UiPanel& playScrim = backdrop(root, "play_panel", palette::scrim);
    eng::UiPanel& play = panel(playScrim.object(), "Card", {0, 0, 560, 380}, PanelKind::Dialog);
    play.setAnchor({0.5f, 0.5f});
    play.setPosition({0, 0});
    eng::Object& p = play.object();
    eng::UiLabel& title = label(p, "Title", {24, 22, 512, 60}, "Guitar", TextRole::Display, eng::TextAlign::Center);
    title.color = palette::primary;
    eng::UiLabel& how = label(p, "Help", {24, 88, 512, 50},
                              "Press A S D F G, or touch the buttons, as the notes\nreach them. Hold long notes.",
                              TextRole::Body, eng::TextAlign::Center);
    how.color = palette::inkSoft;
    // Buttons are 84 high and 100 apart: the first spans y 156 to 240 and the second 256 to 340,
    // inside a card 380 high. A third would reach 440, so a longer playlist needs a taller card or
    // smaller steps.
    for (std::size_t i = 0; i < game.Playlist.size(); ++i) {
        const SongData& song = game.Playlist[i];
        eng::UiButton& b =
            button(p, "Song" + std::to_string(i + 1), {60, 156 + 100 * static_cast<float>(i), 440, 84},
                   song.Name + "  -  " + song.Band, i == 0 ? ButtonKind::Primary : ButtonKind::Accent, "music");
        // Copied by value into the listener, as the loop's variable is gone by the time of a
        // press. The Ref makes a press do nothing if the menu has been destroyed meanwhile. The
        // song is selected first, because PlayStartGame is given no index of its own.
        const int index = static_cast<int>(i);
        b.onClick.add([ref = eng::Ref<MainMenu>(&menu), index] {
            eng::ifLive(ref, [index](MainMenu& m) {
                m.SelectSong(index);
                m.PlayStartGame();
            });
        });
    }
    // The scrim is stored rather than the card, so hiding it takes the dimming along. Unlike the
    // other two panels it is not switched off here, so the player meets the song list first.
    menu.play_panel = &playScrim.object();

    // The result.
    eng::UiPanel& over = dialog(root, "finished_panel", "Song complete!", 360, 520);
    eng::Object& o = over.object();
    // Writes through target, so each call both makes a row and fills one of the gameplay's label
    // fields.
    auto row = [&](const std::string& name, const std::string& caption, float y, eng::Ref<eng::UiLabel>& target) {
        eng::UiLabel& c = label(o, name + "Caption", {70, y, 220, 36}, caption, TextRole::Title);
        c.color = palette::inkSoft;
        target = &label(o, name, {290, y, 160, 36}, "0", TextRole::Title, eng::TextAlign::Right);
    };
    row("FinishedScore", "Score", 90, game.score_finished_label);
    row("FinishedBest", "Best", 134, game.bestscore_finished_label);
    row("FinishedCoin", "Coins", 178, game.coin_finished_label);
    button(o, "ButtonRestart", {40, 262, 210, 68}, "Again", ButtonKind::Primary, "play")
        .addListener(menu, &MainMenu::RestartGame);
    button(o, "ButtonLeave", {270, 262, 210, 68}, "Leave", ButtonKind::Accent)
        .addListener(menu, &MainMenu::EndLittleGame);
    // The dialog helper returns the card; its parent is the whole screen, which is what the menu
    // has to show and hide.
    menu.finished_panel = over.object().parent();

    eng::UiPanel& exitDialog = dialog(root, "isexit_panel", "Stop the song?", 250, 520);
    eng::Object& e = exitDialog.object();
    eng::UiLabel& text = label(e, "Text", {24, 76, 472, 56}, "You keep the coins earned so far.", TextRole::Body,
                               eng::TextAlign::Center);
    text.color = palette::inkSoft;
    button(e, "ButtonYes", {40, 156, 210, 64}, "Stop", ButtonKind::Danger).addListener(menu, &MainMenu::ButtonYes);
    button(e, "ButtonNo", {270, 156, 210, 64}, "Play on", ButtonKind::Primary).addListener(menu, &MainMenu::ButtonNo);
    menu.isexit_panel = exitDialog.object().parent();
    menu.finished_panel.get()->setActive(false);
    menu.isexit_panel.get()->setActive(false);
}

// Copies a synthesized song into the form the gameplay reads. Notes keep the chart's order and are
// neither sorted nor checked, and an empty chart gives a song without notes.
SongData songData(const SynthSongs::Song& s) {
    SongData d;
    d.Name = s.name;
    d.Band = s.band;
    d.BeatsPerMinute = s.bpm;
    d.BackgroundTrack = s.track;
    for (const auto& n : s.chart) d.Notes.push_back({n.beat, n.string, n.length});
    return d;
}
} // namespace

void buildGameMusicScene(eng::World& world) {
    world.createObject("MobileAdsManager").addComponent<MobileAdsManager>();
    buildLoadingPanel(world);

    eng::Object& controller = world.createObject("GameController");
    auto& frame = controller.addComponent<MiniGameFrame>();
    auto& audio = controller.addComponent<eng::AudioSource>();
    auto& player = controller.addComponent<SongPlayer>();
    player.audio = &audio;
    auto& game = controller.addComponent<GuitarGameplay>();
    auto& menu = controller.addComponent<MainMenu>();
    game.Playlist = {songData(SynthSongs::puppyParade()), songData(SynthSongs::moonlightFetch())};
    for (int s = 0; s < 5; ++s) game.Colors[static_cast<std::size_t>(s)] = kStringColors[s];
    game.Player = &player;
    game.frame = &frame;
    // The callbacks hold Refs and go through ifLive, so one that fires after its target is
    // destroyed does nothing instead of using a dead object.
    game.onFinished = [ref = eng::Ref<MainMenu>(&menu)] { eng::ifLive(ref, [](MainMenu& m) { m.ShowFinishMenu(); }); };
    player.onSongFinished = [ref = eng::Ref<GuitarGameplay>(&game)] {
        eng::ifLive(ref, [](GuitarGameplay& g) { g.OnSongFinished(); });
    };
    menu.gameplay = &game;
    menu.player = &player;
    menu.frame = &frame;
    frame.onBackKey = [ref = eng::Ref<MainMenu>(&menu)] {
        eng::ifLive(ref, [](MainMenu& m) { m.ButtonIsExitGame(); });
    };
    frame.onFocusLost = [ref = eng::Ref<MainMenu>(&menu)] {
        eng::ifLive(ref, [](MainMenu& m) {
            // Acts only when the exit dialog exists and is closed, so losing focus a second time
            // does not ask again. The existence test also covers the time before buildScreen has
            // set the panel.
            if (m.isexit_panel && !m.isexit_panel.get()->activeSelf()) m.ButtonIsExitGame();
        });
    };

    eng::Camera* camera = nullptr;
    eng::Object& guitar = buildStage(world, game, camera);
    auto& input = guitar.addComponent<ControlInput>();
    game.ControlInput = &input;
    auto& keyboard = guitar.addComponent<KeyboardControl>();
    keyboard.Input = &input;
    auto& touch = guitar.addComponent<TouchControl>();
    touch.Input = &input;
    touch.camera = camera;
    buildScreen(world, game, menu);
}

} // namespace game
