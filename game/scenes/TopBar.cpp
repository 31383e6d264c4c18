/*
 * Assembles the bar across the top of the living room and the coins-for-video dialog, which the
 * talking room builds as well. buildTopBar lays out the widgets from both edges inwards, binds
 * their buttons to one UIControl on the bar's canvas, and then hands that component the labels and
 * the progress bar. The gear is the exception: it opens the settings panel built for it here.
 * buildCoinsPanel makes a canvas of its own, with an AdsVedio that outlives the hiding of its
 * dialog.
 */
#include "game/scenes/TopBar.hpp"

#include "engine/core/World.hpp"
#include "engine/ui/UiButton.hpp"
#include "engine/ui/UiCanvas.hpp"
#include "engine/ui/UiImage.hpp"
#include "engine/ui/UiLabel.hpp"
#include "engine/ui/UiPanel.hpp"
#include "engine/ui/UiProgressBar.hpp"
#include "engine/ui/UiTween.hpp"
#include "game/ads/AdsVedio.hpp"
#include "game/content/GameTexts.hpp"
#include "game/content/Style.hpp"
#include "game/frame/UIControl.hpp"
#include "game/frame/UISetting.hpp"
#include "game/scenes/LoadingPanel.hpp"
#include "game/scenes/SettingsPanel.hpp"
#include "game/ui/UICoinCounter.hpp"

