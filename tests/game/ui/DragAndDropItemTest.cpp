/*
 * Drives single dog-panel tools through a whole drag and checks what each drop sets off in a
 * simulated room. The fixture builds the room and one draggable sprite, then raises the start and
 * end events by hand, while the item's pick hook answers from a table of layers instead of a ray.
 * The last two tests clear that hook and hand over screen points projected by the room camera, so
 * the item's own lookup has to find the target. Time moves only when a test steps or advances the
 * world, which is how the delays are measured.
 */
#include "game/ui/DragAndDropItem.hpp"

#include <functional>
#include <map>
#include <string>

#include <gtest/gtest.h>

#include "engine/render/Camera.hpp"
#include "game/care/DirtyManager.hpp"
#include "game/care/DirtyReaction.hpp"
#include "game/care/PotsFoodReaction.hpp"
#include "game/care/PotsWaterReaction.hpp"
#include "game/care/UIBirstles.hpp"
#include "game/dog/GLIptController.hpp"
#include "game/ui/UIIndoorManager.hpp"
#include "tests/game/dog/LifeRoom.hpp"

namespace game {
namespace {

using test::LifeRoom;
using State = LifeRoom::State;

// A dog-panel tool on its own, dropped on whatever the table says lies under the pointer.
struct Tool {
    LifeRoom r;
    eng::Object* dogPanel = nullptr;
    eng::Object* brushing = nullptr;
    eng::UiDragItem* drag = nullptr;
    DragAndDropItem* item = nullptr;
    std::map<std::string, eng::Object*> under; // layer -> object

