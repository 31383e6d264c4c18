/*
 * Lays out the on-screen interface of a run from rectangles written in code, and hands references
 * to the parts that change later to the components that drive them. `buildRunnerHud` creates one
 * host object with the click handler and the progress bars on it, then passes the handler through
 * a series of builders. Button clicks come back to that handler as a name, so the name and not the
 * visible text decides what a press means. The HUD has to be built before the tutorial, which
 * copies the reference to it.
 */
#include "game/scenes/RunnerHud.hpp"

#include "engine/core/World.hpp"
#include "engine/ui/UiImage.hpp"
#include "engine/ui/UiLabel.hpp"
#include "engine/ui/UiPanel.hpp"
#include "engine/ui/UiProgressBar.hpp"
#include "game/content/Style.hpp"
#include "game/runner/Ace_IngameUiControl.hpp"
#include "game/runner/GameEnd.hpp"
#include "game/runner/ProgressBar.hpp"
#include "game/runner/RunnerTypes.hpp"
#include "game/runner/Tutorials.hpp"

namespace game {

namespace {

using eng::Object;
using namespace style;

// `name` serves twice: with "Button" in front it names the object, and bare it is what a click
// hands to `OnButtonClick`. "GiveUp" makes an object "ButtonGiveUp" whose click reports "GiveUp".
// Changing it changes what the handler receives, while `text` can be reworded freely.
eng::UiButton& hudButton(Object& parent, Ace_IngameUiControl& hud, const std::string& name, const eng::UiRect& rect,
                         const std::string& text, ButtonKind kind, const std::string& icon = {}) {
    return wireButton(button(parent, "Button" + name, rect, text, kind, icon), hud, &Ace_IngameUiControl::OnButtonClick,
                      name);
}

// A banner across the top of the road; hidden until something is announced.
Object& banner(Object& root, const std::string& name, const eng::UiRect& rect, eng::Ref<eng::UiLabel>& text,
               const std::string& iconName) {
    eng::UiPanel& p = panel(root, name, rect, PanelKind::Pill);
    // Otherwise the banner would catch presses and swipes meant for the run beneath it.
    p.raycastTarget = false;
    // Centred on the height: a 64-high banner gives (64 - 40) / 2 = 12. The label starts at 50 and
    // is `rect.w - 64` wide, which leaves 14 free on the right, equal to the icon's left inset.
    icon(p.object(), name + "Icon", {14, (rect.h - 40) / 2, 40, 40}, iconName, palette::gold);
    // `text` is the caller's own field, so one call supplies both the object to show and the label
    // to write.
    text = &centredLabel(p.object(), name + "Label", {50, 0, rect.w - 64, rect.h}, "", TextRole::Title);
    p.object().setActive(false);
    return p.object();
}

// Fills two components: the counters and the power-up pills go to `hud`, the bars inside those
// pills to `bars`. The label texts given here are starting values that stand until something
// writes to the labels.
void buildHud(Object& root, Ace_IngameUiControl& hud, ProgressBar& bars) {
    Object& h = root.world().createObject("Hud", &root);
    eng::UiPanel& coins = panel(h, "Coins", {24, 20, 190, 60}, PanelKind::Pill);
    icon(coins.object(), "CoinIcon", {10, 8, 44, 44}, "coin");
    hud.coinsCountText = &label(coins.object(), "CoinsCount", {62, 0, 120, 60}, "000", TextRole::Title);
    eng::UiPanel& mult = panel(h, "Multiplier", {24, 90, 120, 48}, PanelKind::Pill);
    hud.multiplierCountText = &centredLabel(mult.object(), "MultiplierCount", {0, 0, 120, 48}, "x 1", TextRole::Title);
    eng::UiPanel& shots = panel(h, "Projectiles", {154, 90, 120, 48}, PanelKind::Pill);
    icon(shots.object(), "ProjectileIcon", {10, 6, 36, 36}, "star", palette::gold);
    hud.ProjectileCountText = &label(shots.object(), "ProjectileCount", {54, 0, 60, 48}, "20", TextRole::Title);
    eng::UiPanel& distance = panel(h, "Distance", {1036, 20, 220, 60}, PanelKind::Pill);
    hud.distanceCountText =
        &centredLabel(distance.object(), "DistanceCount", {0, 0, 220, 60}, "000000", TextRole::Title);
    wireButton(iconButton(h, "ButtonPause", {1222, 124}, "pause", ButtonKind::Secondary, 56), hud,
               &Ace_IngameUiControl::OnButtonClick, "Pause");

    // One row per power-up: its name and the bar that runs down while it lasts.
    struct Row {
        // The base for the row's object names. The player sees `text` instead, so the two may
        // differ, as with "Multiplier" and "Double".
        const char* name;
        const char* text;
        const char* icon;
        // Pointers to members let one loop fill a different field of each component on every row.
        eng::Ref<Object> Ace_IngameUiControl::*indicator;
        eng::Ref<eng::UiProgressBar> ProgressBar::*bar;
        eng::Color color;
    };
    const Row rows[] = {
        {"Magnet", "Magnet", "coin", &Ace_IngameUiControl::magnetIndicator, &ProgressBar::magnetProgressBar,
         palette::danger},
        {"Multiplier", "Double", "star", &Ace_IngameUiControl::multiplierIndicator, &ProgressBar::multiplierProgressBar,
         palette::gold},
        {"Jetpack", "Jetpack", "arrow_up", &Ace_IngameUiControl::playerInFlyIndicator, &ProgressBar::flyModeProgressBar,
         palette::sky},
        {"JumpShoe", "Jump shoe", "paw", &Ace_IngameUiControl::playerInJumpIndicator, &ProgressBar::jumpModeProgressbar,
         palette::success},
    };
    // Pills 56 high, placed every 64, leave gaps of 8: the rows start at 160, 224, 288 and 352.
    float y = 160;
    for (const Row& r : rows) {
        eng::UiPanel& p = panel(h, std::string(r.name) + "Indicator", {24, y, 260, 56}, PanelKind::Pill);
        icon(p.object(), std::string(r.name) + "Icon", {10, 8, 40, 40}, r.icon, r.color);
        label(p.object(), std::string(r.name) + "Label", {58, 4, 190, 24}, r.text, TextRole::Body);
        bars.*r.bar = &progressBar(p.object(), std::string(r.name) + "Bar", {58, 32, 186, 14}, 1, r.color);
        // The icon, label and bar are children of the pill, so switching this one object shows or
        // hides the whole row.
        p.object().setActive(false);
        hud.*r.indicator = &p.object();
        y += 64;
    }
    // `buildTutorial` and `buildRunnerMenus` both copy this reference, so it must be set before
    // either of them runs.
    hud.HUD = &h;
    h.setActive(false);
}

// Each banner is centred on x = 640 (440 + 400 / 2, or 360 + 560 / 2). At y = 104, 180 and 256
// with a height of 64 they stay 12 apart, so all three can show at once without overlapping.
void buildBanners(Object& root, Ace_IngameUiControl& hud) {
    hud.powerIndicatorAnim = &banner(root, "PowerUpBanner", {440, 104, 400, 64}, hud.powerUpIndicatorText, "star");
    hud.moveIndicatorAnim = &banner(root, "MissionBanner", {360, 180, 560, 64}, hud.missionCompletedText, "check");
    hud.highestScoreAnim = &banner(root, "BestBanner", {440, 256, 400, 64}, hud.highestScoreText, "star");
}

void buildTutorial(Object& root, Ace_IngameUiControl& hud) {
    Object& t = root.world().createObject("Tutorial", &root);
    auto& tutorial = t.addComponent<Tutorials>();
    // Over the road ahead, clear of the dog; swipes pass through it to the run.
    eng::UiPanel& card = panel(t, "TutorialCard", {440, 120, 400, 150}, PanelKind::Dialog);
    card.raycastTarget = false;
    tutorial.swipeInfo = &centredLabel(card.object(), "SwipeInfo", {0, 92, 400, 44}, "", TextRole::Title);
    const std::pair<eng::Ref<Object> Tutorials::*, const char*> hints[] = {{&Tutorials::swipeLeft_Obj, "arrow_left"},
                                                                           {&Tutorials::swiperight_Obj, "arrow_right"},
                                                                           {&Tutorials::swipeUp_Obj, "arrow_up"},
                                                                           {&Tutorials::swipeDown_Obj, "arrow_down"}};
    // The four arrows share one rectangle, centred in the card by (400 - 80) / 2 = 160, so two
    // active at once would cover each other. Each starts hidden and is reached through its own
    // field.
    for (const auto& [slot, iconName] : hints) {
        eng::UiImage& hint =
            icon(card.object(), std::string("Hint_") + iconName, {160, 14, 80, 80}, iconName, palette::primary);
        hint.object().setActive(false);
        tutorial.*slot = &hint.object();
    }
    tutorial.tutorialParent = &t;
    // A copy of the reference as it is now: before `buildHud` has run it would still be unset.
    tutorial.hud = hud.HUD;
    t.setActive(false);
}

void buildPause(Object& root, Ace_IngameUiControl& hud) {
    eng::UiPanel& card = cardDialog(root, "PauseMenu", {440, 220, 400, 260}, "Paused");
    hudButton(card.object(), hud, "NoGiveUp", {40, 110, 320, 60}, "Keep running", ButtonKind::Primary, "play");
    hudButton(card.object(), hud, "GiveUp", {40, 182, 320, 56}, "End the run", ButtonKind::Secondary);
    // `cardDialog` returns the card, but the object to switch is the card's parent, which takes
    // the card and its buttons with it. The other dialogs here are stored the same way.
    hud.PausePanelParent = card.object().parent();
}

// Builds two dialogs, the offer and the message for too few coins. Both take their price from
// `Coin_relive`, so the button and the message agree when the constant changes.
void buildContinue(Object& root, Ace_IngameUiControl& hud) {
    // The video continue has nothing to answer it in this game, so the offer is coins or the end.
    eng::UiPanel& card = cardDialog(root, "ContinueScreen", {390, 190, 500, 320}, "Keep running?");
    centredLabel(card.object(), "ContinueText", {0, 84, 500, 40}, "Pick up where you crashed", TextRole::Body);
    hudButton(card.object(), hud, "CoinsContinues", {60, 136, 380, 70},
              "Continue for " + std::to_string(GameData::Coin_relive), ButtonKind::Primary, "coin");
    hudButton(card.object(), hud, "CloseContinuePanel", {60, 228, 380, 60}, "No thanks", ButtonKind::Secondary);
    hud.continueScreen = card.object().parent();

    eng::UiPanel& poor = cardDialog(root, "NotEnoughCoins", {440, 220, 400, 260}, "Not enough coins");
    centredLabel(poor.object(), "NotEnoughText", {0, 88, 400, 40},
                 "A continue costs " + std::to_string(GameData::Coin_relive), TextRole::Body);
    hudButton(poor.object(), hud, "NoCoinsGameOver", {60, 160, 280, 64}, "See my run", ButtonKind::Primary);
    // Both fields refer to the same dialog, so switching it through one is seen through the other.
    // `buildRunnerMenus` passes the second on to the menus.
    hud.unSufficentCoins = poor.object().parent();
    hud.UnSufficentCoisGameOverParent = poor.object().parent();
}

void buildEndScreen(Object& root, Ace_IngameUiControl& hud) {
    eng::UiPanel& card = cardDialog(root, "GameEndMenu", {340, 100, 600, 520}, "Run over!");
    // This component sits on the card itself, while `GameEndMenuParent` below refers to the card's
    // parent.
    auto& end = card.object().addComponent<GameEnd>();
    const std::pair<const char*, eng::Ref<eng::UiLabel> GameEnd::*> rows[] = {
        {"Distance", &GameEnd::finalScore}, {"Coins", &GameEnd::finalCoins}, {"Best", &GameEnd::bestScore}};
    // The rows start at 100, 176 and 252. The last ends at 316, which keeps it clear of the "New
    // best!" pill at 330.
    float y = 100;
    for (const auto& [name, slot] : rows) {
        eng::UiPanel& row = panel(card.object(), std::string(name) + "Row", {60, y, 480, 64}, PanelKind::Sunken);
        label(row.object(), std::string(name) + "Name", {24, 0, 200, 64}, name, TextRole::Title);
        end.*slot = &label(row.object(), std::string(name) + "Value", {240, 0, 216, 64}, "0", TextRole::Heading,
                           eng::TextAlign::Right);
        y += 76;
    }
    eng::UiPanel& best = panel(card.object(), "NewBest", {200, 330, 200, 44}, PanelKind::Pill);
    eng::UiLabel& bestText = centredLabel(best.object(), "NewBestLabel", {0, 0, 200, 44}, "New best!", TextRole::Title);
    bestText.color = palette::primary;
    // Hidden by default, so the pill appears only when it is activated through
    // `newBestScore_Image`.
    best.object().setActive(false);
    end.newBestScore_Image = &best.object();

    // One object over the three buttons gives `GameEnd` a single handle for them, though their
    // clicks still go to `hud`.
    Object& buttons = root.world().createObject("Buttons", &card.object());
    hudButton(buttons, hud, "Home", {40, 410, 160, 70}, "Home", ButtonKind::Secondary, "back");
    hudButton(buttons, hud, "PlayAgain", {220, 410, 180, 70}, "Again", ButtonKind::Primary, "play");
    hudButton(buttons, hud, "Share", {420, 410, 140, 70}, "Share", ButtonKind::Accent, "heart");
    end.buttonGroup = &buttons;
    hud.GameEndMenuParent = card.object().parent();
}

} // namespace

// Both components sit on `o`, which is left active here while its "Hud" and "Tutorial" children
// start hidden. The builders set the component fields as they go, so `hud` is ready for
// `buildRunnerMenus` only after the last of them.
Ace_IngameUiControl& buildRunnerHud(eng::World& world, Object& root) {
    Object& o = world.createObject("IngameUi", &root);
    auto& hud = o.addComponent<Ace_IngameUiControl>();
    auto& bars = o.addComponent<ProgressBar>();
    hud.progressBarScript = &bars;
    buildHud(o, hud, bars);
    buildBanners(o, hud);
    buildTutorial(o, hud);
    buildPause(o, hud);
    buildContinue(o, hud);
    buildEndScreen(o, hud);
    return hud;
}

} // namespace game
