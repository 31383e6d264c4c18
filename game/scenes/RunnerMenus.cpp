/*
 * Builds the menus around a run: the start screen, dog roster, upgrade store, missions, settings,
 * worlds and quit dialog. `buildRunnerMenus` adds one `MainMenuScreens`, and the builders leave in
 * it the objects that switch their screens on and off. The roster, store and settings also get
 * components of their own, which take the clicks specific to them. Order matters: the roster
 * copies the main menu's reference, the coin balance comes last so that it lies on top, and the
 * HUD must already be built because references to its panels are copied at the end.
 */
#include "game/scenes/RunnerMenus.hpp"

#include <string>

#include "engine/core/World.hpp"
#include "engine/ui/UiImage.hpp"
#include "engine/ui/UiLabel.hpp"
#include "engine/ui/UiPanel.hpp"
#include "game/content/Style.hpp"
#include "game/runner/AceUIFadeOutNIn.hpp"
#include "game/runner/Ace_IngameUiControl.hpp"
#include "game/runner/BeatDistance.hpp"
#include "game/runner/MainMenuScreens.hpp"
#include "game/runner/Playerselection.hpp"
#include "game/runner/RunnerMissions.hpp"
#include "game/runner/SettingManager.hpp"
#include "game/runner/StoreMenu.hpp"
#include "game/runner/TotalCoins.hpp"
#include "game/scenes/RunnerHud.hpp"