namespace game {

namespace {
using namespace style;
using eng::UiRect;
using eng::Vec2;

constexpr int kTopBarSortOrder = 10;
// Higher than the bar's order, so that the dialog and its scrim lie over the bar.
constexpr int kCoinsPanelSortOrder = 20;
constexpr float kBarTop = 20;
constexpr float kBarHeight = 60;
constexpr float kRoundButton = 60;

// Keeps a widget at a distance from the top-right corner whatever the window's shape.
void fromTopRight(eng::UiWidget& w, float right, float top) {
    w.setAnchor({1, 0});
    // Turns edge distances into the centre position the widget wants. For the 190 by 60 next-day
    // button with right 24 and top 20 this gives x -24 - 95 = -119 and y 20 + 30 = 50.
    w.setPosition({-right - w.size.x * 0.5f, top + w.size.y * 0.5f});
}

void tintIcon(eng::UiButton& b, eng::Color c) {
    // A button without an "Icon" child is left as it is.
    if (auto* o = b.object().findChild("Icon")) o->getComponent<eng::UiImage>()->color = c;
}

} // namespace

void buildCoinsPanel(eng::World& world) {
    eng::UiCanvas& canvas = style::canvas(world, "CoinsPanelCanvas", kCoinsPanelSortOrder);
    // Sits on the canvas object and not on the scrim, so that it stays active while the panel is
    // hidden.
    auto& ads = canvas.object().addComponent<AdsVedio>();

    eng::UiPanel& scrim = backdrop(canvas.object(), "CoinsPanel", palette::scrim);
    eng::UiPanel& dialog = panel(scrim.object(), "Dialog", {0, 0, 480, 320}, PanelKind::Dialog);
    dialog.setAnchor({0.5f, 0.5f});
    dialog.setPosition({0, 0});
    eng::Object& d = dialog.object();
    label(d, "Title", {24, 20, 432, 40}, GameTexts::text(world, term::CoinsTitle), TextRole::Heading,
          eng::TextAlign::Center);
    eng::UiImage& coin = icon(d, "Coin", {200, 74, 80, 80}, "coin");
    // Scales the coin, despite the variable's name: 0.6 seconds up to 1.12 and as long back, so
    // one pulse lasts 1.2 seconds. The panel starts hidden, which is why the tween plays on
    // enable.
    auto& spin = coin.object().addComponent<eng::UiTween>();
    spin.property = eng::UiTween::Property::Scale;
    spin.from = {1, 1};
    spin.to = {1.12f, 1.12f};
    spin.duration = 0.6f;
    spin.ease = eng::Ease::InOutSine;
    spin.loop = eng::TweenLoop::PingPong;
    spin.playOnEnable = true;
    eng::UiLabel& text = label(d, "Text", {40, 160, 400, 56}, GameTexts::text(world, term::CoinsOffer), TextRole::Body,
                               eng::TextAlign::Center);
    text.color = palette::inkSoft;
    // Centred by its numbers: 120 on either side of a width of 240 fills the dialog's 480.
    eng::UiButton& watch = button(d, "ButtonWatch", {120, 232, 240, 64}, GameTexts::text(world, term::CoinsWatch),
                                  ButtonKind::Primary, "play");
    watch.addListener(ads, &AdsVedio::ShowVideo);
    eng::UiButton& close = iconButton(d, "ButtonClose", {448, 32}, "close", ButtonKind::Danger, 44);
    close.addListener(ads, &AdsVedio::Close);

    // Only the scrim is switched off, and the dialog inside it goes with it. AdsVedio keeps the
    // scrim as the one object to switch.
    scrim.object().setActive(false);
    ads.panel = &scrim.object();
}
void buildTopBar(eng::World& world) {
    buildSceneFlow(world, "Scene_LivingRoom");

    eng::UiCanvas& canvas = style::canvas(world, "TopBar", kTopBarSortOrder);
    eng::Object& root = canvas.object();
    // Must exist before the exits are listed, because its scene names decide which of them are
    // available.
    auto& bar = root.addComponent<UIControl>();

    eng::UiButton& back = iconButton(root, "ButtonBack", {24 + kRoundButton * 0.5f, kBarTop + kBarHeight * 0.5f},
                                     "back", ButtonKind::Secondary, kRoundButton);
    tintIcon(back, palette::ink);
    back.addListener(bar, &UIControl::ButtonBack);

    // Coins, with the free-coins video at the pill's end.
    eng::UiPanel& coins = panel(root, "Coins", {100, kBarTop, 220, kBarHeight}, PanelKind::Pill);
    icon(coins.object(), "CoinIcon", {8, 8, 44, 44}, "coin");
    eng::UiLabel& coinLabel = label(coins.object(), "CoinLabel", {60, 0, 100, kBarHeight}, "0", TextRole::Title);
    eng::UiButton& coinButton =
        iconButton(coins.object(), "ButtonCoin", {190, kBarHeight * 0.5f}, "play", ButtonKind::Accent, 46);
    coinButton.addListener(bar, &UIControl::ButtonCoin);
    // The same label is given to UIControl further down, so two components hold it.
    coins.object().addComponent<UICoinCounter>().counter = &coinLabel;

    // Level on a star, then the day and the experience bar towards the next level.
    eng::UiPanel& progress = panel(root, "Progress", {336, kBarTop, 300, kBarHeight}, PanelKind::Pill);
    eng::Object& p = progress.object();
    icon(p, "LevelStar", {6, 3, 54, 54}, "star");
    // Nearly the star's own rectangle, so the centred number lands on the star.
    eng::UiLabel& level = label(p, "LevelLabel", {6, 7, 54, 50}, "0", TextRole::Title, eng::TextAlign::Center);
    eng::UiLabel& levelCaption =
        label(p, "LevelCaption", {68, 6, 60, 22}, GameTexts::text(world, term::TopBarLevel), TextRole::Caption);
    levelCaption.color = palette::inkSoft;
    eng::UiLabel& dayCaption = label(p, "DayCaption", {160, 6, 60, 22}, GameTexts::text(world, term::TopBarDay),
                                     TextRole::Caption, eng::TextAlign::Right);
    dayCaption.color = palette::inkSoft;
    eng::UiLabel& day = label(p, "DayLabel", {224, 4, 56, 26}, "0", TextRole::Body);
    day.bold = true;
    // Runs from 68 to 280, from the left edge of the level caption to the right edge of the day
    // number.
    eng::UiProgressBar& experience = progressBar(p, "Experience", {68, 33, 212, 16}, 0, palette::gold);

    // Ways out of the room, right to left, and the end of the day.
    eng::UiButton& nextDay = button(root, "ButtonNextDay", {0, 0, 190, kBarHeight},
                                    GameTexts::text(world, term::TopBarNextDay), ButtonKind::Primary, "arrow_right");
    fromTopRight(nextDay, 24, kBarTop);
    nextDay.addListener(bar, &UIControl::ButtonNextDay);

    // One row for each round exit button; the handler is a member of UIControl, called on the bar.
    struct Exit {
        const char* name;
        const char* icon;
        void (UIControl::*handler)();
        bool available;
    };
    // The order here is the order on screen from right to left. The shop needs no scene check,
    // while the other three depend on their scene being registered in this world.
    const Exit exits[] = {
        {"ButtonShop", "paw", &UIControl::ButtonShop, true},
        {"ButtonAr", "camera", &UIControl::OpenArScene, world.scenes().has(bar.scene_ar)},
        {"ButtonLittleGame", "tv", &UIControl::ButtonLittleGame, world.scenes().has(bar.scene1)},
        {"ButtonStore", "shop_bag", &UIControl::ButtonStore, world.scenes().has(bar.scene_store)},
    };
    // Starts left of the next-day button: margin 24, its width 190 and a gap of 16 make 230. Each
    // exit adds 60 + 12, so they stand at 230, 302, 374 and 446, and the gear follows at 518. A
    // wider next-day button needs this sum changed too.
    float right = 24 + 190 + 16;
    for (const Exit& exit : exits) {
        eng::UiButton& b = iconButton(root, exit.name, {0, 0}, exit.icon, ButtonKind::Accent, kRoundButton);
        fromTopRight(b, right, kBarTop);
        b.addListener(bar, exit.handler);
        // A way to a screen this build does not have yet is shown, but greyed out.
        b.interactable = exit.available;
        right += kRoundButton + 12;
    }
    eng::UiButton& gear = iconButton(root, "ButtonSetting", {0, 0}, "gear", ButtonKind::Secondary, kRoundButton);
    tintIcon(gear, palette::ink);
    fromTopRight(gear, right, kBarTop);
    // The settings panel is created by this very call, and the UISetting it returns takes the
    // click.
    gear.addListener(buildSettingsPanel(world), &UISetting::ButtonOpen);

    bar._coin_label = &coinLabel;
    bar._expreience = &experience;
    bar._daynum_label = &day;
    bar._expreiencenum = &level;

    buildCoinsPanel(world);
}

} // namespace game
