/*
 * Builds the draw-lines puzzle in one pass: services and sound, the run card on the left, the grid
 * in the middle, missions and buttons on the right, then the panels that open over them.
 * GameManager is the hub: it is given the labels, the grid, the timer and the sounds, while
 * UIEvents on the same object takes the exit and game-over buttons. A click on a mission stores it
 * in Mission::wantedMission and shows the level table, which fills itself from the level template.
 * Widgets are therefore made before the code that wires them, and each dialog is hidden once its
 * parts are connected.
 */
#include "game/scenes/DrawLineScene.hpp"

#include <string>

#include "engine/audio/AudioSource.hpp"
#include "engine/core/World.hpp"
#include "engine/ui/UiButton.hpp"
#include "engine/ui/UiCanvas.hpp"
#include "engine/ui/UiImage.hpp"
#include "engine/ui/UiLabel.hpp"
#include "engine/ui/UiPanel.hpp"
#include "engine/ui/UiProgressBar.hpp"
#include "game/ads/MobileAdsManager.hpp"
#include "game/content/Style.hpp"
#include "game/content/SynthBank.hpp"
#include "game/minigames/drawlines/BlackArea.hpp"
#include "game/minigames/drawlines/DataManager.hpp"
#include "game/minigames/drawlines/GameManager.hpp"
#include "game/minigames/drawlines/GridView.hpp"
#include "game/minigames/drawlines/LevelsManager.hpp"
#include "game/minigames/drawlines/LevelsTable.hpp"
#include "game/minigames/drawlines/Mission.hpp"
#include "game/minigames/drawlines/Missions.hpp"
#include "game/minigames/drawlines/TableLevel.hpp"
#include "game/minigames/drawlines/Timer2.hpp"
#include "game/minigames/drawlines/UIEvents.hpp"
#include "game/minigames/drawlines/levels/ShippedLevels.hpp"
#include "game/scenes/LoadingPanel.hpp"