namespace game {

namespace {

using eng::Object;
using namespace style;

// Used for the text on the unlock button and for the amount handed to `BuyLockWorld`, so the price
// shown and the price passed on change together.
constexpr int kWorldPrice = 3000;
// Menu screens the player comes back to fade their pictures in, quicker than the 4-second
// default: these are passed through often.
constexpr float kMenuFadeSeconds = 1.5f;

// Adds the fade to the screen's top object and overrides just its fade-in time. The main menu, the
// roster and the store use it; the other dialogs built here do not.
void fadeInOnReturn(Object& screen) { screen.addComponent<AceUIFadeOutNIn>().TimeToFadeIN = kMenuFadeSeconds; }

// The counterpart of `hudButton` for the menus: the object gets "Button" in front of `name`, and
// the click reports the bare `name` to `OnButtunClick`. "PlayButton" therefore makes an object
// "ButtonPlayButton" but still reports "PlayButton".
eng::UiButton& menuButton(Object& parent, MainMenuScreens& menus, const std::string& name, const eng::UiRect& rect,
                          const std::string& text, ButtonKind kind, const std::string& icon = {}) {
    return wireButton(button(parent, "Button" + name, rect, text, kind, icon), menus, &MainMenuScreens::OnButtunClick,
                      name);
}

// Needs `hud` besides `menus` because the button back to the house is answered there, with the
// same "Home" that the end screen's button sends. The other buttons on this screen report to
// `menus`.
void buildMainMenu(Object& root, MainMenuScreens& menus, Ace_IngameUiControl& hud) {
    Object& m = root.world().createObject("MainMenu", &root);
    eng::UiPanel& title = panel(m, "Title", {440, 40, 400, 90}, PanelKind::Pill);
    centredLabel(title.object(), "TitleLabel", {0, 0, 400, 90}, "Dog Run", TextRole::Display);
    menuButton(m, menus, "PlayButton", {490, 600, 300, 90}, "Run!", ButtonKind::Primary, "play");
    eng::UiPanel& best = panel(m, "Best", {540, 140, 200, 48}, PanelKind::Pill);
    icon(best.object(), "BestIcon", {10, 6, 36, 36}, "star", palette::gold);
    label(best.object(), "BestCaption", {52, 0, 70, 48}, "Best", TextRole::Body);
    best.object().addComponent<BeatDistance>().label =
        &label(best.object(), "BestValue", {110, 0, 80, 48}, "0", TextRole::Title, eng::TextAlign::Right);
    // Each entry holds the name the click reports, the wording on the button and the icon. The
    // first two are independent: the button that reads "Dogs" reports "Pets".
    const std::tuple<const char*, const char*, const char*> left[] = {{"Pets", "Dogs", "paw"},
                                                                      {"Store", "Upgrades", "shop_bag"},
                                                                      {"Mission", "Missions", "check"},
                                                                      {"World", "Worlds", "star"}};
    // Buttons 70 high, placed every 86, start at 170, 256, 342 and 428 in both columns.
    float y = 170;
    for (const auto& [name, text, iconName] : left) {
        menuButton(m, menus, name, {40, y, 240, 70}, text, ButtonKind::Accent, iconName);
        y += 86;
    }
    const std::tuple<const char*, const char*, const char*> right[] = {{"Setting", "Settings", "gear"},
                                                                       {"Review", "Rate us", "star"},
                                                                       {"Share", "Share", "heart"},
                                                                       {"Exit", "Quit", "close"}};
    // Without this reset the right column would carry on from where the left one stopped, at 170 +
    // 4 * 86 = 514.
    y = 170;
    for (const auto& [name, text, iconName] : right) {
        menuButton(m, menus, name, {1000, y, 240, 70}, text, ButtonKind::Secondary, iconName);
        y += 86;
    }
    // Back to the house, the way a run ends.
    wireButton(iconButton(m, "ButtonHome", {54, 54}, "back", ButtonKind::Secondary, 60), hud,
               &Ace_IngameUiControl::OnButtonClick, "Home");
    // `buildRoster` copies this reference, so the main menu has to be built first.
    menus.MainMenuParent = &m;
    fadeInOnReturn(m);
}

// The balance is a panel of its own rather than part of one screen, so it can stay up while the
// screens behind it change. `TotalCoinsParent` is the handle for switching it.
void buildCoins(Object& root, MainMenuScreens& menus) {
    eng::UiPanel& p = panel(root, "RunnerCoins", {1036, 20, 220, 60}, PanelKind::Pill);
    icon(p.object(), "RunnerCoinIcon", {10, 8, 44, 44}, "coin");
    auto& coins = p.object().addComponent<TotalCoins>();
    coins.TotalCoinstext = &label(p.object(), "RunnerCoinLabel", {62, 0, 150, 60}, "0", TextRole::Title);
    menus.TotalCoinsParent = &p.object();
}

void buildRoster(Object& root, MainMenuScreens& menus, const std::vector<eng::Ref<Object>>& dogs) {
    Object& r = root.world().createObject("PlayerSelect", &root);
    auto& roster = r.addComponent<Playerselection>();
    // Borrows `roster` by reference, which is fine because the lambda is used only inside this
    // function. What the button keeps is the `Ref` made in `wireButton`, so later clicks don't
    // depend on these locals.
    auto click = [&](eng::UiButton& b, const std::string& name) -> eng::UiButton& {
        return wireButton(b, roster, &Playerselection::OnButtonClick, name);
    };
    eng::UiPanel& card = panel(r, "RosterCard", {860, 140, 380, 440}, PanelKind::Dialog);
    centredLabel(card.object(), "RosterTitle", {0, 20, 380, 50}, "Your runner", TextRole::Heading);
    roster.PlayerNameText = &centredLabel(card.object(), "PlayerName", {0, 90, 380, 44}, "", TextRole::Title);
    eng::UiPanel& price = panel(card.object(), "Price", {100, 146, 180, 48}, PanelKind::Pill);
    icon(price.object(), "PriceIcon", {10, 6, 36, 36}, "coin");
    roster.PlayerPriceDisplayText = &label(price.object(), "PriceLabel", {54, 0, 120, 48}, "", TextRole::Title);
    roster.SelectedSprite = &icon(card.object(), "Selected", {292, 150, 40, 40}, "check", palette::success).object();
    click(iconButton(card.object(), "ButtonPrevious", {60, 250}, "arrow_left", ButtonKind::Accent, 64), "Previous");
    click(iconButton(card.object(), "ButtonNext", {320, 250}, "arrow_right", ButtonKind::Accent, 64), "Next");
    // Buy and Choose fill the same rectangle between the two arrows, so showing both would stack
    // them. The roster holds each button's object and can switch between them.
    roster.buyButton =
        &click(button(card.object(), "ButtonBuy", {110, 220, 160, 60}, "Buy", ButtonKind::Primary, "coin"), "Buy")
             .object();
    roster.playButton =
        &click(button(card.object(), "ButtonSelect", {110, 220, 160, 60}, "Choose", ButtonKind::Primary, "check"),
               "Select")
             .object();
    click(button(card.object(), "ButtonBack", {90, 340, 200, 64}, "Back", ButtonKind::Secondary, "back"), "Back");
    // The order of `dogs` is kept, so an index means the same dog to the caller and to the roster.
    roster.PlayerMeshObjs = dogs;
    roster.PlayerSelectionMenu = &r;
    roster.MainMenuParent = menus.MainMenuParent;
    menus.PlayerSelectParent = &r;
    fadeInOnReturn(r);

    // Built on `root` and not under `r`, so hiding the roster leaves this dialog alone. Its OK
    // button reports to `menus` rather than to the roster, and both components are given the
    // dialog's parent.
    eng::UiPanel& poor = cardDialog(root, "NotEnoughForDog", {440, 220, 400, 240}, "Not enough coins");
    menuButton(poor.object(), menus, "CloseUnSufficentCoinsPlayerselectPanel", {100, 140, 200, 64}, "OK",
               ButtonKind::Primary);
    roster.UnsufficentCoinsForPlayerselection = poor.object().parent();
    menus.UnSufficentCoinsForPlayerSelect = poor.object().parent();
    // Only `r` is hidden here, and the components and references set on it above remain in place
    // for when it is shown.
    r.setActive(false);
}

void buildStore(Object& root, MainMenuScreens& menus) {
    eng::UiPanel& card = cardDialog(root, "StoreMenu", {200, 100, 880, 540}, "Upgrades");
    auto& store = card.object().parent()->addComponent<StoreMenu>(); // hiding it hides the whole store
    struct Row {
        // Also the index into `fullMarks`, so the rows may be listed in a different order from the
        // enum without mixing up the labels.
        StoreMenu::Item item;
        const char* name;
        const char* text;
        const char* icon;
        // Pointers to members again: the list that collects this row's level marks, and the label
        // for its price.
        std::vector<eng::Ref<Object>> StoreMenu::*marks;
        eng::Ref<eng::UiLabel> StoreMenu::*cost;
    };
    const Row rows[] = {
        {StoreMenu::Magnet, "BuyMagnet", "Coin magnet", "coin", &StoreMenu::MagnetIndicators,
         &StoreMenu::magnetCostText},
        {StoreMenu::Multiplier, "BuyMultiplier", "Score double", "star", &StoreMenu::multiplierIndicators,
         &StoreMenu::multiplierCostText},
        {StoreMenu::Fly, "BuyFlyPower", "Jetpack", "arrow_up", &StoreMenu::flyIndicators, &StoreMenu::flyCostText},
        {StoreMenu::Jump, "BuyJumpPower", "Jump shoe", "paw", &StoreMenu::jumpIndicators, &StoreMenu::jumpCostText},
    };
    // Rows 84 high, placed every 96, start at 96, 192, 288 and 384. The last ends at 468, just
    // above the Close button at 478, so another row would need the card laid out anew.
    float y = 96;
    for (const Row& r : rows) {
        eng::UiPanel& row = panel(card.object(), std::string(r.name) + "Row", {40, y, 800, 84}, PanelKind::Sunken);
        icon(row.object(), std::string(r.name) + "Icon", {16, 18, 48, 48}, r.icon, palette::primary);
        label(row.object(), std::string(r.name) + "Label", {76, 0, 220, 84}, r.text, TextRole::Title);
        // Each slot gets a grey circle and then a check in the same rectangle, so hiding the check
        // leaves the circle as an empty slot. The checks are appended from left to right, so entry
        // i of the list belongs to slot i. None is hidden here.
        for (int i = 0; i < StoreMenu::kMaxLevel; ++i) {
            // Slots are 44 apart: i = 0, 1 and 2 give x = 300, 344 and 388. The price icon begins
            // at x = 490, which limits how many levels fit on a row.
            const float x = 300 + 44 * static_cast<float>(i);
            icon(row.object(), std::string(r.name) + "Slot" + std::to_string(i), {x, 24, 36, 36}, "circle",
                 palette::disabled);
            (store.*r.marks)
                .emplace_back(&icon(row.object(), std::string(r.name) + "Level" + std::to_string(i), {x, 24, 36, 36},
                                    "check", palette::success)
                                   .object());
        }
        icon(row.object(), std::string(r.name) + "CostIcon", {490, 24, 36, 36}, "coin");
        store.*r.cost = &label(row.object(), std::string(r.name) + "Cost", {530, 0, 100, 84}, "", TextRole::Title);
        // Lies exactly over the price label, and both start empty. Text in one calls for the other
        // to be blank, or the two would print over each other.
        store.fullMarks[r.item] =
            &label(row.object(), std::string(r.name) + "Full", {530, 0, 100, 84}, "", TextRole::Title);
        // These go to `store`, not to `menus`. All the buttons read "Buy", so the name passed
        // along, such as "BuyMagnet", is what tells the rows apart.
        wireButton(button(row.object(), "Button" + std::string(r.name), {650, 12, 130, 60}, "Buy", ButtonKind::Primary),
                   store, &StoreMenu::OnButtonClick, r.name);
        y += 96;
    }
    menuButton(card.object(), menus, "CloseStore", {340, 478, 200, 50}, "Close", ButtonKind::Secondary);
    menus.StoreMenuParent = card.object().parent();
    // Has to follow the assignment above, because it dereferences the reference just stored.
    fadeInOnReturn(*menus.StoreMenuParent);

    eng::UiPanel& poor = cardDialog(root, "NotEnoughCoinsMenu", {440, 220, 400, 240}, "Not enough coins");
    menuButton(poor.object(), menus, "CloseUnSufficentCoinsPanel", {100, 140, 200, 64}, "OK", ButtonKind::Primary);
    // The store and the menus refer to the same dialog. Its OK button reports to `menus`, while
    // the purchases are handled by `store`.
    store.unSufficentCoinsParent = poor.object().parent();
    menus.UnSufficentCoinsMenuParent = poor.object().parent();
}

void buildMissions(Object& root, MainMenuScreens& menus) {
    eng::UiPanel& card = cardDialog(root, "Missions", {340, 60, 600, 600}, "Missions");
    float y = 84;
    // One line per mission in table order, so `missionLines[i]` belongs to entry i of
    // `kRunnerMissions`. Leaving a mission out of this loop would shift the lines after it.
    for (const RunnerMission& m : kRunnerMissions) {
        const std::string name(m.flag);
        label(card.object(), "Mission" + name, {50, y, 360, 44}, std::string(m.goal), TextRole::Body);
        menus.missionLines.emplace_back(
            &label(card.object(), "MissionLeft" + name, {400, y, 150, 44}, "", TextRole::Body, eng::TextAlign::Right));
        // Lines start at 84 and step by 46, so the ninth runs from 452 to 496. A tenth would end
        // at 542, past the top of the Close button at 526.
        y += 46;
    }
    menuButton(card.object(), menus, "CloseMission", {200, 526, 200, 56}, "Close", ButtonKind::Secondary);
    menus.missionsParent = card.object().parent();
}

void buildSettings(Object& root, MainMenuScreens& menus) {
    eng::UiPanel& card = cardDialog(root, "Settings", {440, 200, 400, 300}, "Settings");
    auto& settings = card.object().addComponent<SettingManager>();
    eng::UiButton& sound = iconButton(card.object(), "ButtonSound", {130, 140}, "speaker", ButtonKind::Accent, 80);
    // Sound and music each have a handler of their own, so no name is passed along as it is with
    // the other buttons.
    sound.addListener(settings, &SettingManager::SoundButton);
    // `iconButton` returns the button and not its picture, so the image is looked up through the
    // button's object.
    settings.SoundBtn = sound.object().getComponentInChildren<eng::UiImage>(true);
    eng::UiButton& music = iconButton(card.object(), "ButtonMusic", {270, 140}, "music", ButtonKind::Accent, 80);
    music.addListener(settings, &SettingManager::MusicButton);
    settings.MusicBtn = music.object().getComponentInChildren<eng::UiImage>(true);
    menuButton(card.object(), menus, "CloseSetting", {100, 220, 200, 56}, "Close", ButtonKind::Secondary);
    menus.SettingParent = card.object().parent();
}

void buildWorlds(Object& root, MainMenuScreens& menus) {
    eng::UiPanel& card = cardDialog(root, "WorldSelect", {390, 160, 500, 400}, "Worlds");
    eng::Ref<MainMenuScreens> ref(menus);
    // Returns a callback that holds its own copies of `ref` and `num`. The click comes long after
    // this function has returned, so capturing either by reference would leave it dangling.
    // `ifLive` skips the call if the menus are gone by then.
    auto pick = [ref](const std::string& num) {
        return [ref, num] { eng::ifLive(ref, [&](MainMenuScreens& m) { m.SelectWorld(num); }); };
    };
    button(card.object(), "ButtonWorld1", {60, 100, 380, 66}, "Town and farm", ButtonKind::Accent, "play")
        .onClick.add(pick("World1"));
    button(card.object(), "ButtonWorld2", {60, 180, 380, 66}, "The narrow road", ButtonKind::Accent, "star")
        .onClick.add(pick("World2"));
    eng::UiButton& buy = button(card.object(), "ButtonBuyWorld", {60, 256, 380, 56},
                                "Unlock for " + std::to_string(kWorldPrice), ButtonKind::Primary, "lock");
    // `BuyLockWorld` takes its price as text, here "3000". The constant needs no capture, so the
    // callback carries only the `Ref`.
    buy.onClick.add(
        [ref] { eng::ifLive(ref, [](MainMenuScreens& m) { m.BuyLockWorld(std::to_string(kWorldPrice)); }); });
    // Kept apart from the dialog so that the unlock button can be switched without touching the
    // two world buttons.
    menus.WorldBuyButton = &buy.object();
    menuButton(card.object(), menus, "CloseWorldSelectPanel", {150, 326, 200, 52}, "Close", ButtonKind::Secondary);
    menus.WorldSelectParent = card.object().parent();
}

// Both answers go through `menus`: "ExitGame" for leaving and "CloseExit" for staying.
void buildExit(Object& root, MainMenuScreens& menus) {
    eng::UiPanel& card = cardDialog(root, "ExitPanel", {440, 220, 400, 240}, "Quit the game?");
    menuButton(card.object(), menus, "ExitGame", {40, 140, 150, 64}, "Quit", ButtonKind::Danger);
    menuButton(card.object(), menus, "CloseExit", {210, 140, 150, 64}, "Stay", ButtonKind::Primary);
    menus.ExitParent = card.object().parent();
}

} // namespace

// Expects a `hud` that `buildRunnerHud` has already filled. `dogs` is only passed on to the
// roster.
MainMenuScreens& buildRunnerMenus(eng::World& world, Object& root, Ace_IngameUiControl& hud,
                                  const std::vector<eng::Ref<Object>>& dogs) {
    Object& o = world.createObject("Menus", &root);
    auto& menus = o.addComponent<MainMenuScreens>();
    buildMainMenu(o, menus, hud);
    buildRoster(o, menus, dogs);
    buildStore(o, menus);
    buildMissions(o, menus);
    buildSettings(o, menus);
    buildWorlds(o, menus);
    buildExit(o, menus);
    buildCoins(o, menus); // over the menus' panels, so the balance shows while shopping
    // The menus get copies of the HUD's references, taken once. If `hud` were pointed at other
    // panels later, these fields would still refer to the old ones.
    menus.HudMenuParent = hud.HUD;
    menus.PauseMenuParent = hud.PausePanelParent;
    menus.GameEndMenuParent = hud.GameEndMenuParent;
    menus.ContinueScreeParent = hud.continueScreen;
    menus.UnSufficentCoisGameOverParent = hud.UnSufficentCoisGameOverParent;
    return menus;
}

} // namespace game