    explicit Tool(const std::string& name) {
        r.noSpots();
        r.roster().SetCurrentPLayer(0, false);
        UIIndoorManager& panels = *UIIndoorManager::instance;
        dogPanel = panels._uiplayer.get();
        brushing = panels._uibirstles.get();
        // The sprite is created under this panel, and the drop tests expect the panel to stay on
        // unless the brush is used, so it has to be on from the start.
        dogPanel->setActive(true);
        eng::Object& sprite = r.w->createObject("Sprite", dogPanel);
        drag = &sprite.addComponent<eng::UiDragItem>();
        item = &sprite.addComponent<DragAndDropItem>();
        item->Current_Obg_Name = name;
        // The hook holds this, so a Tool must stay where it was built. A layer that is not in the
        // table gives null, as if nothing lay under the pointer.
        item->pick = [this](eng::Vec2, std::string_view layer) {
            const auto it = under.find(std::string(layer));
            return it == under.end() ? nullptr : it->second;
        };
        r.w.step();
    }
    // Clears the table first, so each drop stands alone. A null name leaves its layer out, and
    // only the player layer takes "" for the dog. Start and end share one point, so the result
    // depends on the table and not on the position.
    void dropOn(const char* player, const char* floor) {
        under.clear();
        if (player) under["Player"] = *player ? r.w->find(player) : &r.dog();
        if (floor) under["Floor"] = r.w->find(floor);
        eng::UiPointer p;
        p.position = {600, 300};
        drag->onDragStart.raise(p);
        drag->onDragEnd.raise(p);
    }
    bool poured(const char* bowl) { return r.w->find(bowl)->getComponent<BowlReaction>()->_GiveFood->isPlaying(); }
};

enum class Answer { None, Brush, Food, Water };

struct DropCase {
    const char* tool;
    const char* player; // "" for the dog, null for nothing
    const char* floor;
    Answer answer;
};

// Every row checks all the outcomes, so a tool that sets off the wrong answer fails as well as one
// that does nothing. Food on the dog, for example, must leave both bowls unpoured, the dog out of
// the bristles state and the dog panel on.
TEST(DragAndDropItem, EachDogPanelToolAnswersOnlyWhatItIsMeantFor) {
    const DropCase cases[] = {
        {"ButtonDownA", "", "Floor", Answer::Brush},
        {"ButtonDownB", nullptr, "PotsFood", Answer::Food},
        {"ButtonDownC", nullptr, "PotsWater", Answer::Water},
        {"ButtonDownB", "", "Floor", Answer::None},         // food on the dog
        {"ButtonDownA", nullptr, "Floor", Answer::None},    // the brush on the floor
        {"ButtonDownC", nullptr, "PotsFood", Answer::None}, // water in the food bowl
        {"ButtonDownB", nullptr, "PotsWater", Answer::None},
        {"ButtonWashRoomDownA", "", "PotsFood", Answer::None},
    };
    for (const DropCase& c : cases) {
        // Rows without a player all name a floor object, so the trace text is never built from
        // null.
        SCOPED_TRACE(std::string(c.tool) + " on " + (c.player ? "the dog" : c.floor));
        // A new room for each row keeps a poured bowl or a brushed dog from leaking into the next
        // one.
        Tool t(c.tool);
        t.dropOn(c.player, c.floor);
        t.r.w.step();
        const bool brushing = t.r.ai()._current_state == State::Bristles;
        EXPECT_EQ(brushing, c.answer == Answer::Brush);
        EXPECT_EQ(t.poured("PotsFood"), c.answer == Answer::Food);
        EXPECT_EQ(t.poured("PotsWater"), c.answer == Answer::Water);
        EXPECT_EQ(t.brushing->activeSelf(), brushing) << "the brushing panel comes with the brush";
        EXPECT_EQ(t.dogPanel->activeSelf(), !brushing);
    }
}

TEST(DragAndDropItem, TheCleaningToolCleansTheDirtSpotItLandsOn) {
    Tool t("ButtonDownD");
    t.r.w.advance(10.1);
    DirtyReaction& dirt = *t.r.roster()._all_dirtymanager.at(0)->_dirtyreaction.at(1);
    ASSERT_TRUE(dirt.object().activeSelf());
    // The spot is reached through its manager and not by name, so the table is filled directly
    // instead of through dropOn.
    t.under = {{"Floor", &dirt.object()}};
    eng::UiPointer p;
    t.drag->onDragStart.raise(p);
    t.drag->onDragEnd.raise(p);
    EXPECT_TRUE(dirt.cleaning());
    // Cleaning takes time: the spot reports it right after the drop and has to be gone 1.6 s
    // later.
    t.r.w.advance(1.6);
    EXPECT_FALSE(dirt.object().activeSelf());
}

TEST(DragAndDropItem, ADragIsNoTapOnTheRoomUntilHalfASecondAfterTheDrop) {
    Tool t("ButtonDownB");
    GLIptController& taps = *GLIptController::instance;
    const eng::Vec2 slot = t.drag->position();
    eng::UiPointer p;
    t.drag->onDragStart.raise(p);
    EXPECT_TRUE(taps._is_drop);
    // No move event is raised here, so the sprite is shifted by hand; otherwise the return to the
    // slot would prove nothing.
    t.drag->setPosition(slot + eng::Vec2{200, -150}); // carried across the screen
    t.drag->onDragEnd.raise(p);
    EXPECT_EQ(t.drag->position(), slot) << "back in its slot";
    // The two checks fall at 0.45 s and 0.55 s, on either side of the half second, with room for
    // the length of a frame.
    t.r.w.advance(0.45);
    EXPECT_TRUE(taps._is_drop);
    t.r.w.advance(0.1);
    EXPECT_FALSE(taps._is_drop);
}

// Through the real room camera: the bowls and the dog are where the drop rays look.
TEST(DragAndDropItem, TheFoodRayFindsTheFoodBowlOnScreen) {
    Tool t("ButtonDownB");
    // Without the hook the item has to search the scene itself.
    t.item->pick = nullptr;
    eng::Camera& camera = *eng::Camera::main(t.r.w.world());
    // Lift raises the aimed point above the object's origin, 0.08 for the bowl here, so the ray
    // goes for the body and not the spot it stands on.
    const auto screenOf = [&](const char* name, float lift) {
        const eng::Vec3 s =
            camera.worldToScreenPoint(t.r.w->find(name)->transform().position() + eng::Vec3{0, lift, 0});
        return eng::Vec2{s.x, s.y};
    };
    t.item->ColliderObj(screenOf("PotsFood", 0.08f));
    EXPECT_TRUE(t.poured("PotsFood"));
    EXPECT_FALSE(t.poured("PotsWater"));
}

TEST(DragAndDropItem, TheBrushRayFindsTheDogOnScreen) {
    Tool brush("ButtonDownA");
    brush.item->pick = nullptr;
    eng::Camera& view = *eng::Camera::main(brush.r.w.world());
    // The same projection as for the bowl, with a lift of 0.3 for the taller dog.
    const eng::Vec3 s = view.worldToScreenPoint(brush.r.dog().transform().position() + eng::Vec3{0, 0.3f, 0});
    brush.item->ColliderObj({s.x, s.y});
    EXPECT_EQ(brush.r.ai()._current_state, State::Bristles);
}

} // namespace
} // namespace game
