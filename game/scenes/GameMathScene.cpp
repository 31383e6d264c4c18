/*
 * Lays out the arithmetic quiz as four windows under one canvas: a menu, the play page, a result
 * dialog and an exit dialog. Each builder creates its widgets, binds the buttons and stores in the
 * game controller the windows and labels that change later. The menu is the one window not
 * switched off here, so it is what the player meets first. Sound has a controller of its own,
 * which must exist before the menu binds its sound button. Timing, scoring and moving between
 * windows are left to the controllers.
 */
#include "game/scenes/GameMathScene.hpp"

#include <string>

#include "engine/audio/AudioSource.hpp"
#include "engine/core/World.hpp"
#include "engine/render/Camera.hpp"
#include "engine/ui/UiButton.hpp"
#include "engine/ui/UiCanvas.hpp"
#include "engine/ui/UiImage.hpp"
#include "engine/ui/UiLabel.hpp"
#include "engine/ui/UiPanel.hpp"
#include "engine/ui/UiProgressBar.hpp"
#include "game/ads/MobileAdsManager.hpp"
#include "game/content/Style.hpp"
#include "game/content/SynthBank.hpp"
#include "game/minigames/math/GameMathController.hpp"
#include "game/minigames/math/MathSounds.hpp"
#include "game/minigames/math/SoundController.hpp"
#include "game/scenes/LoadingPanel.hpp"

