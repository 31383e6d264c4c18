/*
 * Builds the memory game's world once: it makes the ad manager, loading panel, camera, lamp and
 * table, fills the controller with card pictures and sounds, and lays the screens on top. At build
 * time data goes one way, as widgets are written into the controller's fields; control comes back
 * later, when button listeners call the controller's methods. The controller therefore has to
 * exist before the interface is built. The play screen is left showing, while the three dialogs
 * start hidden and are handed over as whole screens, dimming layer included.
 */
#include "game/scenes/GameMemoryScene.hpp"

#include "engine/audio/AudioSource.hpp"
#include "engine/core/World.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Light.hpp"
#include "engine/render/MeshBuilder.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/ui/UiButton.hpp"
#include "engine/ui/UiCanvas.hpp"
#include "engine/ui/UiImage.hpp"
#include "engine/ui/UiLabel.hpp"
#include "engine/ui/UiPanel.hpp"
#include "engine/ui/UiProgressBar.hpp"
#include "game/ads/MobileAdsManager.hpp"
#include "game/content/Style.hpp"
#include "game/content/SynthBank.hpp"
#include "game/minigames/memory/GameMemeoyController.hpp"
#include "game/minigames/memory/MemoryCardArt.hpp"
#include "game/minigames/memory/MemorySounds.hpp"
#include "game/scenes/LoadingPanel.hpp"

