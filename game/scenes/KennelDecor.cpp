/*
 * Makes kennels redecoratable and builds the two panels used for it. buildKennelDecor adds the
 * kennel icons to the atlas, then gives each kennel a DogHouse holding its pieces and surface
 * materials, registers it with the DogHouseManager, and builds the panels last. Kinds count from 1
 * and variants from 0; variants index the lists in DogHouse, while kinds name the cells and their
 * buttons, so both orders matter. The two panels share one header layout and keep their labels in
 * a component on the canvas. The house panel must exist before the kennel panel, whose button
 * opens it.
 */
#include "game/scenes/KennelDecor.hpp"

#include <string>

#include "engine/core/Object.hpp"
#include "engine/core/World.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/ui/SpriteAtlas.hpp"
#include "engine/ui/UiButton.hpp"
#include "engine/ui/UiCanvas.hpp"
#include "engine/ui/UiImage.hpp"
#include "engine/ui/UiLabel.hpp"
#include "engine/ui/UiPanel.hpp"
#include "game/content/GameTexts.hpp"
#include "game/content/KennelModels.hpp"
#include "game/content/Style.hpp"
#include "game/content/SynthBank.hpp"
#include "game/frame/AudioManager.hpp"
#include "game/house/DecorationPanel.hpp"
#include "game/house/DogHouse.hpp"
#include "game/house/DogHouseManager.hpp"
#include "game/house/UIReplaceFurintureDogHouse.hpp"
#include "game/house/UIReplaceFurnitureHouse.hpp"
#include "game/scenes/Staging.hpp"

