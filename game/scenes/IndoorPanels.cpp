/*
 * Builds the indoor room's interface in code: widgets are created under named objects, wired to
 * their controller components and handed over through those components' fields. buildIndoorPanels
 * is the main entry. It makes one HUD canvas with the overview, dog, steering, voice and treadmill
 * panels, then separate canvases for the prompts and the guide. The overview starts active and the
 * other four HUD panels start inactive, ready for the controllers to switch. Steering has to be
 * built before the treadmill, which keeps a reference to it. Object names matter as much as
 * pointers, because dogPanelTools finds its sprites by path.
 */
#include "game/scenes/IndoorPanels.hpp"

#include <string>

#include "engine/core/World.hpp"
#include "engine/ui/SpriteAtlas.hpp"
#include "engine/ui/UiButton.hpp"
#include "engine/ui/UiCanvas.hpp"
#include "engine/ui/UiDragItem.hpp"
#include "engine/ui/UiImage.hpp"
#include "engine/ui/UiLabel.hpp"
#include "engine/ui/UiPanel.hpp"
#include "engine/ui/UiProgressBar.hpp"
#include "engine/ui/UiTween.hpp"
#include "game/content/GameTexts.hpp"
#include "game/content/PanelIcons.hpp"
#include "game/content/Style.hpp"
#include "game/content/SynthBank.hpp"
#include "game/dog/GameIndoorControl.hpp"
#include "game/frame/AudioManager.hpp"
#include "game/ui/UIGuide.hpp"
#include "game/ui/UIIndoorManager.hpp"
#include "game/ui/UIPLayer.hpp"
#include "game/ui/UIPaompt.hpp"
#include "game/ui/UIPlayPaoBU.hpp"
#include "game/ui/UIPlayerMove.hpp"