namespace game {

namespace {
using namespace style;
using eng::Color;

// The deck is fitted to this width in world units; decks stand up to twice as tall.
constexpr float kTableWidth = 3.1f;

void buildTable(eng::World& world) {
    eng::Object& cameraObject = world.createObject("MemoryCamera");
    cameraObject.setTag("MainCamera");
    // The camera stands ten units in front of the cards at z 0 and looks along +z, so a smaller z
    // is nearer the viewer.
    cameraObject.transform().localPosition = {0, 0, -10};
    auto& camera = cameraObject.addComponent<eng::Camera>();
    camera.fieldOfView = 40;
    camera.nearClip = 0.5f;
    camera.farClip = 40;
    camera.clear = eng::Camera::Clear::SolidColor;
    camera.backgroundColor = Color::rgb(0xF3D9B8);

    eng::Object& lamp = world.createObject("Lamp");
    lamp.transform().setLocalEulerAngles({30, -25, 0});
    auto& light = lamp.addComponent<eng::Light>();
    light.color = Color::rgb(0xFFF1DC);
    light.intensity = 0.7f;
    light.ambientColor = Color::rgb(0xFFE6CC);
    light.ambientIntensity = 0.75f;
    light.shadowStrength = 0.3f;

    // A felt board in a wooden frame, just behind the cards.
    eng::Object& board = world.createObject("Board");
    // Half of the 0.5 thickness lies in front of the centre, so the frame's face is at 0.35 - 0.25
    // = 0.10 and the felt's, shifted by -0.06, at 0.04. The felt thus stands in front of the frame
    // instead of sharing its plane, and both stay behind cards at z 0.
    board.transform().localPosition = {0, 0, 0.35f};
    board.addComponent<eng::MeshRenderer>(
        eng::MeshBuilder{}
            .roundedBox({4.9f, 7.1f, 0.5f}, 0.18f, Color::rgb(0x9A6440))
            .roundedBox({4.5f, 6.7f, 0.5f}, 0.12f, Color::rgb(0x2F7D6A), {.position = {0, 0, -0.06f}})
            .buildShared());

    // Only its x scale matters: the width the deck is fitted to.
    world.createObject("Table").transform().localScale = {kTableWidth, 1, 1};
}

// Makes a caption with its number 24 units lower and returns only the number, since the caption
// does not change later. With y 72 the caption starts at 72 and the number at 96.
eng::UiLabel& value(eng::Object& parent, const std::string& name, float y, const std::string& caption) {
    eng::UiLabel& c = label(parent, name + "Caption", {24, y, 200, 26}, caption, TextRole::Caption);
    c.color = palette::inkSoft;
    eng::UiLabel& v = label(parent, name, {24, y + 24, 200, 44}, "0", TextRole::Heading);
    v.color = palette::ink;
    return v;
}

// A dimmed screen with a dialog card in its middle; returns the card.
eng::Object& cardsDialog(eng::Object& root, const std::string& name, float height, const std::string& title,
                         eng::Object*& screen) {
    // The card becomes a child of this scrim, so switching on the object returned through screen
    // shows the dimming and the card together.
    eng::UiPanel& scrim = backdrop(root, name, palette::scrim);
    scrim.object().setActive(false);
    screen = &scrim.object();
    // The layout is 1280 by 720, so 640 and 360 are its centre, and 230 is half of the width 460.
    // A height of 300 gives a card from y 210 to 510.
    eng::UiPanel& card = panel(scrim.object(), "Dialog", {640 - 230, 360 - height / 2, 460, height}, PanelKind::Dialog);
    eng::UiLabel& t = label(card.object(), "Title", {20, 24, 420, 44}, title, TextRole::Title, eng::TextAlign::Center);
    t.color = palette::ink;
    return card.object();
}

void buildInterface(eng::World& world, GameMemeoyController& game) {
    eng::UiCanvas& canvas = style::canvas(world, "MemoryCanvas");
    eng::Object& root = canvas.object();

    // The play screen: score on the left, moves on the right.
    eng::UiPanel& main = panel(root, "GameMain", {0, 0, 1280, 720}, PanelKind::Card);
    // The play screen covers the whole canvas only to group its children: with no colour, no
    // shadow and no raycast it neither hides the table nor takes presses meant for the cards.
    main.color = Color{0, 0, 0, 0};
    main.shadowSoftness = 0;
    main.raycastTarget = false;
    game.gamemain = main.object();

    eng::UiPanel& scores = panel(main.object(), "Scores", {40, 150, 250, 330}, PanelKind::Card);
    eng::UiLabel& title = label(scores.object(), "Title", {24, 18, 210, 40}, "Memory", TextRole::Title);
    title.color = palette::primary;
    game.label_socre = value(scores.object(), "Score", 72, "SCORE");
    game.label_bestscore = value(scores.object(), "Best", 152, "BEST");
    icon(scores.object(), "CoinIcon", {24, 252, 44, 44}, "coin");
    eng::UiLabel& coins = label(scores.object(), "Coins", {76, 252, 150, 44}, "0", TextRole::Heading);
    coins.color = palette::ink;
    game.label_coin = coins;

    eng::UiPanel& moves = panel(main.object(), "Moves", {990, 150, 250, 200}, PanelKind::Card);
    eng::UiLabel& movesCaption = label(moves.object(), "Caption", {24, 22, 200, 26}, "MOVES LEFT", TextRole::Caption);
    movesCaption.color = palette::inkSoft;
    eng::UiLabel& steps = label(moves.object(), "Steps", {24, 48, 200, 60}, "0", TextRole::Display);
    steps.color = palette::ink;
    game.label_step = steps;
    game.slider_step = progressBar(moves.object(), "StepBar", {24, 130, 202, 22}, 1, palette::accent);
    eng::UiLabel& hint = label(moves.object(), "Hint", {24, 160, 210, 26}, "Find the pairs", TextRole::Caption);
    hint.color = palette::inkSoft;

    eng::UiButton& exit =
        button(main.object(), "ButtonExit", {990, 560, 250, 64}, "Leave", ButtonKind::Secondary, "back");
    exit.addListener(game, &GameMemeoyController::ButtonIsExitGame);
    // The icon is found by its child name and skipped if there is none; dark ink keeps it readable
    // on the secondary button.
    if (auto* i = exit.object().findChild("Icon")) i->getComponent<eng::UiImage>()->color = palette::ink;

    // Out of moves, with a video ready: play on?
    eng::Object* adsScreen = nullptr;
    eng::Object& ads = cardsDialog(root, "GameAds", 300, "Out of moves!", adsScreen);
    eng::UiLabel& offer = label(ads, "Offer", {30, 80, 400, 60}, "Watch a short video to get your moves back",
                                TextRole::Body, eng::TextAlign::Center);
    offer.wrap = true;
    offer.color = palette::inkSoft;
    button(ads, "ButtonWatch", {40, 160, 380, 64}, "Watch and play on", ButtonKind::Primary, "play")
        .addListener(game, &GameMemeoyController::ShowRewardedAd);
    button(ads, "ButtonNoThanks", {40, 232, 380, 52}, "No, thanks", ButtonKind::Secondary)
        .addListener(game, &GameMemeoyController::CloseGameAds);
    // The controller gets the outer screen and not the card, because hiding just the card would
    // leave the dimming layer up.
    game.gameads = *adsScreen;

    // Game over: the run's score, coins and the best score.
    eng::Object* overScreen = nullptr;
    eng::Object& over = cardsDialog(root, "GameOver", 400, "Game over", overScreen);
    // Makes one result row and returns a reference to its number, so the controller can change the
    // text later. Rows are 48 high and icons 40, so y + 4 centres the icon: at y 84 it spans 88 to
    // 128. An empty icon name gives a row without an icon.
    auto row = [&](const std::string& name, float y, const std::string& caption, const std::string& iconName) {
        if (!iconName.empty()) icon(over, name + "Icon", {60, y + 4, 40, 40}, iconName);
        eng::UiLabel& c = label(over, name + "Caption", {110, y, 180, 48}, caption, TextRole::Body);
        c.color = palette::inkSoft;
        eng::UiLabel& v = label(over, name, {260, y, 140, 48}, "0", TextRole::Heading, eng::TextAlign::Right);
        v.color = palette::ink;
        return eng::Ref<eng::UiLabel>(&v);
    };
    game.label_youscore = row("YouScore", 84, "Score", "star");
    game.label_youcoin = row("YouCoin", 138, "Coins", "coin");
    game.label_youbestScore = row("YouBest", 192, "Best", "heart");
    button(over, "ButtonRestart", {40, 262, 380, 64}, "Play again", ButtonKind::Primary, "play")
        .addListener(game, &GameMemeoyController::RestartGame);
    eng::UiButton& back = button(over, "ButtonBack", {40, 336, 380, 48}, "Back to the games", ButtonKind::Secondary);
    back.addListener(game, &GameMemeoyController::BackTOSelectGameScene);
    game.gameover = *overScreen;

    // Leave in the middle of a game?
    eng::Object* exitScreen = nullptr;
    eng::Object& ask = cardsDialog(root, "GameIsExit", 250, "Leave this game?", exitScreen);
    eng::UiLabel& note = label(ask, "Note", {30, 76, 400, 50}, "The coins you won so far are kept", TextRole::Body,
                               eng::TextAlign::Center);
    note.color = palette::inkSoft;
    button(ask, "ButtonYes", {40, 150, 180, 64}, "Leave", ButtonKind::Danger)
        .addListener(game, &GameMemeoyController::ButtonYes);
    button(ask, "ButtonNo", {240, 150, 180, 64}, "Keep playing", ButtonKind::Accent)
        .addListener(game, &GameMemeoyController::ButtonNo);
    game.gameisexit = *exitScreen;
}
} // namespace

void buildGameMemoryScene(eng::World& world) {
    world.createObject("MobileAdsManager").addComponent<MobileAdsManager>();
    buildLoadingPanel(world);
    buildTable(world);
    // The art is installed before its backs, faces and shadow are fetched below; keep that order.
    MemoryCardArt::install(world);

    eng::Object& holder = world.createObject("GameMemeoyController");
    // The audio source sits on the same object as the controller and is added before it.
    holder.addComponent<eng::AudioSource>();
    auto& game = holder.addComponent<GameMemeoyController>();
    game.spriteCardsBack = MemoryCardArt::backs();
    game.spriteCardsFront = MemoryCardArt::faces();
    game.spriteCardShadow = MemoryCardArt::shadow();
    // The cards fly in from the lower left, a little nearer the camera than the table.
    game.dealingStartPosition = {-6.5f, -5.0f, -3.0f};
    // The lamp is up and to the left: shadows fall to the lower right.
    game.shadowOffsetX = 9;
    // Unlike the interface layout, where y grows downwards, a negative y here moves the shadow
    // down.
    game.shadowOffsetY = -11;
    game.soundDealCard = MemorySounds::deal();
    game.soundUncoverCard = MemorySounds::flip();
    game.soundFoundPair = MemorySounds::pair();
    game.soundNoPair = MemorySounds::noPair();
    game.soundButtonClick = SynthBank::of(world).clip("click");
    buildInterface(world, game);
}

} // namespace game