namespace game {

namespace {

using eng::Object;
using eng::Vec3;
using eng::World;
using namespace style;

constexpr int kPanelSortOrder = 30;
constexpr float kBowlX = 0.38f;
constexpr float kPorchTop = 0.045f;
// Smaller z is towards the room, so this lies 0.19 in front of the kennel's front plane. The rug
// is centred here and the bowls stand another 0.04 further out.
constexpr float kFrontStepZ = KennelModels::kFrontZ - 0.19f;

// The piece becomes a child of the object passed in, so `at` is measured from that object. The
// door leaves pass the door here rather than the kennel.
Object& part(World& world, Object& kennel, const std::string& name, KennelModels::MeshPtr mesh, Vec3 at) {
    return staging::piece(world, name, std::move(mesh), {.at = at, .parent = &kennel});
}

// Fills the DogHouse lists in two patterns. Walls, floor, rug and door keep one shape and get a
// list of materials, one per variant; bowls and bed get a whole object per variant instead. The
// lists must be filled before the closing loop calls ChangeDecoration, which picks variant 0 of
// each kind.
void decorate(World& world, Object& kennel, eng::Color roof) {
    // The mesh the kennel came with gives way to a bare frame, because its walls, floor and door
    // are separate pieces from here on. A kennel without a renderer skips the swap and still gets
    // its pieces.
    if (auto* shell = kennel.getComponent<eng::MeshRenderer>()) shell->mesh = KennelModels::Frame(roof);
    auto& house = kennel.addComponent<DogHouse>();
    // A material's position in the list is its variant number, so the loop must push them in
    // ascending order. `kind` has to match the numbering of SurfaceMaterial, which is why the
    // calls below pass 7, 1, 2 and 3 rather than counting up.
    const auto materials = [](int kind) {
        std::vector<eng::Material> m;
        for (int v = 0; v < KennelModels::kVariants; ++v) m.push_back(KennelModels::SurfaceMaterial(kind, v));
        return m;
    };
    house._qiangzhi = {&part(world, kennel, "Walls", KennelModels::Walls(), {0, 0, 0})};
    house._qiangzhi_m = materials(7);
    house._diban = {&part(world, kennel, "Floor", KennelModels::Floor(), {0, 0, 0})};
    house._diban_m = materials(1);
    house._ditan = {&part(world, kennel, "Rug", KennelModels::Rug(), {0, kPorchTop, kFrontStepZ})};
    house._ditan_m = materials(2);

    // Both leaves hang under one object set 0.014 in front of the front plane, so their own
    // positions only need the sideways offset.
    Object& door = staging::object(world, "DogHouseDoor",
                                   {.at = {0, kPorchTop, KennelModels::kFrontZ - 0.014f}, .parent = &kennel});
    // Half the door's width puts each leaf's origin at an outer edge of the doorway, so turning a
    // leaf about its own origin swings it like a hinged door.
    const float hinge = KennelModels::kDoorWidth * 0.5f;
    house._men = {&part(world, door, "Left", KennelModels::DoorLeaf(true), {-hinge, 0, 0}),
                  &part(world, door, "Right", KennelModels::DoorLeaf(false), {hinge, 0, 0})};
    house._men_m = materials(3);

    // The variants of one piece share one spot and would overlap if shown together. The list
    // position is the variant number here too, and the object's name ends in it, as in
    // "FoodBowl0".
    for (int v = 0; v < KennelModels::kVariants; ++v) {
        const std::string n = std::to_string(v);
        house._penfood.emplace_back(
            &part(world, kennel, "FoodBowl" + n, KennelModels::FoodBowl(v), {-kBowlX, kPorchTop, kFrontStepZ - 0.04f}));
        house._penwater.emplace_back(&part(world, kennel, "WaterBowl" + n, KennelModels::WaterBowl(v),
                                           {kBowlX, kPorchTop, kFrontStepZ - 0.04f}));
        house._gouwo.emplace_back(&part(world, kennel, "Bed" + n, KennelModels::Bed(v), {0, kPorchTop, 0}));
    }
    // As built, before the saved picks come: the free variant of everything.
    for (int kind = 1; kind <= DogHouse::kKindCount; ++kind) house.ChangeDecoration(kind, 0);
}

std::string t(World& world, const std::string& key) { return GameTexts::text(world, key); }

// Carries the header's changing parts back to the panel builder, which stores them in its own
// component. The pointers only refer to widgets living under the dialog, so they last no longer
// than it does.
struct Header {
    eng::UiLabel* coins;
    eng::UiLabel* day;
    eng::UiLabel* level;
    eng::UiImage* marker;
};

// Title, coins, day and level, the page marker with its arrows and the close button.
template <class Panel>
Header header(World& world, Object& d, float width, const std::string& title, Panel& ui) {
    label(d, "Title", {28, 18, 300, 44}, title, TextRole::Heading);
    // The pills are placed from the right edge, so they keep their distance to the close button in
    // both the 640 and the 1150 wide dialog.
    eng::UiPanel& coins = panel(d, "Coins", {width - 520, 20, 150, 44}, PanelKind::Pill);
    icon(coins.object(), "CoinIcon", {6, 6, 32, 32}, "coin");
    eng::UiLabel& coinLabel = label(coins.object(), "CoinLabel", {44, 0, 100, 44}, "0", TextRole::Title);
    eng::UiPanel& progress = panel(d, "Progress", {width - 356, 20, 250, 44}, PanelKind::Pill);
    icon(progress.object(), "LevelStar", {4, 2, 40, 40}, "star");
    // The number's box has the same centre as the star's, (24, 22), and is added after it, so the
    // level reads as written on the star.
    eng::UiLabel& level =
        label(progress.object(), "LevelLabel", {4, 4, 40, 36}, "0", TextRole::Body, eng::TextAlign::Center);
    level.bold = true;
    label(progress.object(), "DayCaption", {56, 0, 90, 44}, t(world, "topbar.day"), TextRole::Body,
          eng::TextAlign::Right);
    eng::UiLabel& day = label(progress.object(), "DayLabel", {154, 0, 80, 44}, "0", TextRole::Title);

    eng::UiButton& close = iconButton(d, "ButtonBack", {width - 50, 42}, "close", ButtonKind::Danger, 48);
    // The handlers are members of DecorationPanel, so the panel is cast to that base to match
    // them. Any Panel type used with this template must derive from it.
    close.addListener(static_cast<DecorationPanel&>(ui), &DecorationPanel::ButtonBack);
    eng::UiImage& marker = icon(d, "PageMarker", {width * 0.5f - 60, 74, 120, 40}, "ExKindA");
    // The arrows are centred 100 to either side of the middle. With the marker reaching 60 and a
    // 48 wide button starting at 76, a gap of 16 stays between them.
    eng::UiButton& up = iconButton(d, "ButtonTop", {width * 0.5f - 100, 94}, "arrow_left", ButtonKind::Secondary, 48);
    up.addListener(static_cast<DecorationPanel&>(ui), &DecorationPanel::ButtonTop);
    eng::UiButton& down =
        iconButton(d, "ButtonDown", {width * 0.5f + 100, 94}, "arrow_right", ButtonKind::Secondary, 48);
    down.addListener(static_cast<DecorationPanel&>(ui), &DecorationPanel::ButtonDown);
    return {&coinLabel, &day, &level, &marker};
}

// One kind's cell: its picture, a "Use" button and, over both, the lock with the buy button.
template <class Panel>
Object& cell(World& world, Object& d, int kind, float x, const std::string& name, Panel& ui,
             std::vector<eng::Ref<eng::UiImage>>& pictures) {
    constexpr float kW = 142, kH = 250;
    eng::UiPanel& c = panel(d, "Cell" + std::to_string(kind), {x, 130, kW, kH}, PanelKind::Card);
    Object& o = c.object();
    label(o, "Name", {6, 8, kW - 12, 26}, name, TextRole::Body, eng::TextAlign::Center).bold = true;
    pictures.emplace_back(&icon(o, "Picture", {15, 38, 112, 112}, "goudiban_1"));
    // The kind number becomes the name of both the "Use" and the buy button. The handlers receive
    // only the button's object, so this name is what ties a tap to its kind.
    const std::string number = std::to_string(kind);
    eng::UiButton& use = button(o, number, {16, 172, kW - 32, 52}, t(world, "store.use"), ButtonKind::Accent);
    // The listener holds references that are tested before the call, so a tap does nothing once
    // the panel or the button is gone.
    use.onClick.add([ref = eng::Ref<Panel>(&ui), button = eng::Ref<Object>(&use.object())] {
        if (ref && button) ref->ButtonSelect(*button);
    });
    icon(o, "Right", {kW - 44, 36, 36, 36}, "check", palette::success);
    // The lock spans the whole cell and is added last, so it covers the picture and the "Use"
    // button while it is shown.
    eng::UiPanel& lock = panel(o, "Lock", {0, 0, kW, kH}, PanelKind::Scrim);
    icon(lock.object(), "LockIcon", {kW * 0.5f - 22, 70, 44, 44}, "lock");
    // The extra holder keeps the buy button apart from the "Use" button, which has the same name
    // within this cell.
    Object& buyHolder = staging::object(world, "ButtonBuy", {.parent = &lock.object()});
    eng::UiButton& buy = button(buyHolder, number, {12, 172, kW - 24, 52}, "0", ButtonKind::Primary, "coin");
    buy.onClick.add([ref = eng::Ref<Panel>(&ui), button = eng::Ref<Object>(&buy.object())] {
        if (ref && button) ref->ButtonUnLock(*button);
    });
    return o;
}

// Builds the panel hidden and returns its component, so the kennel panel can link to it. The
// component sits on the canvas object, above the scrim and dialog that are switched off, so hiding
// them leaves it active.
UIReplaceFurnitureHouse& buildHousePanel(World& world) {
    // One step above the kennel panel, since this panel is opened from there and has to appear
    // over it.
    eng::UiCanvas& canvas = style::canvas(world, "HousePanel", kPanelSortOrder + 1);
    auto& ui = canvas.object().addComponent<UIReplaceFurnitureHouse>();
    eng::UiPanel& scrim = backdrop(canvas.object(), "Camera", palette::scrim);
    const float width = 640;
    eng::UiPanel& dialog = panel(scrim.object(), "Panel", {0, 0, width, 420}, PanelKind::Dialog);
    dialog.setAnchor({0.5f, 0.5f});
    dialog.setPosition({0, 0});
    const Header h = header(world, dialog.object(), width, t(world, "house.title"), ui);
    const char* kinds[] = {"house.kind.floor", "house.kind.wall"};
    for (int i = 0; i < 2; ++i) {
        constexpr float kW = 200;
        // Two 200 wide cells stand around the middle with 40 between them: in the 640 wide dialog
        // they start at 100 and 340.
        eng::UiPanel& c = panel(dialog.object(), "Cell" + std::to_string(i + 1),
                                {width * 0.5f - kW - 20 + static_cast<float>(i) * (kW + 40), 130, kW, 250});
        label(c.object(), "Name", {6, 10, kW - 12, 28}, t(world, kinds[i]), TextRole::Body, eng::TextAlign::Center)
            .bold = true;
        ui._decoration_sprites.emplace_back(&icon(c.object(), "Picture", {40, 46, 120, 120}, "diban_1"));
        // Shown as the kennel's cells are; the house's looks are not for sale yet.
        eng::UiButton& use = button(c.object(), std::to_string(i + 1), {30, 180, kW - 60, 52}, t(world, "store.use"),
                                    ButtonKind::Accent);
        use.onClick.add([ref = eng::Ref<UIReplaceFurnitureHouse>(&ui), b = eng::Ref<Object>(&use.object())] {
            if (ref && b) ref->ButtonSelect(*b);
        });
        ui._GirdList.emplace_back(&c.object());
    }
    ui._panel = &dialog.object();
    ui._coin_label = h.coins;
    ui._daynum_label = h.day;
    ui._expreiencenum = h.level;
    ui._kind_sprite = h.marker;
    dialog.object().setActive(false);
    scrim.object().setActive(false); // shown with the panel; never in the way of taps before
    return ui;
}

void buildKennelPanel(World& world, UIReplaceFurnitureHouse& housePanel) {
    eng::UiCanvas& canvas = style::canvas(world, "KennelPanel", kPanelSortOrder);
    auto& ui = canvas.object().addComponent<UIReplaceFurintureDogHouse>();
    // "Camera" is the panel's own layer: it keeps taps off the room, which stays in view above
    // the panel so the kennel is seen changing.
    eng::UiPanel& scrim = backdrop(canvas.object(), "Camera", palette::scrim.withAlpha(0.12f));
    const float width = 1150, height = 450;
    eng::UiPanel& dialog = panel(scrim.object(), "Panel", {0, 0, width, height}, PanelKind::Dialog);
    dialog.setAnchor({0.5f, 1});
    // The dialog is anchored to the bottom edge and placed by its centre: half of 450 plus 16
    // raises it by 241, which leaves a margin of 16 below it.
    dialog.setPosition({0, -height * 0.5f - 16});
    Object& d = dialog.object();
    const Header h = header(world, d, width, t(world, "kennel.title"), ui);
    for (int kind = 1; kind <= DogHouse::kKindCount; ++kind) {
        // A step of 158 is the cell's width of 142 plus a gap of 16. Kind 1 starts at 24, and kind
        // 7 starts at 972 and ends at 1114, inside the 1150 wide dialog.
        const float x = 24 + static_cast<float>(kind - 1) * 158;
        ui._GirdList.emplace_back(
            &cell(world, d, kind, x, t(world, "kennel.kind." + std::to_string(kind)), ui, ui._decoration_sprites));
    }
    eng::UiButton& house =
        button(d, "ButtonHouse", {width * 0.5f - 90, 392, 180, 44}, t(world, "house.title"), ButtonKind::Secondary);
    house.onClick.add([ref = eng::Ref<UIReplaceFurnitureHouse>(&housePanel)] {
        AudioManager::PlayButtonClick();
        if (ref) ref->ShowPanel();
    });
    ui._panel = &d;
    ui._coin_label = h.coins;
    ui._daynum_label = h.day;
    ui._expreiencenum = h.level;
    ui._kind_sprite = h.marker;
    d.setActive(false);
    scrim.object().setActive(false);
}

} // namespace

void buildKennelDecor(World& world, const std::vector<Object*>& kennels, std::span<const eng::Color> roofs) {
    // The icons go in before the panels that show pictures are built. Without an atlas service
    // this step is skipped and the rest is still built.
    if (auto* atlas = world.service<eng::SpriteAtlas>()) KennelModels::addIconsTo(*atlas);
    auto& manager = world.createObject("DogHouseManager").addComponent<DogHouseManager>();
    const eng::AudioClipPtr bark = SynthBank::of(world).clip("bark");
    manager.opendoor = manager.closedoor = SynthBank::of(world).clip("whoosh");
    for (std::size_t i = 0; i < kennels.size(); ++i) {
        if (!kennels[i]) continue;
        // A roof list shorter than the kennel list is allowed: kennels past its end get the
        // primary colour.
        decorate(world, *kennels[i], i < roofs.size() ? roofs[i] : palette::primary);
        // The kennel and its bark are added together, so the two lists keep the same length and
        // one index fits both.
        manager._alldoghouse.emplace_back(kennels[i]);
        manager.dogclip.push_back(bark);
    }
    buildKennelPanel(world, buildHousePanel(world));
}

} // namespace game
