/*
 * Builds the 2048 game from two halves that share one Game component: a board of 3D tiles seen by
 * an orthographic camera, and a canvas with scores, the computer player's controls and two
 * dialogs. Game receives templates for tiles and cells and references to the widgets it updates,
 * while the buttons call back into it. Game therefore has to exist before buildScreen runs.
 */
#include "game/scenes/Game2048Scene.hpp"

#include <string>

#include "engine/core/World.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/MeshBuilder.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/TextRenderer.hpp"
#include "engine/ui/UiButton.hpp"
#include "engine/ui/UiCanvas.hpp"
#include "engine/ui/UiImage.hpp"
#include "engine/ui/UiLabel.hpp"
#include "engine/ui/UiPanel.hpp"
#include "engine/ui/UiToggle.hpp"
#include "game/ads/MobileAdsManager.hpp"
#include "game/content/Style.hpp"
#include "game/minigames/MiniGameFrame.hpp"
#include "game/minigames/game2048/Game.hpp"
#include "game/minigames/game2048/Tile.hpp"
#include "game/minigames/game2048/TileAnimator.hpp"
#include "game/scenes/LoadingPanel.hpp"

namespace game {

namespace {
using namespace style;
using game2048::Game;

// An unlit material, so lights do not change the colour of tiles, cells or board.
eng::Material flat(eng::Color c) {
    eng::Material m;
    m.color = c;
    m.unlit = true;
    return m;
}

// The pattern for a tile: a rounded face, a number as its child, and the Tile and TileAnimator
// components. The tag is taken from Game::kTileTag, so both sides use one constant.
eng::Object& buildTileTemplate(eng::World& world) {
    eng::Object& tile = world.createTemplate("Tile");
    tile.setTag(Game::kTileTag);
    auto& face = tile.addComponent<eng::MeshRenderer>(eng::MeshBuilder().roundedBox({1, 1, 0.3f}, 0.14f).buildShared(),
                                                      flat(palette::surface));
    face.castShadows = false;
    eng::Object& number = world.createObject("Label", &tile);
    // The face is 0.3 deep, so its front lies at z -0.15. At -0.16 the number floats just before
    // it, on the side of the camera; any nearer to zero than -0.15 and the face would cover it.
    number.transform().localPosition = {0, 0, -0.16f};
    // Tiles stand turned half a turn on the board; the number turns back to read upright.
    number.transform().setLocalEulerAngles({0, 0, 180});
    auto& text = number.addComponent<eng::TextRenderer>();
    text.bold = true;
    text.characterSize = 0.5f;
    tile.addComponent<game2048::Tile>();
    tile.addComponent<game2048::TileAnimator>();
    return tile;
}

eng::Object& buildCellTemplate(eng::World& world) {
    eng::Object& cell = world.createTemplate("Cell");
    // Slightly thinner than a tile, 0.28 against 0.3, with the same rounding and footprint.
    auto& r = cell.addComponent<eng::MeshRenderer>(eng::MeshBuilder().roundedBox({1, 1, 0.28f}, 0.14f).buildShared(),
                                                   flat(eng::Color::rgb(0xE9D3B4)));
    r.castShadows = false;
    return cell;
}

void buildBoard(eng::World& world) {
    eng::Object& cameraObject = world.createObject("BoardCamera");
    cameraObject.setTag("MainCamera");
    // The board a little above the middle, clear of the banner at the bottom.
    cameraObject.transform().localPosition = {0.05f, -0.3f, -10};
    auto& camera = cameraObject.addComponent<eng::Camera>();
    camera.projection = eng::Camera::Projection::Orthographic;
    camera.orthographicSize = 3.9f;
    camera.nearClip = 1;
    camera.farClip = 20;
    camera.clear = eng::Camera::Clear::SolidColor;
    camera.backgroundColor = palette::background;

    eng::Object& back = world.createObject("BoardBack");
    // The plate is 0.6 deep and centred at z 0.3, so its front face lies at z 0. Its x matches the
    // camera's, and its y is 0.35 above the camera's.
    back.transform().localPosition = {0.05f, 0.05f, 0.3f};
    auto& r = back.addComponent<eng::MeshRenderer>(
        eng::MeshBuilder().roundedBox({5.5f, 5.5f, 0.6f}, 0.3f).buildShared(), flat(eng::Color::rgb(0xC9A77F)));
    r.castShadows = false;
}

// Creates the widgets and fills in Game's references to them as it goes. Widgets whose content
// never changes, such as the help text, are not handed over.
void buildScreen(eng::World& world, Game& game) {
    eng::UiCanvas& canvas = style::canvas(world, "Game2048Canvas");
    eng::Object& root = canvas.object();

    eng::UiButton& exit = iconButton(root, "ButtonExit", {54, 54}, "back", ButtonKind::Secondary, 60);
    if (auto* i = exit.object().findChild("Icon")) i->getComponent<eng::UiImage>()->color = palette::ink;
    exit.addListener(game, &Game::ButtonIsExitGame);

    eng::UiLabel& title = label(root, "Title", {40, 110, 260, 80}, "2048", TextRole::Display);
    title.fontSize = 64;
    title.color = palette::primary;
    game._text_Score = &statCard(root, "Score", "Score", {40, 200, 260, 84}, "star");
    game._text_Best = &statCard(root, "Best", "Best", {40, 300, 260, 84}, "heart");
    game._text_coin = &statCard(root, "Coins", "Coins this game", {40, 400, 260, 84}, "coin");
    eng::UiLabel& help =
        label(root, "Help", {40, 500, 280, 60}, "Swipe, drag or press the\narrow keys", TextRole::Body);
    help.color = palette::inkSoft;

    // The computer player: on or off, and how far ahead it looks.
    eng::UiPanel& solverCard = panel(root, "Solver", {0, 0, 260, 220}, PanelKind::Card);
    solverCard.setAnchor({1, 0});
    // The position is the card's centre, measured from the top right corner: half of 260 is 130
    // and half of 220 is 110, which leaves a margin of 40 at the right and puts the top at 200.
    solverCard.setPosition({-40 - 130, 200 + 110});
    eng::Object& s = solverCard.object();
    label(s, "Caption", {20, 16, 140, 40}, "Auto", TextRole::Title);
    eng::UiToggle& autoToggle = toggle(s, "AutoToggle", {164, 18, 76, 40}, false);
    // The lambda holds a Ref to the game, so a change of the toggle after the game is gone is
    // ignored.
    autoToggle.onValueChanged.add(
        [ref = eng::Ref<Game>(&game)](bool on) { eng::ifLive(ref, [on](Game& g) { g.SetSolver(on); }); });
    game.autoToggle = &autoToggle;
    eng::UiLabel& depthCaption = label(s, "DepthCaption", {20, 76, 220, 28}, "Looks ahead", TextRole::Body);
    depthCaption.color = palette::inkSoft;
    // Entry d belongs to the button with caption d + 1, so the order of the three handlers
    // matters.
    void (Game::*const depthHandlers[3])() = {&Game::ButtonDepth1, &Game::ButtonDepth2, &Game::ButtonDepth3};
    for (int d = 0; d < 3; ++d) {
        // The buttons start at x 20, 96 and 172. The last ends at 240, leaving the same margin of
        // 20 as on the left. The first one starts in the Primary look, the others in Secondary.
        eng::UiButton& b = button(s, "ButtonDepth" + std::to_string(d + 1), {20 + d * 76.0f, 116, 68, 60},
                                  std::to_string(d + 1), d == 0 ? ButtonKind::Primary : ButtonKind::Secondary);
        b.addListener(game, depthHandlers[d]);
        game.depthButtons[static_cast<std::size_t>(d)] = &b;
    }
    eng::UiLabel& depthHint =
        label(s, "DepthHint", {20, 182, 220, 24}, "moves", TextRole::Caption, eng::TextAlign::Center);
    depthHint.color = palette::inkSoft;

    // Exit dialog.
    eng::UiPanel& exitDialog = dialog(root, "Game_IsExit", "Leave this game?", 250);
    eng::Object& e = exitDialog.object();
    eng::UiLabel& exitText = label(e, "Text", {24, 76, 432, 56}, "Ending the game saves your best score.",
                                   TextRole::Body, eng::TextAlign::Center);
    exitText.color = palette::inkSoft;
    button(e, "ButtonYes", {40, 156, 190, 64}, "End game", ButtonKind::Danger).addListener(game, &Game::ButtonYes);
    button(e, "ButtonNo", {250, 156, 190, 64}, "Play on", ButtonKind::Primary).addListener(game, &Game::ButtonNo);
    // dialog returns the card; its parent is what gets hidden here and stored in Game_IsExit, so
    // the whole dialog switches as one.
    exitDialog.object().parent()->setActive(false);
    game.Game_IsExit = exitDialog.object().parent();

    // Game over.
    eng::UiPanel& overDialog = dialog(root, "Game_Over", "Game over", 330);
    eng::Object& o = overDialog.object();
    // Adds one caption and number to the game-over dialog. target is a reference to a field of
    // Game, so the assignment inside stores the new label there directly.
    auto row = [&](const std::string& name, const std::string& caption, float y, eng::Ref<eng::UiLabel>& target) {
        eng::UiLabel& c = label(o, name + "Caption", {60, y, 200, 36}, caption, TextRole::Title);
        c.color = palette::inkSoft;
        target = &label(o, name, {260, y, 160, 36}, "0", TextRole::Title, eng::TextAlign::Right);
    };
    row("OverScore", "Score", 84, game._text_over_score);
    row("OverBest", "Best", 126, game._text_over_bestscore);
    row("OverCoin", "Coins", 168, game._text_over_coin);
    button(o, "ButtonRestart", {40, 236, 190, 64}, "Again", ButtonKind::Primary, "play")
        .addListener(game, &Game::RestartGame);
    button(o, "ButtonLeave", {250, 236, 190, 64}, "Leave", ButtonKind::Accent).addListener(game, &Game::ExitGame);
    overDialog.object().parent()->setActive(false);
    game.Game_Over = overDialog.object().parent();
}
} // namespace

void buildGame2048Scene(eng::World& world) {
    // The advert service and the loading panel; no app-wide back button here, the game's own
    // back key leads to its exit dialog.
    world.createObject("MobileAdsManager").addComponent<MobileAdsManager>();
    buildLoadingPanel(world);
    buildBoard(world);

    eng::Object& controller = world.createObject("GameController");
    // MiniGameFrame and Game share one object, and Game also gets a direct reference to the frame.
    auto& frame = controller.addComponent<MiniGameFrame>();
    auto& game = controller.addComponent<Game>();
    game.frame = &frame;
    // Both templates are set here, before buildScreen connects the first button to the game.
    game.slider = &buildTileTemplate(world);
    game.cell = &buildCellTemplate(world);
    buildScreen(world, game);
}

} // namespace game
