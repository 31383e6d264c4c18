/*
 * Builds the mini-game hub from one table of nine entries. The table's scene names go to the
 * LittleGameController, which is then asked which games exist, and each of those gets a tile in a
 * centred grid. A tile's button calls the LittleGameSelectorUI handler with the same index as its
 * table entry. The index is therefore shared by the table, the handler list and the controller's
 * names, and all three must keep one order.
 */
#include "game/scenes/LittleGameSelectorScene.hpp"

#include <string>
#include <vector>

#include "engine/core/World.hpp"
#include "engine/render/Camera.hpp"
#include "engine/ui/UiButton.hpp"
#include "engine/ui/UiCanvas.hpp"
#include "engine/ui/UiImage.hpp"
#include "engine/ui/UiLabel.hpp"
#include "engine/ui/UiPanel.hpp"
#include "engine/ui/UiTween.hpp"
#include "game/content/Style.hpp"
#include "game/minigames/LittleGameController.hpp"
#include "game/minigames/LittleGameSelectorUI.hpp"
#include "game/minigames/game2048/Tile.hpp"
#include "game/scenes/LoadingPanel.hpp"

namespace game {

namespace {
using namespace style;
using eng::Color;

// The hub's nine buttons: the scene each loads, the game's name and how its picture looks.
struct HubGame {
    // Also decides the picture: "Game2048" and "GameDrawLine" are matched by name in buildTile and
    // painted from panels, so renaming either scene here means changing the test there.
    const char* scene;
    const char* title;
    Color colour;
    const char* picture; // an icon of the atlas, or empty for the 2048 tiles
    const char* glyph;   // text drawn on the picture, when the game is best told by one
};

// Unused texts are empty strings and must not be null, because buildTile reads their first
// character to see whether there is anything to draw.
const HubGame kHubGames[9] = {
    {"Game2048", "2048", palette::primary, "", ""},
    {"GameMemory", "Memory cards", palette::accent, "star", ""},
    {"GameMath", "Math quiz", palette::sky, "", "1+2"},
    {"GameDrawLine", "Draw lines", palette::success, "", ""},
    {"GameBreak", "Brick breaker", palette::heart, "", "\u25A0\u25A0\u25A0"},
    {"GameMusic", "Guitar", palette::gold, "music", ""},
    {"GamePiano", "Piano", palette::ink, "music", ""},
    {"GameZigzag", "Zigzag", palette::water, "arrow_up", ""},
    {"", "", palette::disabled, "", ""}, // the ninth button has no game yet
};

// The start handlers take no argument, so each index needs a method of its own; this list turns a
// table index into the one to call.
void (LittleGameSelectorUI::*const kStart[9])() = {
    &LittleGameSelectorUI::StartLittleGame_0, &LittleGameSelectorUI::StartLittleGame_1,
    &LittleGameSelectorUI::StartLittleGame_2, &LittleGameSelectorUI::StartLittleGame_3,
    &LittleGameSelectorUI::StartLittleGame_4, &LittleGameSelectorUI::StartLittleGame_5,
    &LittleGameSelectorUI::StartLittleGame_6, &LittleGameSelectorUI::StartLittleGame_7,
    &LittleGameSelectorUI::StartLittleGame_8,
};

constexpr float kTileW = 300;
constexpr float kTileH = 230;
constexpr float kTileGap = 28;

// Four small numbered tiles, as the board shows them.
void paint2048(eng::Object& picture) {
    const int values[4] = {2, 4, 8, 2048};
    for (int i = 0; i < 4; ++i) {
        // The remainder gives the column and the quotient the row. For i = 3 that is column 1, row
        // 1, so x is 130, y is 68 and the tile's corner lands at (148, 68).
        const float x = 62 + static_cast<float>(i % 2) * 68;
        const float y = 6 + static_cast<float>(i / 2) * 62;
        eng::UiPanel& t = panel(picture, "Tile" + std::to_string(values[i]), {x + 18, y, 60, 56}, PanelKind::Card);
        t.color = game2048::Tile::faceColour(values[i]);
        t.cornerRadius = radius::small;
        // The four digits of 2048 take the smaller text role to fit the 60 wide tile; the
        // one-digit values use the larger one.
        eng::UiLabel& n = label(t.object(), "Number", {0, 0, 60, 56}, std::to_string(values[i]),
                                values[i] < 100 ? TextRole::Heading : TextRole::Body, eng::TextAlign::Center);
        n.bold = true;
        n.color = game2048::Tile::numberColour(values[i]);
    }
}

// Two pairs of dots on a small grid, one pair joined by its line, as the board draws them.
void paintDrawLines(eng::Object& picture) {
    constexpr float kCell = 34, kDot = 22, kLine = 10;
    // Centres a grid of 4 by 3 cells in the picture, which is 268 wide and 136 high. The origin
    // comes to (66, 17), so the middle of cell (0, 0) is at (83, 34).
    const eng::Vec2 origin{(kTileW - 32) / 2 - 2 * kCell, 68 - 1.5f * kCell};
    const auto at = [&](int column, int row) {
        return eng::Vec2{origin.x + (static_cast<float>(column) + 0.5f) * kCell,
                         origin.y + (static_cast<float>(row) + 0.5f) * kCell};
    };
    const auto dot = [&](int column, int row, eng::Color colour) {
        const eng::Vec2 c = at(column, row);
        eng::UiPanel& d = panel(picture, "Dot", {c.x - kDot / 2, c.y - kDot / 2, kDot, kDot}, PanelKind::Card);
        d.color = colour;
        // A radius of half the side turns the square panel into a round dot.
        d.cornerRadius = kDot / 2;
    };
    // The joined pair: right along the top row, then down the last column.
    const eng::Vec2 a = at(0, 0), corner = at(3, 0), b = at(3, 2);
    // Each bar reaches half a line's width past both of its end points. The across bar runs from x
    // = 78 to 190 and the down bar starts at x = 180, so they overlap in a full square at the
    // corner and leave no notch.
    eng::UiPanel& across =
        panel(picture, "Line", {a.x - kLine / 2, a.y - kLine / 2, corner.x - a.x + kLine, kLine}, PanelKind::Card);
    eng::UiPanel& down =
        panel(picture, "Line", {b.x - kLine / 2, corner.y - kLine / 2, kLine, b.y - corner.y + kLine}, PanelKind::Card);
    for (eng::UiPanel* l : {&across, &down}) {
        l->color = palette::primary;
        l->cornerRadius = kLine / 2;
    }
    // The dots are added after the bars so that they cover the bars' ends.
    dot(0, 0, palette::primary);
    dot(3, 2, palette::primary);
    // The second pair stays unjoined, and both of its cells lie off the first pair's path.
    dot(0, 2, palette::sky);
    dot(2, 1, palette::sky);
}

// `centre` is an offset from the middle of the screen, and `index` is the game's place in the
// table, not its place in the grid. The tile is laid out at full size and then scaled as a whole,
// so the measures inside it stay the same for both grid sizes.
void buildTile(eng::Object& parent, const HubGame& game, int index, eng::Vec2 centre, float scale,
               LittleGameSelectorUI& ui) {
    eng::UiButton& b =
        button(parent, "ButtonGame" + std::to_string(index), {0, 0, kTileW, kTileH}, "", ButtonKind::Secondary);
    b.setAnchor({0.5f, 0.5f});
    b.setPosition(centre);
    b.setScale({scale, scale});
    b.addListener(ui, kStart[index]);
    eng::Object& tile = b.object();

    eng::UiPanel& picture = panel(tile, "Picture", {16, 16, kTileW - 32, 136}, PanelKind::Sunken);
    picture.color = game.colour;
    eng::Object& p = picture.object();
    // The name is wrapped in a string because comparing two char pointers would compare addresses,
    // not text.
    if (std::string(game.scene) == "Game2048") {
        picture.color = palette::surfaceAlt;
        paint2048(p);
    } else if (std::string(game.scene) == "GameDrawLine") {
        picture.color = palette::surfaceAlt;
        paintDrawLines(p);
    } else if (*game.picture) {
        icon(p, "Icon", {(kTileW - 32) / 2 - 48, 20, 96, 96}, game.picture);
    }
    // Tested apart from the pictures above, so an entry may have both an icon and a glyph, with
    // the glyph on top.
    if (*game.glyph) {
        eng::UiLabel& g =
            label(p, "Glyph", {0, 0, kTileW - 32, 136}, game.glyph, TextRole::Display, eng::TextAlign::Center);
        g.color = palette::white;
    }
    label(tile, "Name", {16, 162, kTileW - 32, 48}, game.title, TextRole::Heading, eng::TextAlign::Center);
}
} // namespace

void buildLittleGameSelectorScene(eng::World& world) {
    buildSceneFlow(world, "Scene_LivingRoom");

    eng::Object& cameraObject = world.createObject("HubCamera");
    auto& camera = cameraObject.addComponent<eng::Camera>();
    camera.clear = eng::Camera::Clear::SolidColor;
    camera.backgroundColor = palette::background;

    eng::Object& controllerObject = world.createObject("LittleGameController");
    auto& controller = controllerObject.addComponent<LittleGameController>();
    // Every entry is added, even the one with an empty name, so that the controller's indices
    // equal the table's. This has to happen before HasGame is asked below.
    for (const HubGame& g : kHubGames) controller.SceneNames.emplace_back(g.scene);

    eng::UiCanvas& canvas = style::canvas(world, "HubCanvas");
    eng::Object& root = canvas.object();
    auto& ui = root.addComponent<LittleGameSelectorUI>();
    ui.litteGameCtl = &controller;

    eng::UiButton& back = iconButton(root, "ButtonBack", {54, 54}, "back", ButtonKind::Secondary, 60);
    // iconButton returns only the button, so its picture is found by name to be recoloured for the
    // light background.
    if (auto* i = back.object().findChild("Icon")) i->getComponent<eng::UiImage>()->color = palette::ink;
    back.addListener(ui, &LittleGameSelectorUI::BackToMainGame);

    eng::UiLabel& title =
        label(root, "Title", {0, 0, 600, 60}, "Mini games", TextRole::Display, eng::TextAlign::Center);
    title.setAnchor({0.5f, 0});
    title.setPosition({0, 64});
    title.color = palette::primary;
    eng::UiLabel& hint = label(root, "Hint", {0, 0, 700, 30}, "Play a game, earn coins for your dogs", TextRole::Body,
                               eng::TextAlign::Center);
    hint.setAnchor({0.5f, 0});
    hint.setPosition({0, 112});
    hint.color = palette::inkSoft;

    // Only the games this build has get a tile; the tiles fill the grid from the top-left,
    // each row centred. Up to six stand in rows of three; more stand in two rows of four, a
    // little smaller, so every tile stays under the title and above the screen's foot.
    std::vector<int> shown;
    for (int i = 0; i < 9; ++i)
        if (controller.HasGame(i)) shown.push_back(i);
    const int count = static_cast<int>(shown.size());
    const int columns = count > 6 ? 4 : 3;
    const float scale = count > 6 ? 0.9f : 1.0f;
    // Rounds up: 7 games in 4 columns give (7 + 3) / 4 = 2 rows. With no games it gives 0 and the
    // loop below does not run.
    const int rows = (count + columns - 1) / columns;
    const float stepX = kTileW * scale + kTileGap, stepY = kTileH * scale + kTileGap;
    for (int k = 0; k < count; ++k) {
        const int row = k / columns;
        // The last row holds only what is left, and centring depends on that number. With 7 games
        // the second row has 7 - 4 = 3 tiles.
        const int inRow = row == rows - 1 ? count - row * columns : columns;
        // Measures the column from the middle of its row. With 7 games the step is 270 + 28 = 298,
        // so the three tiles of the second row stand at -298, 0 and 298.
        const float x = (static_cast<float>(k % columns) - static_cast<float>(inRow - 1) * 0.5f) * stepX;
        // The added 40 moves the grid below the screen's middle to make room for the title and
        // hint. With two rows of scaled tiles the step is 235, so the rows are centred at -77.5
        // and 157.5.
        const float y = 40 + (static_cast<float>(row) - static_cast<float>(rows - 1) * 0.5f) * stepY;
        // `k` counts grid places while `shown` holds table indices. They differ once a game is
        // left out, so the tile's entry and handler must come from this value.
        const int game = shown[static_cast<std::size_t>(k)];
        buildTile(root, kHubGames[game], game, {x, y}, scale, ui);
    }
}

} // namespace game