namespace game {

namespace {
using namespace style;
using eng::Color;

// The only address the quiz links to: the game's own page.
constexpr const char* kMoreGamesUrl = "https://pethouse.example/games";

// Returns the page's object instead of its panel, as callers use it as a parent for widgets and as
// the window to switch.
eng::Object& screen(eng::Object& root, const std::string& name) {
    eng::UiPanel& p = backdrop(root, name, palette::background);
    return p.object();
}

// Makes a hidden window of two layers, a dimming backdrop and a card on top, and returns the card
// for the caller to fill. The window to show or hide is the card's parent; activating the card
// alone would not bring it up under an inactive backdrop.
eng::Object& quizDialog(eng::Object& root, const std::string& name, float height, const std::string& title) {
    eng::UiPanel& scrim = backdrop(root, name, palette::scrim);
    scrim.object().setActive(false);
    // Centred on the 1280 by 720 layout: a width of 480 starts at x = 400, and a height of 250
    // gives y = 360 - 125 = 235.
    eng::UiPanel& card = panel(scrim.object(), "Dialog", {640 - 240, 360 - height / 2, 480, height}, PanelKind::Dialog);
    eng::UiLabel& t = label(card.object(), "Title", {20, 24, 440, 48}, title, TextRole::Title, eng::TextAlign::Center);
    t.color = palette::ink;
    return card.object();
}

// Builds a pill with icon, caption and number, and returns a reference to the number, the part
// that changes. The icon is centred by height: in a 64-high pill it starts at (64 - 36) / 2 = 14.
eng::Ref<eng::UiLabel> stat(eng::Object& parent, const std::string& name, const eng::UiRect& rect,
                            const std::string& caption, const std::string& iconName) {
    eng::UiPanel& pill = panel(parent, name + "Pill", rect, PanelKind::Card);
    icon(pill.object(), name + "Icon", {14, (rect.h - 36) / 2, 36, 36}, iconName);
    eng::UiLabel& c = label(pill.object(), name + "Caption", {60, 8, rect.w - 70, 20}, caption, TextRole::Caption);
    c.color = palette::inkSoft;
    eng::UiLabel& v = label(pill.object(), name, {60, 26, rect.w - 70, 34}, "0", TextRole::Title);
    v.color = palette::ink;
    return eng::Ref<eng::UiLabel>(&v);
}

// Fills both controllers: the window reference goes to game, the sound button's picture and text
// label go to sound.
void buildMenu(eng::Object& root, GameMathController& game, SoundController& sound) {
    eng::Object& menu = screen(root, "MenuWindow");
    game.menuWindow = menu;
    eng::UiPanel& card = panel(menu, "Card", {640 - 260, 105, 520, 500}, PanelKind::Card);
    eng::Object& c = card.object();
    eng::UiLabel& title = label(c, "Title", {20, 34, 480, 70}, "Quick Math", TextRole::Display, eng::TextAlign::Center);
    title.color = palette::primary;
    eng::UiLabel& tag = label(c, "Tagline", {20, 104, 480, 30}, "Beat the clock: tap the right answer", TextRole::Body,
                              eng::TextAlign::Center);
    tag.color = palette::inkSoft;
    // The four signs in the answers' colours.
    const char* signs[] = {"+", "-", "\u00D7", "\u00F7"};
    // The same four colours are listed again for the answers in buildPlay; change both lists
    // together or the match is lost.
    const Color colours[] = {palette::primary, palette::accent, palette::sky, Color::rgb(0x8E6BBF)};
    for (int i = 0; i < 4; ++i) {
        // Chips start at x = 150, 210, 270 and 330; at 44 wide that leaves 16 between neighbours.
        eng::UiPanel& chip = panel(c, std::string("Sign") + std::to_string(i),
                                   {static_cast<float>(150 + i * 60), 146, 44, 44}, PanelKind::Pill);
        chip.color = colours[i];
        eng::UiLabel& sign =
            label(chip.object(), "Text", {0, 0, 44, 44}, signs[i], TextRole::Title, eng::TextAlign::Center);
        sign.color = palette::white;
    }
    eng::UiButton& play = button(c, "ButtonPlay", {60, 212, 400, 88}, "Play", ButtonKind::Primary, "play");
    play.addListener(game, &GameMathController::StartPlay);

    eng::UiButton& soundButton =
        button(c, "ButtonSound", {60, 320, 195, 64}, "Sound", ButtonKind::Secondary, "speaker");
    soundButton.addListener(sound, &SoundController::switchSound);
    // Without a child called Icon, soundIconImage is left unassigned and the button keeps its
    // default look.
    if (auto* i = soundButton.object().findChild("Icon")) {
        auto* image = i->getComponent<eng::UiImage>();
        image->color = palette::ink;
        sound.soundIconImage = image;
    }
    // The icon-font text the switch writes; the font here cannot draw it, so it stays unseen.
    eng::UiLabel& soundIcon = label(soundButton.object(), "SoundIcon", {0, 0, 1, 1}, "", TextRole::Caption);
    soundIcon.color = Color{0, 0, 0, 0};
    sound.soundIcon = soundIcon;

    eng::UiButton& more = button(c, "ButtonMoreGames", {265, 320, 195, 64}, "More", ButtonKind::Accent, "tv");
    // The address has to be passed along, so a lambda stands in for addListener. It holds a Ref
    // and goes through ifLive, so a click after the controller is gone does nothing instead of
    // reaching a dead object.
    more.onClick.add([ref = eng::Ref<GameMathController>(&game)] {
        eng::ifLive(ref, [](GameMathController& g) { g.goToUrl(kMoreGamesUrl); });
    });

    eng::UiButton& back =
        button(c, "ButtonBack", {60, 404, 400, 64}, "Back to the games", ButtonKind::Secondary, "back");
    // The same handler as the close button on the play page, so it is called from the menu as well
    // as during a game.
    back.addListener(game, &GameMathController::ButtonIsExitGame);
    if (auto* i = back.object().findChild("Icon")) i->getComponent<eng::UiImage>()->color = palette::ink;
}

// Builds the page for a running game and leaves it switched off. The bar, counters, question and
// answer labels are handed to game, which supplies their contents.
void buildPlay(eng::Object& root, GameMathController& game) {
    eng::Object& play = screen(root, "GameWindow");
    play.setActive(false);
    game.gameWindow = play;

    eng::UiButton& exit = iconButton(play, "ButtonExit", {64, 60}, "close", ButtonKind::Secondary, 64);
    exit.addListener(game, &GameMathController::ButtonIsExitGame);
    if (auto* i = exit.object().findChild("Icon")) i->getComponent<eng::UiImage>()->color = palette::ink;

    game.slider = progressBar(play, "TimeBar", {120, 42, 560, 36}, 1, palette::success);
    // The three pills are 160 wide and 174 apart, so 14 separates them and the last ends at 1228.
    // The time bar ends at 680, 40 before the first.
    game.scoreValue = stat(play, "Score", {720, 28, 160, 64}, "SCORE", "star");
    game.coinValue = stat(play, "Coins", {894, 28, 160, 64}, "COINS", "coin");
    game.bestScoreValue = stat(play, "Best", {1068, 28, 160, 64}, "BEST", "heart");

    eng::UiPanel& board = panel(play, "Question", {240, 130, 800, 200}, PanelKind::Card);
    eng::UiLabel& expression =
        label(board.object(), "Expression", {0, 0, 800, 200}, "", TextRole::Display, eng::TextAlign::Center);
    expression.fontSize = 120;
    expression.bold = true;
    expression.color = palette::ink;
    game.expression = expression;

    for (int i = 0; i < 4; ++i) {
        // The four buttons start at x = 60, 355, 650 and 945. The last ends at 1220, which leaves
        // the same margin of 60 on the right as on the left.
        eng::UiButton& answer = button(play, "Answer" + std::to_string(i),
                                       {static_cast<float>(60 + i * 295), 380, 275, 250}, "", ButtonKind::Primary);
        answer.cornerRadius = radius::large;
        // The index is captured by value, so each button keeps its own number; a reference to i
        // would dangle once the loop has ended.
        answer.onClick.add([ref = eng::Ref<GameMathController>(&game), i] {
            eng::ifLive(ref, [i](GameMathController& g) { g.CheckAnswer(i); });
        });
        // The button's own caption is left empty and this label takes its place, giving the
        // controller a text it can rewrite for each question.
        eng::UiLabel& text =
            label(answer.object(), "Text", {0, 0, 275, 250}, "", TextRole::Display, eng::TextAlign::Center);
        text.bold = true;
        // The size follows the answer's length; two wide digits may still need a little less.
        text.shrinkToFit = true;
        text.minFontSize = 40;
        text.color = palette::white;
        text.shadowColor = Color::rgb(0x2E1F15, 0.25f);
        // Appended in loop order, so position i in answers is the button that reports
        // CheckAnswer(i). Filling the list in another order would tie the texts to the wrong
        // buttons.
        game.answers.emplace_back(&text);
    }
    // Four friendly colours, handed out afresh for every question.
    game.randomColors = {palette::primary, palette::accent, palette::sky, Color::rgb(0x8E6BBF)};
}

// Builds the end-of-game dialog. Play again uses the same StartPlay as the menu's button, so that
// method has to cope with both a first game and a repeat.
void buildResult(eng::Object& root, GameMathController& game) {
    eng::Object& card = quizDialog(root, "FailWindow", 420, "Time's up!");
    // quizDialog returned the card, so its parent, the backdrop that is switched off, is recorded
    // as the window.
    game.failWindow = *card.parent();
    // Returns the number's label for the caller to store. The 40-high icon is set 4 down to centre
    // it in the 48-high row.
    auto row = [&](const std::string& name, float y, const std::string& caption, const std::string& iconName) {
        icon(card, name + "Icon", {80, y + 4, 40, 40}, iconName);
        eng::UiLabel& c = label(card, name + "Caption", {130, y, 180, 48}, caption, TextRole::Body);
        c.color = palette::inkSoft;
        eng::UiLabel& v = label(card, name, {280, y, 120, 48}, "0", TextRole::Heading, eng::TextAlign::Right);
        v.color = palette::ink;
        return eng::Ref<eng::UiLabel>(&v);
    };
    // Rows are 54 apart; the last ends at 194 + 48 = 242, leaving 24 above the first button at
    // 266.
    game.ResultScoreValue = row("ResultScore", 86, "Score", "star");
    game.ResultCoinValue = row("ResultCoin", 140, "Coins", "coin");
    game.ResultHigthScoreValue = row("ResultBest", 194, "Best", "heart");
    button(card, "ButtonAgain", {50, 266, 380, 64}, "Play again", ButtonKind::Primary, "play")
        .addListener(game, &GameMathController::StartPlay);
    button(card, "ButtonMenu", {50, 342, 185, 52}, "Menu", ButtonKind::Secondary)
        .addListener(game, &GameMathController::gotoMenu);
    button(card, "ButtonBack", {245, 342, 185, 52}, "Games", ButtonKind::Accent)
        .addListener(game, &GameMathController::BackTOSelectGameScene);
}

// Asks before a game is abandoned. It has its own window, so it can appear without disturbing the
// result dialog's state.
void buildExitDialog(eng::Object& root, GameMathController& game) {
    eng::Object& card = quizDialog(root, "IsExitWindow", 250, "Stop this game?");
    game.isexitWindow = *card.parent();
    eng::UiLabel& note =
        label(card, "Note", {30, 78, 420, 40}, "Your coins so far are kept", TextRole::Body, eng::TextAlign::Center);
    note.color = palette::inkSoft;
    button(card, "ButtonYes", {40, 150, 190, 64}, "Stop", ButtonKind::Danger)
        .addListener(game, &GameMathController::ButtonYes);
    button(card, "ButtonNo", {250, 150, 190, 64}, "Keep going", ButtonKind::Accent)
        .addListener(game, &GameMathController::ButtonNo);
}
} // namespace

// Sets up the controllers first, then the canvas, since the four builders bind buttons to them and
// store references in them.
void buildGameMathScene(eng::World& world) {
    world.createObject("MobileAdsManager").addComponent<MobileAdsManager>();
    buildLoadingPanel(world);

    // There is nothing in the world to look at; the camera supplies a clear to the same background
    // colour as the pages.
    eng::Object& cameraObject = world.createObject("MathCamera");
    cameraObject.setTag("MainCamera");
    auto& camera = cameraObject.addComponent<eng::Camera>();
    camera.clear = eng::Camera::Clear::SolidColor;
    camera.backgroundColor = palette::background;

    eng::Object& sounds = world.createObject("SoundController");
    sounds.addComponent<eng::AudioSource>();
    auto& sound = sounds.addComponent<SoundController>();
    sound.wrong = MathSounds::wrong();
    sound.levelUp = MathSounds::levelUp();
    sound.bestScore = SynthBank::of(world).clip("coin");
    sound.gameover = MathSounds::gameOver();

    eng::Object& holder = world.createObject("GameMathController");
    // The ticking has an audio source of its own on the game's object, so it does not share one
    // with the effects on the SoundController object.
    holder.addComponent<eng::AudioSource>().clip = MathSounds::tick();
    auto& game = holder.addComponent<GameMathController>();

    eng::UiCanvas& canvas = style::canvas(world, "MathCanvas");
    eng::Object& root = canvas.object();
    buildMenu(root, game, sound);
    buildPlay(root, game);
    buildResult(root, game);
    buildExitDialog(root, game);
}

} // namespace game