namespace game {

namespace {
using namespace style;
using eng::Object;
using eng::Vec2;
using eng::World;

// The four canvases stack by these numbers: HUD 8, guide 9, dialogs 30, prompts 40. The guide must
// stay above the HUD to dim it, yet below the info card and the prompts.
constexpr int kHudSortOrder = 8;
constexpr int kDialogSortOrder = 30;
constexpr int kPromptSortOrder = 40;
constexpr int kGuideSortOrder = 9; // under the top bar, which stays usable
constexpr float kMargin = 24;
constexpr float kCardHeight = 230; // a guide card: four lines of text and its button
constexpr const char* kHudName = "IndoorHud";

// The tools in panel order, with their sprites and the names their drops are known by.
struct Tool {
    // Name of the tile object. buildTool creates it and dogPanelTools searches for it, so both
    // follow a change made here.
    const char* object;
    const char* sprite;
    const char* dropName;
    // True for tools that get a count badge and a hidden check mark on their tile.
    bool stock;
};
// The order is a contract: index i picks the UIPLayer slot in buildTool, the tile's x position in
// the tray and the element of the array from dogPanelTools.
constexpr Tool kTools[4] = {{"Item_SpriteA", "brush", "ButtonDownA", false},
                            {"Item_SpriteB", "food", "ButtonDownB", true},
                            {"Item_SpriteC", "water", "ButtonDownC", true},
                            {"Item_SpriteD", "broom", "ButtonDownD", false}};

std::string text(World& world, std::string_view term) { return GameTexts::text(world, term); }

// Puts a widget's centre at an offset from a point of its parent (0..1, y down).
template <class W>
W& at(W& w, Vec2 anchor, Vec2 offset) {
    // Because the pivot is the centre, offsets from an edge include half the widget's size. A 56
    // high pill at the bottom uses -24 - 28 = -52, which leaves its lower edge 24 above the
    // screen's.
    w.setAnchor(anchor);
    w.pivot = {0.5f, 0.5f};
    w.setPosition(offset);
    return w;
}

// An invisible full-screen holder.
Object& layer(Object& parent, const std::string& name) {
    // Stretched so that children can anchor to the screen's edges, and no raycast target so that
    // the holder itself doesn't swallow taps meant for what lies behind it.
    Object& o = parent.world().createObject(name, &parent);
    auto& w = o.addComponent<eng::UiWidget>();
    w.stretch();
    w.raycastTarget = false;
    return o;
}

// Recolours the button's child named "Icon" and does nothing if there is none. A child of that
// name must carry a UiImage, as the component is used without a check.
void tint(eng::UiButton& b, eng::Color c) {
    if (Object* o = b.object().findChild("Icon")) o->getComponent<eng::UiImage>()->color = c;
}

// T is deduced from both the target and the method, so the two must name the same class. A method
// inherited from a base would make the deduction conflict.
template <class T>
void onClick(eng::UiButton& b, T& target, void (T::*method)()) {
    b.addListener(target, method);
}

// ---- the overview

Object& buildOverview(World& world, Object& hud) {
    Object& main = layer(hud, "UIMain");
    eng::UiPanel& pill = panel(main, "Hint", {0, 0, 720, 56}, PanelKind::Pill);
    at(pill, {0.5f, 1}, {0, -kMargin - 28});
    icon(pill.object(), "Paw", {14, 8, 40, 40}, "paw", palette::primary);
    label(pill.object(), "Text", {62, 0, 644, 56}, text(world, term::OverviewHint), TextRole::Title,
          eng::TextAlign::Center);
    return main;
}

// ---- the dog panel

void buildTool(World& world, Object& tray, int i, float x, UIPLayer& player) {
    // Makes a fixed tile with a draggable sprite inside it. The tile stays in the tray and holds
    // the badge, while the child sprite is what the player drags.
    const Tool& tool = kTools[i];
    eng::UiPanel& tile = panel(tray, tool.object, {x, 34, 92, 92}, PanelKind::Sunken);
    Object& o = tile.object();
    Object& sprite = world.createObject("Sprite", &o);
    // The tag goes on the dragged sprite, not on the tile, so a drop can be told apart by the
    // object that was moved.
    sprite.setTag(tool.dropName);
    auto& image = sprite.addComponent<eng::UiImage>();
    image.sprite = tool.sprite;
    image.place({14, 10, 64, 64});
    auto& drag = sprite.addComponent<eng::UiDragItem>();
    drag.returnOnRelease = true;
    if (tool.stock) {
        // Tucked into the lower right corner: 50 + 38 and 62 + 26 both give 88, 4 short of the
        // tile's 92.
        eng::UiPanel& badge = panel(o, "Num", {50, 62, 38, 26}, PanelKind::Pill);
        label(badge.object(), "Count", {0, 0, 38, 26}, "0", TextRole::Body, eng::TextAlign::Center).bold = true;
        Object& right = icon(o, "Right", {60, 4, 28, 28}, "check", palette::success).object();
        // The check mark overlaps the sprite's upper right part, so as a raycast target it would
        // catch presses meant to start a drag.
        right.getComponent<eng::UiImage>()->raycastTarget = false;
        right.setActive(false);
    }
    // Maps the index to the matching field of UIPLayer, in the order of kTools. The field receives
    // the tile, so the badge and check mark can be reached from it as children "Num" and "Right".
    eng::Ref<Object>* slots[4] = {&player.Item_SpriteA, &player.Item_SpriteB, &player.Item_SpriteC,
                                  &player.Item_SpriteD};
    *slots[i] = &o;
}

// Builds the card on its own canvas, above the HUD, and returns the scrim behind it. Switching
// that one object on or off shows or hides the dimming and the card together.
Object& buildInfoCard(World& world, UIPLayer& player) {
    eng::UiCanvas& canvas = style::canvas(world, "IndoorDialogs", kDialogSortOrder);
    eng::UiPanel& scrim = backdrop(canvas.object(), "PanelInfo", palette::scrim);
    Object& info = scrim.object();
    eng::UiPanel& card = panel(info, "Panel", {0, 0, 640, 440}, PanelKind::Dialog);
    at(card, {0.5f, 0.5f}, {0, 0});
    Object& p = card.object();
    icon(p, "TitleSprite", {28, 28, 120, 120}, "DogA");
    label(p, "Title", {168, 28, 390, 44}, "", TextRole::Heading);
    eng::UiLabel& day = label(p, "Day", {168, 74, 200, 26}, "", TextRole::Body);
    day.color = palette::inkSoft;
    eng::UiLabel& about = label(p, "TitleContext", {168, 102, 440, 52}, "", TextRole::Body);
    about.wrap = true;
    about.verticalAlign = eng::VerticalAlign::Top;
    for (int i = 0; i < 4; ++i) {
        // Rows are 56 apart: 176, 232, 288 and 344, the last caption ending at 374 on a card 440
        // high.
        const float y = 176 + 56 * static_cast<float>(i);
        // StatNames is read from index 1 to 4, so entry 0 has no row here. Captions and row
        // objects carry the same 1-based numbers.
        label(p, "Caption" + std::to_string(i + 1), {28, y, 130, 30}, text(world, term::StatNames[i + 1]),
              TextRole::Body)
            .bold = true;
        // The row is a bare object that groups the bar under the name "1" to "4". The bar's
        // position is still written in card coordinates, and y + 6 centres its 18 units on the
        // caption's 30.
        Object& row = world.createObject(std::to_string(i + 1), &p);
        progressBar(row, "Bar", {160, y + 6, 260, 18}, 0, i % 2 ? palette::accent : palette::primary);
    }
    eng::UiPanel& reward = panel(p, "RewardCoin", {444, 170, 168, 232}, PanelKind::Sunken);
    Object& r = reward.object();
    label(r, "Caption", {8, 10, 152, 28}, text(world, term::InfoReward), TextRole::Body, eng::TextAlign::Center).bold =
        true;
    icon(r, "Coin", {52, 44, 64, 64}, "coin");
    label(r, "CoinNum", {8, 112, 152, 40}, "0", TextRole::Heading, eng::TextAlign::Center);
    onClick(button(r, "ButtonGetReward", {12, 162, 144, 56}, text(world, term::InfoCollect), ButtonKind::Primary),
            player, &UIPLayer::ButtonGetRewardCoin);
    eng::UiButton& close = iconButton(p, "ButtonClose", {612, 28}, "close", ButtonKind::Danger, 48);
    onClick(close, player, &UIPLayer::HideInfo);
    // The whole reward box is handed over, not just its button, so hiding it also takes away the
    // coin and the amount.
    player.rewardcoin = &r;
    info.setActive(false);
    return info;
}

// Builds the dog panel around a UIPLayer component on its root. The component is added first
// because the widgets below bind their clicks to it and fill its fields.
Object& buildDogPanel(World& world, Object& hud) {
    Object& root = layer(hud, "UIPlayer");
    auto& player = root.addComponent<UIPLayer>();

    // Who: the name, the info card's button and the energy bar.
    eng::UiPanel& card = panel(root, "NameCard", {kMargin, 100, 340, 132}, PanelKind::Card);
    Object& c = card.object();
    player._label_name = &label(c, "Name", {18, 10, 184, 44}, "", TextRole::Heading);
    onClick(button(c, "ButtonInfo", {206, 14, 120, 40}, text(world, term::PanelInfo), ButtonKind::Accent, "paw"),
            player, &UIPLayer::ShowInfo);
    label(c, "EnergyCaption", {18, 62, 200, 26}, text(world, term::PanelEnergy), TextRole::Body).color =
        palette::inkSoft;
    eng::UiProgressBar& energy = progressBar(c, "Energy", {18, 94, 304, 20}, 1, palette::success);
    player.energy = &energy;
    eng::UiButton& kennel = button(root, "ButtonColor", {kMargin, 246, 200, 56}, text(world, term::PanelKennel),
                                   ButtonKind::Secondary, "paw");
    tint(kennel, palette::primary);
    onClick(kennel, player, &UIPLayer::ButtonColor);
    // Icon buttons are placed by their centre: the kennel button ends at kMargin + 200, then come
    // a gap of 16 and half of the 56 wide lock. The y of 274 is the kennel button's middle, 246 +
    // 28.
    eng::UiButton& lock =
        iconButton(root, "ButtonShowUnLock", {kMargin + 200 + 16 + 28, 274}, "lock", ButtonKind::Secondary, 56);
    onClick(lock, player, &UIPLayer::ButtonShowUnLock);

    // The care tools, dragged onto the bowls, the dog or the floor.
    eng::UiPanel& tray = panel(root, "Tools", {0, 0, 428, 138}, PanelKind::Card);
    at(tray, {0.5f, 1}, {0, -kMargin - 69});
    label(tray.object(), "Caption", {10, 4, 408, 26}, text(world, term::PanelTools), TextRole::Caption,
          eng::TextAlign::Center)
        .color = palette::inkSoft;
    // Tiles 92 wide at steps of 104 start at 12, 116, 220 and 324. The last ends at 416, leaving
    // the same 12 on the right of the 428 wide tray.
    for (int i = 0; i < 4; ++i) buildTool(world, tray.object(), i, 12 + 104 * static_cast<float>(i), player);

    // The activities, in a menu over its own button.
    constexpr float kMenuWidth = 230;
    // The height is 12 plus five rows of 62, each a 54 high button and a gap of 8. The 5 appears
    // here and in the offset below, so both must change with the number of activities.
    eng::UiPanel& menu = panel(root, "GameMenu", {0, 0, kMenuWidth, 12 + 5 * 62}, PanelKind::Card);
    // Counted up from the bottom: margin 24, the 64 high play button, a gap of 12, then half the
    // menu's 322. The centre lands at -261 and the lower edge at -100, 12 above the button's top
    // at -88.
    at(menu, {1, 1}, {-kMargin - kMenuWidth * 0.5f, -kMargin - 64 - 12 - (12 + 5 * 62) * 0.5f});
    struct Activity {
        const char* name;
        std::string_view term;
        const char* icon;
        void (UIPLayer::*handler)();
    };
    // A table keeps name, caption, icon and handler together, so a new activity is one more row
    // here plus the menu's height.
    const Activity activities[] = {{"ButtonGameA", term::PanelSteer, "arrow_up", &UIPLayer::ButtonGameA},
                                   {"ButtonGameB", term::PanelWalk, "paw", &UIPLayer::ButtonGameB},
                                   {"ButtonGameC", term::PanelWash, "drop", &UIPLayer::ButtonGameC},
                                   {"ButtonGameD", term::PanelRun, "arrow_right", &UIPLayer::ButtonGameD},
                                   {"ButtonGameE", term::PanelTalk, "speaker", &UIPLayer::ButtonGameE}};
    float y = 12;
    for (const Activity& a : activities) {
        onClick(button(menu.object(), a.name, {12, y, kMenuWidth - 24, 54}, text(world, a.term), ButtonKind::Accent,
                       a.icon),
                player, a.handler);
        y += 62;
    }
    // The menu object itself is left active here; it is out of sight at first because the root is
    // switched off at the end.
    player._game_obj = &menu.object();
    eng::UiButton& game =
        button(root, "ButtonGame", {0, 0, kMenuWidth, 64}, text(world, term::PanelPlay), ButtonKind::Primary, "play");
    at(game, {1, 1}, {-kMargin - kMenuWidth * 0.5f, -kMargin - 32});
    onClick(game, player, &UIPLayer::ButtonGame);

    eng::UiButton& back = iconButton(root, "ButtonBack", {0, 0}, "back", ButtonKind::Secondary, 64);
    at(back, {0, 1}, {kMargin + 32, -kMargin - 32});
    tint(back, palette::ink);
    onClick(back, player, &UIPLayer::ButtonBack);

    // The info card sits on another canvas, so switching off this panel's root does not hide it.
    // It has its own active flag, reached through this field.
    player.PanelInfo = &buildInfoCard(world, player);
    root.setActive(false);
    return root;
}

// ---- steering, talking and the treadmill

Object& buildSteeringPanel(World& world, Object& hud) {
    // Builds the steering panel with its controller on the root. The same object later goes to
    // both the manager and the treadmill.
    Object& root = layer(hud, "UIPlayerMove");
    auto& move = root.addComponent<UIPlayerMove>();
    eng::UiButton& back =
        button(root, "ButtonBack", {0, 0, 190, 64}, text(world, term::SteerBack), ButtonKind::Secondary, "back");
    tint(back, palette::ink);
    at(back, {1, 1}, {-kMargin - 95, -kMargin - 32});
    onClick(back, move, &UIPlayerMove::ButtonBack);
    // The walk/run switch shows the gait the dog moves at.
    Object& sw = world.createObject("ButtonChange", &root);
    // Put together by hand instead of through button(), since its face is a whole sprite that
    // stands for the gait. White leaves the sprite's own colours untouched.
    auto& change = sw.addComponent<eng::UiButton>();
    change.size = {UIPlayerMove::kSwitchWidth, 80};
    // Shares the back button's centre line, 119 from the right edge. Its lower edge is at -104, 16
    // above the back button's top at -88.
    at(change, {1, 1}, {-kMargin - 95, -kMargin - 64 - 16 - 40});
    change.sprite = "Walk";
    change.color = palette::white;
    change.pressedColor = palette::surfaceAlt;
    change.addListener(move, &UIPlayerMove::ButtonRunChangeClick);
    move._changebutton = &change;
    root.setActive(false);
    return root;
}

// This panel has no controller component of its own, so the back button's behaviour is written in
// place.
Object& buildVoicePanel(World& world, Object& hud) {
    Object& root = layer(hud, "UIVoiceState");
    eng::UiPanel& card = panel(root, "Card", {0, 0, 560, 104}, PanelKind::Card);
    // The centre at 100 + 52 puts the card's top edge at 100, level with the dog panel's name
    // card.
    at(card, {0.5f, 0}, {0, 100 + 52});
    icon(card.object(), "Speaker", {18, 22, 60, 60}, "speaker", palette::primary);
    label(card.object(), "Title", {92, 12, 450, 40}, text(world, term::VoiceTitle), TextRole::Heading);
    label(card.object(), "Text", {92, 54, 450, 36}, text(world, term::VoiceText), TextRole::Body).color =
        palette::inkSoft;
    eng::UiButton& back = iconButton(root, "ButtonBack", {0, 0}, "back", ButtonKind::Secondary, 64);
    at(back, {0, 1}, {kMargin + 32, -kMargin - 32});
    tint(back, palette::ink);
    // The control object is looked up when the button is clicked, not when the panel is built, so
    // it may be created later or be gone by then. The click sound plays either way; the mode
    // change runs just when the instance is live.
    back.onClick.add([] {
        AudioManager::PlayButtonClick();
        eng::ifLive(GameIndoorControl::instance,
                    [](GameIndoorControl& c) { c.SetGameSelectVoiceModelToPlayerModel(); });
    });
    root.setActive(false);
    return root;
}

// Returns the component rather than the root object, since buildIndoorPanels passes it on to its
// caller. The steering panel must already exist, and controlPad is stored as given.
UIPlayPaoBU& buildTreadmillPanel(World& world, Object& hud, Object& steering, Object* controlPad) {
    Object& root = layer(hud, "UIPlayPaoBU");
    auto& treadmill = root.addComponent<UIPlayPaoBU>();
    treadmill._UiPlayerMove = &steering;
    treadmill._ControlPad = controlPad;
    eng::UiPanel& card = panel(root, "Card", {0, 0, 460, 64}, PanelKind::Pill);
    at(card, {0.5f, 0}, {0, 100 + 32});
    label(card.object(), "Text", {20, 0, 420, 64}, text(world, term::TreadmillText), TextRole::Title,
          eng::TextAlign::Center);
    eng::UiButton& back =
        button(root, "ButtonBack", {0, 0, 190, 64}, text(world, term::SteerBack), ButtonKind::Secondary, "back");
    tint(back, palette::ink);
    at(back, {1, 1}, {-kMargin - 95, -kMargin - 32});
    onClick(back, treadmill, &UIPlayPaoBU::Back);
    root.setActive(false);
    return treadmill;
}

// ---- the prompt layer

eng::Color statColor(int i) {
    // Indexed from 0 to 4 without a range check. Callers that count tags from 1 pass tag - 1, as
    // for kStatIcons, so tag 2 gets the heart colour and the heart icon.
    constexpr eng::Color colors[5] = {palette::success, palette::heart, palette::water, palette::accent,
                                      palette::primary};
    return colors[i];
}
constexpr const char* kStatIcons[5] = {"star", "heart", "drop", "arrow_right", "bone"};

// Builds one alarm card, inactive. The cards differ just in their object name, and their buttons
// pass no tag, so UIPaompt has to know for itself which card is open.
Object& alarmCard(World& world, Object& holder, const char* name, UIPaompt& prompts) {
    eng::UiPanel& card = panel(holder, name, {0, 0, 560, 330}, PanelKind::Dialog);
    at(card, {0.5f, 0.5f}, {0, 0});
    Object& c = card.object();
    icon(c, "Icon", {28, 28, 84, 84}, "star", palette::gold);
    label(c, "Title", {128, 30, 400, 44}, text(world, term::AlarmTitle), TextRole::Heading);
    eng::UiLabel& body = label(c, "Text", {128, 78, 400, 80}, text(world, term::AlarmText), TextRole::Body);
    body.wrap = true;
    body.verticalAlign = eng::VerticalAlign::Top;
    body.color = palette::inkSoft;
    // The caption is made from kRefillPrice, so the price shown follows the constant. The two 240
    // wide buttons with a gap of 24 leave 28 on either side of the 560 wide card.
    onClick(button(c, "ButtonCoinFull", {28, 190, 240, 64}, std::to_string(UIPaompt::kRefillPrice), ButtonKind::Primary,
                   "coin"),
            prompts, &UIPaompt::ButtonCoinFull);
    onClick(
        button(c, "ButtonVideoFull", {292, 190, 240, 64}, text(world, term::AlarmVideo), ButtonKind::Accent, "play"),
        prompts, &UIPaompt::ButtonVideoFull);
    onClick(button(c, "ButtonClose", {180, 266, 200, 48}, text(world, term::AlarmLater), ButtonKind::Secondary),
            prompts, &UIPaompt::ButtonClose);
    c.setActive(false);
    return c;
}

// Does the work for both public entries and expects the icons to have been put in the atlas
// beforehand, if there is one.
void buildPromptLayerOn(World& world) {
    eng::UiCanvas& canvas = style::canvas(world, "UIPaompt", kPromptSortOrder);
    Object& root = canvas.object();
    auto& prompts = root.addComponent<UIPaompt>();
    prompts._showPrompt = SynthBank::of(world).clip("whoosh");

    // The badges rise from over the dog.
    Object& badges = world.createObject("Prompt", &root);
    auto& area = badges.addComponent<eng::UiWidget>();
    // With no size, the holder is a single point at 42% of the screen's height, and the badges
    // centred on it all start from there.
    area.size = {0, 0};
    at(area, {0.5f, 0.42f}, {0, 0});
    // Tags run from 1 to 5. TagName gives a badge and its alarm card the same name under different
    // holders, so one tag finds both.
    for (int tag = 1; tag <= 5; ++tag) {
        eng::UiPanel& badge = panel(badges, UIPaompt::TagName(tag), {0, 0, 150, 54}, PanelKind::Pill);
        at(badge, {0.5f, 0.5f}, {0, 0});
        badge.color = statColor(tag - 1);
        badge.raycastTarget = false;
        icon(badge.object(), "Icon", {10, 7, 40, 40}, kStatIcons[tag - 1]).raycastTarget = false;
        eng::UiLabel& value = label(badge.object(), "Value", {54, 0, 86, 54}, "+0", TextRole::Heading);
        value.color = palette::white;
        badge.object().setActive(false);
    }
    prompts.prompt = &badges;

    // No field of UIPaompt is set to this backdrop here, so its name is the handle to find it by.
    Object& hideBg = backdrop(root, "HideBg", palette::scrim).object();
    hideBg.setActive(false);
    // The holder stays active and the cards in it are off, so showing an alarm takes no more than
    // activating its card. The unlock notice below is arranged the same way.
    Object& alarms = layer(root, "PromptAlerm");
    for (int tag = 1; tag <= 5; ++tag) alarmCard(world, alarms, UIPaompt::TagName(tag), prompts);
    prompts.promptalerm = &alarms;

    Object& unlockHolder = layer(root, "PromptUnLock");
    eng::UiPanel& unlock = panel(unlockHolder, "UnLock", {0, 0, 480, 96}, PanelKind::Dialog);
    at(unlock, {0.5f, 0.5f}, {0, 0});
    unlock.raycastTarget = false;
    icon(unlock.object(), "Lock", {20, 18, 60, 60}, "lock");
    label(unlock.object(), "Text", {92, 0, 370, 96}, text(world, term::UnlockText), TextRole::Title);
    unlock.object().setActive(false);
    prompts.promptunlock = &unlockHolder;

    // The next-day notice slides down from above the top bar.
    Object& camera = layer(root, "Camera");
    Object& notice = layer(camera, "NextDayNotice");
    // Out and In are empty markers for the two ends of the slide. At -80 the 76 high notice spans
    // -118 to -42, fully above the screen; at 140 it spans 102 to 178.
    auto& out = world.createObject("Out", &notice).addComponent<eng::UiWidget>();
    at(out, {0.5f, 0}, {0, -80});
    auto& in = world.createObject("In", &notice).addComponent<eng::UiWidget>();
    at(in, {0.5f, 0}, {0, 140});
    eng::UiPanel& bg = panel(notice, "Bg", {0, 0, 760, 76}, PanelKind::Pill);
    at(bg, {0.5f, 0}, {0, -80});
    bg.color = palette::primary;
    bg.raycastTarget = false;
    icon(bg.object(), "NoticeBone", {16, 10, 56, 56}, "bone");
    label(bg.object(), "Text", {80, 0, 664, 76}, text(world, term::NextDayRefused), TextRole::Title).color =
        palette::white;
    // Just the kind of tween and its length are set here; the end points reach UIPaompt as the two
    // marker widgets. As time scale is not ignored, the slide slows or stops with game time.
    auto& slide = bg.object().addComponent<eng::UiTween>();
    slide.property = eng::UiTween::Property::Position;
    slide.duration = 0.5f;
    slide.ignoreTimeScale = false;
    prompts._panel = &notice;
    prompts._spritebg = &slide;
    prompts._out = &out;
    prompts._in = &in;
}

// ---- the guide

void buildGuide(World& world, Object* fingerTarget) {
    // Builds the guide's cards in advance, all inactive, and stores them by index, so that UIGuide
    // can step through them.
    eng::UiCanvas& canvas = style::canvas(world, "UIGuide", kGuideSortOrder);
    Object& root = canvas.object();
    auto& guide = root.addComponent<UIGuide>();
    guide.ShowGuide = SynthBank::of(world).clip("whoosh");
    guide.FingerPosition = fingerTarget;
    // It dims the room behind a card but lets taps through: the room stays usable.
    eng::UiPanel& dim = backdrop(root, "Common", palette::scrim.withAlpha(0.3f));
    dim.raycastTarget = false;
    Object& common = dim.object();
    common.setActive(false);
    guide.common = &common;
    // kCards sets the length of the run, so GuideCards and guide.guides must both have an entry
    // for each n below it.
    for (int n = 0; n < UIGuide::kCards; ++n) {
        const bool finger = n == UIGuide::kFingerCard;
        // The overview's cards sit low in the middle, over the hint; the dog panel's low on the
        // left, clear of the dog and of the tools. The finger's card fills the screen from a
        // holder that is always laid out, so the finger can be placed anywhere.
        const bool overview = n <= 2;
        const float width = overview ? 600 : 400;
        Object& holder = finger ? layer(root, "Guide5Space") : root;
        eng::UiPanel& card = panel(holder, "Guide" + std::to_string(n), {0, 0, width, kCardHeight}, PanelKind::Dialog);
        Object* content = &card.object();
        if (finger) {
            // This card is just a transparent, full-screen frame: fill and shadow get zero alpha
            // and the border goes. What shows is the bubble with the text and the finger, both its
            // children.
            card.stretch();
            card.color = card.color.withAlpha(0);
            card.shadowColor = card.shadowColor.withAlpha(0);
            card.borderWidth = 0;
            card.raycastTarget = false;
            eng::UiPanel& bubble = panel(card.object(), "Bubble", {0, 0, width, kCardHeight}, PanelKind::Dialog);
            content = &bubble.object();
            // The bubble takes the place of an ordinary dog panel card. Its centre is at -24 - 64
            // - 16 - 115 = -219, so its lower edge at -104 clears the 64 high back button by 16.
            at(bubble, {0, 1}, {kMargin + width * 0.5f, -kMargin - 64 - 16 - kCardHeight * 0.5f});
            eng::UiImage& hand = icon(card.object(), "Finger", {0, 0, 96, 96}, "finger");
            // Positions refer to the fingertip instead of the image's middle: 5% of 96 is about 5
            // units below the top edge.
            hand.pivot = {0.5f, 0.05f}; // the fingertip
            hand.setAnchor({0.5f, 0.5f});
            hand.raycastTarget = false;
        } else if (overview) {
            // Lower edge at -96, which is 16 above the top of the overview's hint pill at -80.
            at(card, {0.5f, 1}, {0, -kMargin - 56 - 16 - kCardHeight * 0.5f});
        } else {
            at(card, {0, 1}, {kMargin + width * 0.5f, -kMargin - 64 - 16 - kCardHeight * 0.5f});
        }
        Object& c = card.object();
        // From here on the widgets go into content, the bubble on the finger's card and the card
        // itself otherwise, so both layouts share this code.
        icon(*content, "Paw", {26, 26, 72, 72}, "paw", palette::primary);
        eng::UiLabel& words =
            label(*content, "Text", {116, 22, width - 140, 132}, text(world, term::GuideCards[n]), TextRole::Title);
        words.wrap = true;
        // Ends 24 from the right edge and 16 from the bottom: 162 + 52 = 214 of 230. The text
        // stops at 154, 8 above it.
        onClick(button(*content, "ButtonTapNext", {width - 200, kCardHeight - 68, 176, 52},
                       text(world, term::GuideNext), ButtonKind::Primary),
                guide, &UIGuide::ButtonTapNext);
        // Switches off the outer card, not content, so bubble and finger appear and vanish
        // together. The finger card's holder stays active, as its layout needs.
        c.setActive(false);
        guide.guides[static_cast<std::size_t>(n)] = &c;
    }
}

} // namespace

// Builds the whole indoor interface and returns the two components the caller needs. They belong
// to objects in the world, so the pointers hold as long as those objects live. controlPad and
// roomRewards are passed on without a check.
IndoorPanels buildIndoorPanels(World& world, Object* controlPad, Object* fingerTarget, Object* roomRewards) {
    // Done before any widget is made, since the widgets refer to these icons by name. Without an
    // atlas service the step is skipped and the panels are still built.
    if (auto* atlas = world.service<eng::SpriteAtlas>()) PanelIcons::addTo(*atlas);
    eng::UiCanvas& canvas = style::canvas(world, kHudName, kHudSortOrder);
    Object& hud = canvas.object();
    auto& manager = hud.addComponent<UIIndoorManager>();
    manager._uimain = &buildOverview(world, hud);
    manager._uiplayer = &buildDogPanel(world, hud);
    // Kept in a local because two owners need it: the manager switches it as a panel and the
    // treadmill holds it as its steering.
    Object& steering = buildSteeringPanel(world, hud);
    manager._uiplayermove = &steering;
    manager._uicontrolpad = controlPad;
    manager._uivoicestate = &buildVoicePanel(world, hud);
    manager._coinrewardmanager = roomRewards;
    UIPlayPaoBU& treadmill = buildTreadmillPanel(world, hud, steering, controlPad);
    buildPromptLayerOn(world);
    buildGuide(world, fingerTarget);
    return {&manager, &treadmill};
}

// For a scene that wants the prompts without the indoor HUD. It adds the icons itself, as the
// shared builder does not. buildIndoorPanels already includes this layer, so a world should use
// one or the other.
void buildPromptLayer(World& world) {
    if (auto* atlas = world.service<eng::SpriteAtlas>()) PanelIcons::addTo(*atlas);
    buildPromptLayerOn(world);
}

// Finds the draggable sprites by name, in the order of kTools. If the HUD or its tray is not
// there, the four entries stay null, so callers must check them. The path relies on the names
// given in buildDogPanel.
std::array<Object*, 4> dogPanelTools(World& world) {
    std::array<Object*, 4> tools{};
    Object* hud = world.find(kHudName);
    Object* tray = hud ? hud->findChild("UIPlayer/Tools") : nullptr;
    if (!tray) return tools;
    // For i = 1 this looks up "Item_SpriteB/Sprite", the food sprite inside its tile.
    for (std::size_t i = 0; i < tools.size(); ++i)
        tools[i] = tray->findChild(std::string(kTools[i].object) + "/Sprite");
    return tools;
}

} // namespace game
