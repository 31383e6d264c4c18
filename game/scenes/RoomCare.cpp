/*
 * Adds the care activities to the living room: bowls, treadmill, dirt, things to tap, and the
 * washing and brushing panels. The work has two stages. buildRoomCare makes the objects, using the
 * roster for the dogs' places, dirt managers and washroom models, and returns the parts that
 * others need. attachRoomCare then takes that result and joins it to the indoor panels, so it has
 * to run second and after those panels exist. Panels, bowl contents and dirt spots all start
 * switched off.
 */
#include "game/scenes/RoomCare.hpp"
#include "game/scenes/LivingRoomLayout.hpp"

#include <string>

#include "engine/core/World.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/render/MeshBuilder.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/ui/SpriteAtlas.hpp"
#include "engine/ui/UiButton.hpp"
#include "engine/ui/UiCanvas.hpp"
#include "engine/ui/UiDragItem.hpp"
#include "engine/ui/UiImage.hpp"
#include "engine/ui/UiPanel.hpp"
#include "engine/ui/UiProgressBar.hpp"
#include "game/care/ClickTV.hpp"
#include "game/care/DirtyManager.hpp"
#include "game/care/DirtyReaction.hpp"
#include "game/care/PaoBuJIReaction.hpp"
#include "game/care/PotsFoodReaction.hpp"
#include "game/care/PotsWaterReaction.hpp"
#include "game/care/SceneChangeReaction.hpp"
#include "game/care/UIBirstles.hpp"
#include "game/content/HouseModels.hpp"
#include "game/content/Style.hpp"
#include "game/content/SynthBank.hpp"
#include "game/content/WashIcons.hpp"
#include "game/dog/PlayerIndoorManager.hpp"
#include "game/scenes/IndoorPanels.hpp"
#include "game/scenes/Staging.hpp"
#include "game/ui/DragAndDropItem.hpp"
#include "game/ui/TreadmillBelt.hpp"
#include "game/ui/UIIndoorManager.hpp"
#include "game/ui/UIPlayPaoBU.hpp"
#include "game/ui/UIWashRoom.hpp"