namespace game {

namespace {
using namespace style;
using namespace drawlines;
using eng::Color;

// Pair colours: bright, far apart in hue, each clear against the cream cells.
const unsigned kPairColors[] = {0xE4622F, 0x2A9D8F, 0x4A90C8, 0xF6B93B, 0x8E5BB5, 0xD64541, 0x4E9A3E,
                                0xF28AB2, 0x1F5F8B, 0xB7791F, 0x6CC4A1, 0x7A4A2E, 0xA3C94A, 0x5A4FCF,
                                0xFF8C42, 0x2E8B57, 0xC2185B, 0x00A3C4, 0x9E9D24, 0x6D6875};

// Makes an icon, a caption and a number on one line and returns the number's label, the part that
// changes during play. valueRight is the right edge of a box 90 wide: the default 250 puts it at
// 160 to 250, and 420 in the game-over dialog puts it at 330 to 420.
eng::UiLabel& statRow(eng::Object& parent, const std::string& name, float y, const std::string& caption,
                      const std::string& iconName, Color tint, float valueRight = 250) {
    icon(parent, name + "Icon", {20, y, 30, 30}, iconName, tint);
    eng::UiLabel& text = label(parent, name + "Caption", {58, y, 200, 30}, caption, TextRole::Body);
    text.color = palette::inkSoft;
    eng::UiLabel& value =
        label(parent, name, {valueRight - 90, y, 90, 30}, "0", TextRole::Title, eng::TextAlign::Right);
    value.color = palette::ink;
    return value;
}

// Returns the card, not the scrim around it. The scrim is the card's parent, so callers show or
// hide the whole dialog through parent(); switching off the card alone would leave the scrim on
// screen.
eng::UiPanel& boardDialog(eng::Object& root, const std::string& name, float w, float h, const std::string& title) {
    eng::UiPanel& scrim = backdrop(root, name, palette::scrim);
    eng::UiPanel& card = panel(scrim.object(), name + "Card", {0, 0, w, h}, PanelKind::Dialog);
    // The card is placed with its size first, then anchored and moved to the middle of the scrim.
    card.setAnchor({0.5f, 0.5f});
    card.setPosition({0, 0});
    eng::UiLabel& t =
        label(card.object(), "Title", {20, 22, w - 40, 44}, title, TextRole::Heading, eng::TextAlign::Center);
    t.color = palette::ink;
    return card;
}

// One cell of the level table, in its locked look: lock visible, number and stars hidden, button
// not interactable. An unlocked cell has to change all four. The child names are the handles by
// which the parts can be found, so renaming one here affects whoever looks it up.
eng::Object& buildLevelTemplate(eng::World& world) {
    eng::Object& t = world.createTemplate("LevelTemplate");
    t.setTag("TableLevel");
    auto& b = t.addComponent<eng::UiButton>();
    b.place({0, 0, 96, 96});
    b.setAnchor({0.5f, 0});
    applyButtonLook(b, ButtonKind::Primary);
    b.cornerRadius = radius::medium;
    b.interactable = false;
    t.addComponent<TableLevel>();
    eng::UiLabel& title = label(t, "LevelTitle", {0, 10, 96, 50}, "1", TextRole::Heading, eng::TextAlign::Center);
    title.color = palette::white;
    title.object().setActive(false);
    icon(t, "Lock", {30, 24, 36, 36}, "lock", palette::white);
    // The three stars share a parent, so one setActive call shows or hides them together.
    eng::Object& stars = world.createObject("Stars", &t);
    const char* names[] = {"FirstStar", "SecondStar", "ThirdStar"};
    // The stars start at x 14, 38 and 62; the last ends at 84, inside the 96 wide button.
    for (int i = 0; i < 3; ++i) icon(stars, names[i], {14.0f + 24.0f * static_cast<float>(i), 62, 22, 22}, "star");
    stars.setActive(false);
    return t;
}
} // namespace

void buildDrawLineScene(eng::World& world) {
    // The ad service for the way out and the loading panel it leads through.
    world.createObject("MobileAdsManager").addComponent<MobileAdsManager>();
    buildLoadingPanel(world);
    world.createObject("DataManager").addComponent<DataManager>();

    eng::Object& audio = world.createObject("AudioSources");
    audio.addComponent<eng::AudioSource>(); // music
    // A second source on the same object, so effects have a volume of their own apart from the
    // music. This one goes to the manager below.
    auto& effects = audio.addComponent<eng::AudioSource>();
    effects.volume = 0.8f;

    eng::UiCanvas& canvas = style::canvas(world, "DrawLineCanvas");
    eng::Object& root = canvas.object();
    // Covers the whole screen but takes no pointer input.
    backdrop(root, "Background", palette::background).raycastTarget = false;

    // Left: the run.
    eng::UiPanel& runCard = panel(root, "RunCard", {36, 36, 280, 648});
    eng::Object& run = runCard.object();
    eng::UiLabel& heading = label(run, "GameTitle", {20, 18, 240, 44}, "Draw Lines", TextRole::Heading);
    heading.color = palette::primary;
    eng::UiLabel& level = label(run, "LevelLabel", {20, 64, 240, 32}, "Level 1", TextRole::Title);
    level.color = palette::ink;
    eng::UiLabel& missionName = label(run, "MissionName", {20, 94, 240, 24}, "", TextRole::Caption);
    missionName.color = palette::inkSoft;
    eng::UiLabel& cups = statRow(run, "Cups", 134, "Cups", "star", palette::gold);
    eng::UiLabel& best = statRow(run, "Best", 174, "Best run", "star", palette::accent);
    eng::UiLabel& coins = statRow(run, "Coins", 214, "Coins", "coin", palette::gold);
    eng::UiLabel& clock = label(run, "Time", {20, 262, 240, 28}, "Time : 0", TextRole::Body);
    clock.color = palette::inkSoft;
    // The timer lives on the clock label's own object, and the manager gets a reference to it
    // below.
    auto& timer = clock.object().addComponent<Timer2>();
    eng::UiLabel& left = label(run, "CountdownCaption", {20, 300, 240, 24}, "Time left", TextRole::Caption);
    left.color = palette::inkSoft;
    eng::UiProgressBar& countdown = progressBar(run, "Countdown", {20, 328, 240, 22}, 1, palette::accent);
    eng::UiLabel& help = label(run, "Help", {20, 380, 240, 150},
                               "Drag from a dot to its twin. Lines may not cross. Join every pair before the bar "
                               "runs out.",
                               TextRole::Body);
    help.wrap = true;
    help.color = palette::inkSoft;
    help.verticalAlign = eng::VerticalAlign::Top;

    // Middle: the board.
    eng::Object& gridObject = world.createObject("Grid", &root);
    auto& view = gridObject.addComponent<GridView>();
    view.place({352, 60, 600, 600});
    // The two pivots mark opposite corners of the grid, measured from its centre: half of 600 is
    // 300. Change them together with the size given to place.
    world.createObject("GridTopPivot", &gridObject).transform().localPosition = {-300, 300, 0};
    world.createObject("GridBottomPivot", &gridObject).transform().localPosition = {300, -300, 0};

    // Right: missions and the board's buttons.
    eng::UiPanel& side = panel(root, "SideCard", {988, 36, 256, 648});
    eng::Object& sideObject = side.object();
    eng::UiLabel& missionsTitle = label(sideObject, "MissionsTitle", {20, 16, 216, 36}, "Missions", TextRole::Title);
    missionsTitle.color = palette::ink;
    eng::Object& missionsObject = world.createObject("Missions", &sideObject);
    missionsObject.addComponent<Missions>();
    const auto& content = ShippedMissions();
    for (std::size_t i = 0; i < content.size(); ++i) {
        const MissionContent& mc = content[i];
        // Rows are 74 apart, 62 of button and 12 of gap, so the first three start at y 62, 136 and
        // 210.
        eng::UiButton& b = button(missionsObject, "Mission-" + std::to_string(i + 1),
                                  {20, 62 + 74 * static_cast<float>(i), 216, 62}, "", ButtonKind::Primary);
        b.color = Color::rgb(mc.colorHex);
        b.object().setTag("Mission");
        // Rows and columns are stored twice, here and in the Mission below. Both come from the
        // same content entry and have to stay equal.
        auto& levels = b.object().addComponent<LevelsManager>();
        levels.numberOfRows = mc.rows;
        levels.numberOfCols = mc.cols;
        for (const auto& pairs : mc.levels) {
            // A fresh Level for each puzzle, so moving it into the list at the end leaves nothing
            // behind for the next one.
            Level lv;
            for (const auto& [a, z] : pairs) {
                // Each content pair holds the cell indices of two matching dots. They are copied
                // as they are, with no check against rows * cols.
                Level::DotsPair pair;
                pair.firstDot.index = a;
                pair.secondDot.index = z;
                lv.dotsPairs.push_back(pair);
            }
            levels.levels.push_back(std::move(lv));
        }
        auto& mission = b.object().addComponent<Mission>();
        mission.missionTitle = mc.title;
        mission.missionColor = Color::rgb(mc.colorHex);
        mission.rowsNumber = mc.rows;
        mission.colsNumber = mc.cols;
        mission.secondsPerLevel = mc.secondsPerLevel;
        eng::UiLabel& t = label(b.object(), "Title", {14, 6, 160, 30}, mc.title, TextRole::Title);
        t.color = palette::white;
        eng::UiLabel& size = label(b.object(), "Size", {14, 34, 160, 22},
                                   std::to_string(mc.rows) + " x " + std::to_string(mc.cols), TextRole::Caption);
        size.color = palette::white;
        icon(b.object(), "Lock", {172, 15, 32, 32}, "lock", palette::white);
    }
    eng::UiButton& hint = button(sideObject, "ButtonHint", {20, 384, 216, 60}, "Hint", ButtonKind::Accent, "tv");
    eng::UiButton& restart =
        button(sideObject, "ButtonRefresh", {20, 456, 216, 60}, "Clear board", ButtonKind::Secondary, "arrow_left");
    eng::UiButton& exit = button(sideObject, "ButtonExit", {20, 568, 216, 60}, "Leave", ButtonKind::Danger, "back");

    // The game manager and its events.
    eng::Object& managerObject = world.createObject("GameManager");
    auto& manager = managerObject.addComponent<GameManager>();
    // From here the manager is given what it drives. The game-over panel and its labels follow
    // further down, once they exist.
    manager.obj_value = missionsObject;
    manager.timer = timer;
    manager.grid = view;
    manager.cup1 = cups;
    manager.cup2_best = best;
    manager.coin = coins;
    manager.currentlevel = level;
    manager.missionName = missionName;
    manager.progress = countdown;
    manager.effectsAudioSource = effects;
    manager.waterBubbleSFX = SynthBank::of(world).clip("click");
    manager.connectedSFX = SynthBank::of(world).clip("coin");
    // The order of kPairColors is kept, so a colour has the same index in both lists. The table
    // has 20 entries.
    for (unsigned hex : kPairColors) manager.color_cell.push_back(Color::rgb(hex));
    // Grid and manager refer to each other: manager.grid was set above, and this is the way back.
    view.manager = manager;
    auto& events = managerObject.addComponent<UIEvents>();
    events._manager = manager;
    hint.addListener(manager, &GameManager::ShowRewardedAd);
    // The manager also keeps the hint button itself, besides being called by it.
    manager.hintButton = hint;
    restart.addListener(manager, &GameManager::RefreshGrid);
    exit.addListener(events, &UIEvents::ButtonIsExitGame);

    // The level table of a mission, opened from its button.
    eng::UiPanel& table = boardDialog(root, "LevelsPanel", 640, 420, "Mission");
    // The lookup has to come before the rename, since boardDialog names the label Title. The
    // result is used without a null check, which holds because boardDialog creates that child.
    eng::Object& topTitle = *table.object().findChild("Title");
    topTitle.setName("TopTitle");
    auto& levelsTable = table.object().addComponent<LevelsTable>();
    levelsTable.topTitle = *topTitle.getComponent<eng::UiLabel>();
    eng::Object& grid = world.createObject("Levels", &table.object());
    // The area is 240 high, the same span as windowMinY to windowMaxY below, so these numbers
    // change together. It ends at 84 + 240 = 324, just above the Close button at 334.
    grid.addComponent<eng::UiWidget>().place({0, 84, 640, 240});
    levelsTable.levelsParent = grid;
    levelsTable.levelTemplate = buildLevelTemplate(world);
    levelsTable.board = manager;
    levelsTable.windowMinY = 0;
    levelsTable.windowMaxY = 240;
    eng::UiButton& closeTable =
        button(table.object(), "ButtonClose", {220, 334, 200, 60}, "Close", ButtonKind::Secondary);
    // The scrim, which is what opening and closing the table switches.
    eng::Object& tableScrim = *table.object().parent();
    // Holds a Ref and goes through ifLive, so a late click on a destroyed panel has no effect.
    closeTable.onClick.add([scrim = eng::Ref<eng::Object>(tableScrim)] {
        eng::ifLive(scrim, [](eng::Object& o) { o.setActive(false); });
    });
    // Relies on each child of Missions being a mission button made in the loop above. A child
    // without a UiButton or a Mission would be dereferenced as null here.
    for (eng::Object* m : missionsObject.children()) {
        auto* b = m->getComponent<eng::UiButton>();
        b->onClick.add(
            [mission = eng::Ref<Mission>(*m->getComponent<Mission>()), scrim = eng::Ref<eng::Object>(tableScrim)] {
                eng::ifLive(mission, [&](Mission& chosen) {
                    // Set before the panel is shown, so the mission is already chosen when the
                    // table rebuilds.
                    Mission::wantedMission = chosen;
                    eng::ifLive(scrim, [](eng::Object& o) {
                        o.setActive(false); // showing it again rebuilds the table
                        o.setActive(true);
                    });
                });
            });
    }
    // Hidden only after the click handlers hold their references to it.
    tableScrim.setActive(false);

    // Game over: the run so far and the ways on.
    eng::UiPanel& over = boardDialog(root, "GameOverPanel", 460, 400, "Time's up!");
    eng::Object& o = over.object();
    // These labels repeat the run's figures in the dialog and are separate from the ones on the
    // run card, so the manager needs both sets.
    eng::UiLabel& overCups = statRow(o, "OverCups", 96, "Cups this run", "star", palette::gold, 420);
    eng::UiLabel& overBest = statRow(o, "OverBest", 140, "Best run", "star", palette::accent, 420);
    eng::UiLabel& overCoins = statRow(o, "OverCoins", 184, "Coins won", "coin", palette::gold, 420);
    eng::UiButton& again = button(o, "ButtonAgain", {40, 300, 180, 64}, "Try again", ButtonKind::Primary, "play");
    eng::UiButton& back = button(o, "ButtonBack", {240, 300, 180, 64}, "Leave", ButtonKind::Secondary, "back");
    again.addListener(events, &UIEvents::LoadGameScene);
    back.addListener(events, &UIEvents::BackTOSelectGameScene);
    // The manager and UIEvents both hold this same scrim, so either can switch the whole dialog.
    manager.over_obj = *o.parent();
    manager.cup1_over = overCups;
    manager.cup2_over = overBest;
    manager.coin_over = overCoins;
    events._obj_result = *o.parent();
    o.parent()->setActive(false);

    // Leave? (the countdown waits while it shows)
    eng::UiPanel& ask = boardDialog(root, "ExitConfirm", 460, 250, "Leave the puzzle?");
    eng::UiLabel& askText = label(ask.object(), "Text", {30, 74, 400, 60}, "Your coins are paid when you leave.",
                                  TextRole::Body, eng::TextAlign::Center);
    askText.color = palette::inkSoft;
    eng::UiButton& yes = button(ask.object(), "ButtonYes", {40, 156, 180, 64}, "Yes", ButtonKind::Danger);
    eng::UiButton& no = button(ask.object(), "ButtonNo", {240, 156, 180, 64}, "Keep playing", ButtonKind::Secondary);
    yes.addListener(events, &UIEvents::ButtonYes);
    no.addListener(events, &UIEvents::ButtonNo);
    // The scrim again, so that hiding it takes the card and both buttons along.
    events._obj_isexit = *ask.object().parent();
    ask.object().parent()->setActive(false);

    // The fade between levels, over everything.
    eng::UiPanel& fade = backdrop(root, "BlackArea", Color::rgb(0x2E1F15));
    // The fade spans the whole screen, so as a raycast target it would take the clicks meant for
    // the board.
    fade.raycastTarget = false;
    fade.object().addComponent<BlackArea>();
}

} // namespace game