namespace game {

namespace {

using eng::Object;
using eng::Vec2;
using eng::Vec3;
using eng::World;
namespace palette = style::palette;
using namespace room_layout;

// The room's own bowls, by the food sack.
const Vec3 kFoodBowl{0.25f, 0.02f, -1.3f};
// The two bowls are 0.6 apart with their middle at x = 0.55, which is also the middle of the mat
// under them.
const Vec3 kWaterBowl{0.85f, 0.02f, -1.3f};
// Each dog's own bowls, from its slot, and where it stands to use one, from the bowl.
const Vec3 kOwnFoodBowl{-0.46f, 0.02f, -0.3f};
// Added to the slot's world position as it is, so a slot's own rotation does not swing the bowls
// round.
const Vec3 kOwnWaterBowl{0.46f, 0.02f, -0.3f};
// The dog stands 0.32 from the bowl along z. From a slot, the food stand is therefore at (-0.46,
// 0.02, 0.02), almost level with the slot itself.
const Vec3 kOwnStand{0, 0, 0.32f};

constexpr int kCarePanelsSortOrder = 8;
constexpr float kToolCard = 124;
// Distance from one card's left edge to the next: 150 less the card's 124 leaves a gap of 26.
constexpr float kToolPitch = 150;
constexpr float kToolIcon = 96;
constexpr float kToolsFromBottom = 96;

// The dirt left in front of each kennel, around its dirt manager.
const Vec3 kDirtSpots[] = {{-0.1f, 0, 0.45f}, {0.17f, 0, 0.52f}, {0.02f, 0, 0.72f}};
const eng::Color kMud = eng::Color::rgb(0x7A5535);

// Returns the object and not its emitter, because the water jet is switched on and off as an
// object. Callers that want to play a burst fetch the emitter themselves.
eng::Object& effectAt(World& world, const std::string& name, Vec3 at, const staging::ParticleSettings& settings,
                      Object* parent = nullptr) {
    Object& o = staging::object(world, name, {.at = at, .parent = parent});
    staging::particles(o, settings);
    return o;
}

staging::ParticleSettings burst(int count, eng::Color from, eng::Color to, float size, float speed = 1.2f) {
    return {.playOnStart = false,
            .looping = false,
            .rate = 0,
            .burst = count,
            .lifetime = {0.5f, 0.9f},
            .speed = {speed * 0.5f, speed},
            .spread = 35,
            .gravity = {0, -4, 0},
            .startSize = size,
            .endSize = size * 0.4f,
            .startColor = from,
            .endColor = to};
}

// A heap of kibble, or a bowl's worth of water, shown over the empty bowl.
HouseModels::MeshPtr bowlContents(bool kibble) {
    eng::MeshBuilder b;
    if (kibble) {
        b.cylinder(0.15f, 0.012f, palette::kibble, {.position = {0, 0.102f, 0}});
        for (int i = 0; i < 14; ++i) {
            // A step of 2.4 radians, about 137.5 degrees, keeps neighbouring pieces from lining
            // up. The radius cycles through 0.02, 0.057, 0.093 and 0.13 and the height alternates,
            // so the 14 pieces look heaped by chance yet come out the same every time.
            const float a = static_cast<float>(i) * 2.4f;
            const float r = 0.02f + 0.11f * static_cast<float>(i % 4) / 3.0f;
            b.sphere(0.03f, palette::kibble,
                     {.position = {std::cos(a) * r, 0.118f + 0.02f * (i % 2), std::sin(a) * r}});
        }
    } else {
        b.cylinder(0.155f, 0.016f, palette::bowlWater, {.position = {0, 0.1f, 0}});
        // A pale highlight lying right on top of the water, whose surface is at 0.108. At the same
        // height as the water the two faces would flicker.
        b.cylinder(0.05f, 0.002f, palette::white.withAlpha(0.9f), {.position = {-0.05f, 0.109f, 0.04f}});
    }
    return std::make_shared<eng::Mesh>(b.build());
}

// A bowl the drop ray finds, with what it shows when filled and its pouring effect. `stand`
// is where a dog eating from it stands, in world space.
template <class Bowl>
Bowl& buildBowl(World& world, const std::string& name, Vec3 at, Vec3 stand, eng::Color colour, bool kibble,
                const char* clip, bool obstacle) {
    Object& bowl = staging::piece(world, name, HouseModels::Bowl(colour, palette::surfaceAlt, false), {.at = at});
    bowl.setLayer("Floor");
    if (obstacle) {
        staging::blocks(bowl, {0.4f, 0.15f, 0.4f});
    } else {
        // By a kennel the paths must stay open: a trigger the drop ray finds and the dogs pass.
        auto& rim = bowl.addComponent<eng::BoxCollider>();
        rim.size = {0.36f, 0.16f, 0.36f};
        rim.center = {0, 0.08f, 0};
        rim.isTrigger = true;
    }
    Object& contents = staging::piece(world, kibble ? "Food" : "Water", bowlContents(kibble), {.parent = &bowl});
    // Hidden, so the bowl starts empty.
    contents.setActive(false);
    const eng::Color drops = kibble ? palette::kibble : palette::water;
    Object& pour = effectAt(world, "Pour", {0, 0.5f, 0}, burst(26, drops, drops.withAlpha(0.2f), 0.05f, 0.8f), &bowl);
    // Has no parent, since the stand is given in world space. Under the bowl it would be offset a
    // second time.
    Object& standAt = staging::object(world, name + "Stand", {.at = stand});
    // The class is the template's parameter: PotsFoodReaction and PotsWaterReaction are filled in
    // through the same fields, so a further kind of bowl needs these too.
    auto& reaction = bowl.addComponent<Bowl>();
    reaction._move_position = &standAt;
    // This is the water when the bowl is a water bowl; both kinds use the one field.
    reaction._food = &contents;
    reaction._GiveFood = pour.getComponent<eng::ParticleEmitter>();
    reaction._givefood_clip = SynthBank::of(world).clip(clip);
    return reaction;
}

// The shared bowls in the middle of the room, and a pair in front of every kennel, where the
// dog panel's camera sees them. A dog that goes to its bowls by itself uses its own pair and
// empties what was poured there.
PaoBuJIReaction& buildBowlsAndTreadmill(World& world, PlayerIndoorManager& roster) {
    staging::piece(world, "BowlMat", HouseModels::Rug({1.3f, 0.6f}, palette::gold, palette::primary),
                   {.at = {0.55f, 0, -1.3f}});
    buildBowl<PotsFoodReaction>(world, "PotsFood", kFoodBowl, kFoodStand, palette::primary, true, "pour", true);
    buildBowl<PotsWaterReaction>(world, "PotsWater", kWaterBowl, kWaterStand, palette::sky, false, "water", true);
    staging::blocks(staging::piece(world, "FoodSack", HouseModels::FoodSack(), {.at = {-0.35f, 0, -1.15f}, .yaw = 15}),
                    {0.42f, 0.6f, 0.3f});
    // The index ties three things together: the slot, the bowls' names and the entry in the
    // reaction list. An empty slot is skipped without shifting the numbers of those after it.
    for (std::size_t i = 0; i < roster._playerposition.size(); ++i) {
        const Object* slot = roster._playerposition[i].get();
        if (!slot) continue;
        const Vec3 at = slot->transform().position();
        const std::string n = std::to_string(i);
        auto& food = buildBowl<PotsFoodReaction>(world, "PotsFood" + n, at + kOwnFoodBowl,
                                                 at + kOwnFoodBowl + kOwnStand, palette::primary, true, "pour", false);
        auto& water = buildBowl<PotsWaterReaction>(world, "PotsWater" + n, at + kOwnWaterBowl,
                                                   at + kOwnWaterBowl + kOwnStand, palette::sky, false, "water", false);
        // The reaction list may be shorter than the list of slots or have empty entries. Such a
        // slot still gets its bowls, but no reaction of a dog's own is pointed at them.
        const Object* group = i < roster._player_reaction.size() ? roster._player_reaction[i].get() : nullptr;
        if (!group) continue;
        for (Object* spot : group->children()) {
            // A child counts as a food spot if it has the food reaction, otherwise as a water spot
            // if it has that one; other children are left as they are. Testing in this order also
            // picks the matching bowl of the pair.
            BowlReaction* own = spot->getComponent<PotsFoodReaction>();
            BowlReaction* pair = &food;
            if (!own) {
                own = spot->getComponent<PotsWaterReaction>();
                pair = &water;
            }
            if (!own) continue;
            // The dog's own reaction borrows the stand, the bowl to face and the contents from the
            // bowl beside its kennel. Because both reactions refer to the same contents object,
            // what is poured through one is what the other sees and can clear.
            own->_move_position = pair->_move_position;
            own->_face_position = &pair->object();
            own->_food = pair->_food;
        }
    }

    Object& treadmill = staging::piece(world, "Treadmill", HouseModels::Treadmill(), {.at = {3.1f, 0, -1.55f}});
    treadmill.setLayer("SceneObj");
    staging::blocks(treadmill, {1.6f, 0.4f, 0.72f});
    // The dog's place on the treadmill: a child, so it moves with it, raised 0.12 to the belt and
    // turned by 90 degrees. The reaction's panel field is not set here but in attachRoomCare.
    Object& belt = staging::object(world, "Belt", {.at = {0, 0.12f, 0}, .yaw = 90, .parent = &treadmill});
    auto& reaction = treadmill.addComponent<PaoBuJIReaction>();
    reaction._move_position = &belt;
    return reaction;
}

// A doorway: the spot on the threshold and, around the opening, what a tap finds.
void buildDoorway(World& world, const std::string& name, Vec3 at, float yaw, const std::string& scene) {
    Object& door = staging::object(world, name, {.at = at, .yaw = yaw});
    door.setLayer("SceneObj");
    auto& opening = door.addComponent<eng::BoxCollider>();
    opening.size = {kDoorWidth, kDoorHeight, 0.3f};
    // Raised by half the height so that the box starts at the floor. As a trigger it can be hit by
    // a tap but does not close the doorway to a dog.
    opening.center = {0, kDoorHeight * 0.5f, 0.1f};
    opening.isTrigger = true;
    door.addComponent<SceneChangeReaction>().SceneToName = scene;
}

void buildTvAndDoorways(World& world) {
    // Over the TV stand, a little larger, so a tap on the set finds the TV first.
    Object& tv = staging::object(world, "TVClick", {.at = {-kHalfWidth + 0.3f, 0, 0.3f}, .yaw = -90});
    tv.setLayer("SceneObj");
    auto& screen = tv.addComponent<eng::BoxCollider>();
    screen.size = {1.8f, 1.6f, 0.7f};
    // Half of the 1.6 height, so the box goes from the floor up and takes in the stand as well as
    // the set.
    screen.center = {0, 0.8f, 0};
    screen.isTrigger = true;
    tv.addComponent<ClickTV>();

    buildDoorway(world, "DoorTalk", {kBackDoorX, 0, kBackZ - 0.15f}, 0, "Scene_Talking");
    buildDoorway(world, "DoorStore", {-kHalfWidth + 0.15f, 0, kStoreDoorZ}, -90, "Scene_Store");
}

// The number changes both size and pattern. The main patch has a radius of 0.13, 0.15 or 0.17 and
// is stretched by 1.3 in x, and n also turns the four splashes around it, so the three spots of
// one kennel don't look like copies.
HouseModels::MeshPtr dirtMesh(int n) {
    eng::MeshBuilder b;
    b.cylinder(0.13f + 0.02f * static_cast<float>(n), 0.008f, kMud,
               {.position = {0, 0.004f, 0}, .scale = {1.3f, 1, 1}});
    for (int i = 0; i < 4; ++i) {
        // The splashes lie on an ellipse, 0.2 by 0.16, to follow the stretched patch.
        const float a = static_cast<float>(i * 2 + n) * 1.7f;
        b.cylinder(0.04f, 0.006f, kMud, {.position = {std::cos(a) * 0.2f, 0.003f, std::sin(a) * 0.16f}});
    }
    return std::make_shared<eng::Mesh>(b.build());
}

void buildDirt(World& world, PlayerIndoorManager& roster) {
    const eng::AudioClipPtr scrub = SynthBank::of(world).clip("brush");
    for (const auto& keeperRef : roster._all_dirtymanager) {
        // Entries of the roster may be empty. Each one present gets three spots, placed relative
        // to it as its children.
        DirtyManager* keeper = keeperRef.get();
        if (!keeper) continue;
        Object& parent = keeper->object();
        for (int n = 0; n < static_cast<int>(std::size(kDirtSpots)); ++n) {
            const Vec3 at = kDirtSpots[n];
            // The sparkle stands beside the spot, so it plays on once the spot is gone.
            Object& sparkle = effectAt(world, "Sparkle" + std::to_string(n), at + Vec3{0, 0.05f, 0},
                                       burst(30, palette::sparkle, palette::white.withAlpha(0), 0.09f, 1.6f), &parent);
            Object& spot =
                staging::piece(world, "Dirty" + std::to_string(n), dirtMesh(n), {.at = at, .parent = &parent});
            spot.setLayer("Floor");
            auto& area = spot.addComponent<eng::BoxCollider>();
            area.size = {0.34f, 0.04f, 0.3f};
            area.center = {0, 0.02f, 0};
            // Dogs walk over the dirt freely; the box is there only to be found, and a solid one
            // would get in the way in front of the kennel.
            area.isTrigger = true;
            auto& dirt = spot.addComponent<DirtyReaction>();
            dirt._dirtyeffect = sparkle.getComponent<eng::ParticleEmitter>();
            dirt._dirty_clip = scrub;
            // The keeper's list follows the order of kDirtSpots, so entry 0 is "Dirty0". It is
            // filled although the spots are inactive, which lets the keeper switch them on later
            // without a search.
            keeper->_dirtyreaction.emplace_back(&dirt);
            spot.setActive(false);
        }
    }
}

// The washroom dogs answer the soap and the towel, and carry the foam.
void prepareWashDogs(PlayerIndoorManager& roster, World& world) {
    for (const auto& modelRef : roster._player_wash) {
        Object* model = modelRef.get();
        if (!model) continue;
        // The box gets an object of its own, so the "Player" layer applies to it alone and the
        // layers of the model's parts stay as they were. As a child it follows the model.
        Object& body = world.createObject("WashBody", model);
        auto& box = body.addComponent<eng::BoxCollider>();
        box.size = {0.34f, 0.46f, 0.7f};
        // With a height of 0.46 the box spans 0.07 to 0.53 above the model's origin, so it covers
        // the body and leaves out the floor.
        box.center = {0, 0.3f, 0};
        box.isTrigger = true;
        body.setLayer("Player");
    }
}

Object& foamTemplate(World& world, int n) {
    return staging::templateOnce(world, "Foam" + std::to_string(n), [n](Object& o) {
        auto& bubble = o.addComponent<eng::SpriteRenderer>();
        bubble.sprite = "foam";
        // Three sizes for n = 0, 1 and 2: 0.026, 0.032 and 0.038.
        bubble.size = Vec2{0.026f + 0.006f * static_cast<float>(n)};
        bubble.billboard = true;
        bubble.sortingOrder = 2;
    });
}

// Under the top bar, which stays on show over the care panels.
constexpr float kBannerY = 150;

// Bottom left, where the dog panel has its own back button.
eng::UiButton& backButton(Object& root) {
    eng::UiButton& back = style::iconButton(root, "ButtonBack", {0, 0}, "back", style::ButtonKind::Secondary);
    back.setAnchor({0, 1});
    // Negative y moves up from the bottom edge, so the button's offset is 56 from both edges of
    // the corner. The listener is left to the caller, as the two panels answer it with different
    // handlers.
    back.setPosition({56, -56});
    return back;
}

// One tool slot: the card, the draggable picture with its nozzle mark, the cover and the tick.
Object& buildWashTool(Object& row, int index, const char* letter, const std::string& picture, World& world) {
    eng::UiPanel& card =
        style::panel(row, std::string("Item_Sprite") + letter,
                     {static_cast<float>(index) * kToolPitch, 0, kToolCard, kToolCard}, style::PanelKind::Card);
    // The slot is what the wash handler keeps. The picture, cover and tick are its children, under
    // the names "Sprite", "Hide" and "Right".
    Object& slot = card.object();
    Object& sprite = world.createObject("Sprite", &slot);
    auto& image = sprite.addComponent<eng::UiImage>();
    image.sprite = picture;
    image.size = {kToolIcon, kToolIcon};
    image.setAnchor({0.5f, 0.5f});
    auto& drag = sprite.addComponent<eng::UiDragItem>();
    // The drag area has the same size as the picture, so the tool can be picked up by any part of
    // it but not by the card's border.
    drag.size = image.size;
    // Carries the letter of the slot, for example "ButtonWashRoomDownA". The dog panel's tools use
    // "ButtonDownA" and so on, so the two sets can't be taken for each other.
    sprite.addComponent<DragAndDropItem>().Current_Obg_Name = std::string("ButtonWashRoomDown") + letter;
    Object& nozzle = world.createObject("Cube", &sprite);
    auto& mark = nozzle.addComponent<eng::UiWidget>();
    mark.size = {8, 8};
    mark.setAnchor({0.5f, 0.5f});
    // The mark is 30 below the picture's middle. It is a child of the picture and so travels with
    // it during a drag.
    mark.setPosition({0, 30});

    // As large as the card and made after the picture, so it can cover it whole. It starts hidden,
    // which leaves the tool open to use until the cover is switched on.
    eng::UiPanel& cover = style::panel(slot, "Hide", {0, 0, kToolCard, kToolCard}, style::PanelKind::Scrim);
    cover.color = palette::surface.withAlpha(0.78f);
    style::icon(cover.object(), "Lock", {kToolCard * 0.5f - 24, kToolCard * 0.5f - 24, 48, 48}, "lock");
    cover.object().setActive(false);
    // At x = 84 with a width of 48, the tick sticks out 8 past the card's right edge and 8 above
    // its top.
    Object& tick = style::icon(slot, "Right", {kToolCard - 40, -8, 48, 48}, "check", palette::success).object();
    tick.setActive(false);
    return slot;
}

Object& buildWashRoomPanel(World& world, eng::UiCanvas& canvas) {
    Object& root = world.createObject("UIWashRoom", &canvas.object());
    root.addComponent<eng::UiWidget>().stretch();
    auto& wash = root.addComponent<UIWashRoom>();

    eng::UiPanel& banner = style::panel(root, "Banner", {0, 0, 420, 104}, style::PanelKind::Card);
    banner.setAnchor({0.5f, 0});
    banner.setPosition({0, kBannerY});
    // Shows the picture of the first tool from the start; the tools below are given DownWashRoom1
    // to DownWashRoom4 in order.
    wash._top_sprite = &style::icon(banner.object(), "Step", {14, 8, 88, 88}, "DownWashRoom1");
    wash._slider = &style::progressBar(banner.object(), "Progress", {116, 38, 284, 28}, 0, palette::water);
    eng::UiButton& back = backButton(root);
    back.addListener(wash, &UIWashRoom::ButtonBack);

    Object& row = world.createObject("Tools", &root);
    auto& rowArea = row.addComponent<eng::UiWidget>();
    rowArea.size = {3 * kToolPitch + kToolCard, kToolCard};
    // The pivot is the top left corner here, so the position has to take off the row's own size: 3
    // * 150 + 124 = 574 wide gives x = -287, and 96 + 124 gives y = -220. The row is then centred
    // with its foot 96 above the bottom.
    rowArea.pivot = {0, 0};
    rowArea.setAnchor({0.5f, 1});
    rowArea.setPosition({-rowArea.size.x * 0.5f, -kToolsFromBottom - kToolCard});
    const char* letters[] = {"A", "B", "C", "D"};
    // Runs parallel to the letters: slots[i], letters[i] and picture i + 1 belong to one tool.
    // Reordering one list alone would give a handler field the wrong tool.
    eng::Ref<Object>* slots[] = {&wash.Item_SpriteA, &wash.Item_SpriteB, &wash.Item_SpriteC, &wash.Item_SpriteD};
    for (int i = 0; i < 4; ++i)
        *slots[i] = &buildWashTool(row, i, letters[i], "DownWashRoom" + std::to_string(i + 1), world);

    // The room side: the jet, the foam, the cheer and the coins, at the tub.
    const Vec3 tub{kHalfWidth - 0.55f, 0.9f, 0.35f};
    // A steady stream of 70 a second, unlike the bursts. The panel is given the object itself and
    // switches that, so the jet must start inactive or water would run before washing begins.
    Object& jet = effectAt(world, "WaterJet", tub,
                           {.rate = 70,
                            .lifetime = {0.35f, 0.6f},
                            .speed = {0.6f, 1.1f},
                            .spread = 18,
                            .gravity = {0, -6, 0},
                            .startSize = 0.035f,
                            .endSize = 0.015f,
                            .startColor = palette::water,
                            .endColor = palette::bowlWater.withAlpha(0)});
    jet.transform().setEulerAngles({90, 0, 0}); // spraying down
    jet.setActive(false);
    wash._water_effect = &jet;
    for (int n = 0; n < 3; ++n) wash.PaoPao.emplace_back(&foamTemplate(world, n));
    // The effects are placed in the room and are not children of the panel, so hiding the panel
    // doesn't take them away in the middle of a burst. The two cheers stand 0.6 to either side of
    // the tub along z.
    wash._left_effect = effectAt(world, "CheerLeft", tub + Vec3{0, 0.2f, -0.6f},
                                 burst(40, palette::heart, palette::gold.withAlpha(0), 0.08f, 2.4f))
                            .getComponent<eng::ParticleEmitter>();
    wash._right_effect = effectAt(world, "CheerRight", tub + Vec3{0, 0.2f, 0.6f},
                                  burst(40, palette::accent, palette::sparkle.withAlpha(0), 0.08f, 2.4f))
                             .getComponent<eng::ParticleEmitter>();
    wash._coin_effect = effectAt(world, "CoinShower", tub + Vec3{0, 0.8f, 0},
                                 burst(36, palette::gold, palette::sparkle.withAlpha(0), 0.1f, 1.8f))
                            .getComponent<eng::ParticleEmitter>();
    SynthBank& sounds = SynthBank::of(world);
    wash._water_clip = sounds.clip("water");
    wash._ca_clip = sounds.clip("brush");
    wash.washRoom_righ = sounds.clip("bark");
    wash._hecai = sounds.clip("cheer");
    wash._getcoin = sounds.clip("coin");
    // Switched off only when the tools, effects and sounds are all in place, so the panel is
    // complete the first time it is shown.
    root.setActive(false);
    return root;
}

Object& buildBrushingPanel(World& world, eng::UiCanvas& canvas) {
    Object& root = world.createObject("UIBirstles", &canvas.object());
    root.addComponent<eng::UiWidget>().stretch(); // not a hit target: the finger rubs the dog through it
    auto& brushing = root.addComponent<UIBirstles>();
    eng::UiPanel& card = style::panel(root, "Banner", {0, 0, 420, 96}, style::PanelKind::Card);
    card.setAnchor({0.5f, 0});
    card.setPosition({0, kBannerY});
    style::icon(card.object(), "Brush", {14, 8, 80, 80}, "brush_mark", palette::white);
    brushing._slider = &style::progressBar(card.object(), "Progress", {110, 34, 290, 28}, 0, palette::accent);
    eng::UiButton& back = backButton(root);
    back.addListener(brushing, &UIBirstles::ButtonBack);
    Object& mark = world.createObject("BrushMark", &root);
    auto& image = mark.addComponent<eng::UiImage>();
    image.sprite = "brush_mark";
    image.size = {88, 88};
    // The mark is a picture only. If it took touches, it would catch the finger that is rubbing
    // the dog beneath it.
    image.raycastTarget = false;
    mark.setActive(false);
    brushing._ca_effect = &image;
    brushing._ca = SynthBank::of(world).clip("brush");
    root.setActive(false);
    return root;
}

} // namespace

// Builds the room's objects first and the two panels last, on one canvas. The result carries both
// panels and the treadmill's reaction, which still lack their links to the indoor panels.
RoomCarePanels buildRoomCare(World& world, PlayerIndoorManager& roster) {
    // Icons go into the atlas before the panels that name sprites are built. Without an atlas
    // service this step is skipped and the rest is built as usual.
    if (auto* atlas = world.service<eng::SpriteAtlas>()) WashIcons::addTo(*atlas);
    PaoBuJIReaction& treadmill = buildBowlsAndTreadmill(world, roster);
    buildTvAndDoorways(world);
    buildDirt(world, roster);
    prepareWashDogs(roster, world);
    eng::UiCanvas& canvas = style::canvas(world, "CarePanels", kCarePanelsSortOrder);
    return {&buildWashRoomPanel(world, canvas), &buildBrushingPanel(world, canvas), &treadmill};
}

// Gives the four tool pictures of the dog panel the names they are known by when dropped, in the
// order A to D. Empty entries are skipped, and a picture that already has a DragAndDropItem keeps
// it and only gets the name, so repeating the call adds no second one.
void attachCareTools(World& /*world*/, std::array<Object*, 4> dogPanelSprites) {
    const char* names[] = {"ButtonDownA", "ButtonDownB", "ButtonDownC", "ButtonDownD"};
    for (std::size_t i = 0; i < dogPanelSprites.size(); ++i) {
        Object* sprite = dogPanelSprites[i];
        if (!sprite) continue;
        auto* item = sprite->getComponent<DragAndDropItem>();
        if (!item) item = &sprite->addComponent<DragAndDropItem>();
        item->Current_Obg_Name = names[i];
    }
}

void attachRoomCare(World& world, const RoomCarePanels& care, const IndoorPanels& panels) {
    UIIndoorManager* manager = panels.manager;
    // Without a manager nothing at all is connected, not even the treadmill.
    if (!manager) return;
    manager->_uiwashroom = care.washRoom;
    manager->_uibirstles = care.brushing;
    // May be null. The brushing panel then gets no panel to go back to, and the tools below stay
    // null, which attachCareTools skips.
    Object* dogPanel = manager->_uiplayer.get();
    if (care.brushing)
        if (auto* brushing = care.brushing->getComponent<UIBirstles>()) brushing->_uipanelplayer = dogPanel;
    // Starts as four nulls. The lookup builds its path from the index, so 0 gives
    // "Tools/Item_SpriteA/Sprite" and 3 gives "Tools/Item_SpriteD/Sprite".
    std::array<Object*, 4> tools{};
    if (dogPanel)
        for (std::size_t i = 0; i < tools.size(); ++i)
            tools[i] = dogPanel->findChild(std::string("Tools/Item_Sprite") + static_cast<char>('A' + i) + "/Sprite");
    attachCareTools(world, tools);
    // Needs both halves, the treadmill in the room and its panel. The belt component is added
    // without a look for an existing one, so call this function once for a set of panels; a second
    // call would add another.
    if (care.treadmill && panels.treadmill) {
        care.treadmill->_uipaobuji = &panels.treadmill->object();
        panels.treadmill->object().addComponent<TreadmillBelt>();
    }
}

} // namespace game
