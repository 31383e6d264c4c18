/*
 * Takes the washroom panel through its four steps, shower, soap, rinse and towel, using pointer
 * events alone. A bench builds the panel without a scene and replaces the camera lookups with a
 * fixed scale, so screen and room points convert exactly. Picking up, moving and letting go raise
 * the tool's drag events, and each move also runs one frame, which is what lets timed progress
 * build up. The foam laid by the soap is what the rinse and the towel must then reach, so the
 * steps depend on each other, and a current step of 5 means the wash is over.
 */
#include "game/ui/UIWashRoom.hpp"

#include <array>
#include <string>

#include <gtest/gtest.h>

#include "engine/ui/UiDragItem.hpp"
#include "game/frame/GameSaveManager.hpp"
#include "game/frame/Singleton.hpp"
#include "game/ui/DragAndDropItem.hpp"
#include "support/TestWorld.hpp"

namespace game {
namespace {

// The washroom panel on its own. The dog covers screen x 0..100 (input pixels); a pointer at
// (x, y) meets it at the room point (x, y) / 100, which is also where a tool's nozzle sprays.
struct WashBench {
    eng::test::TestWorld w;
    eng::Object* root = nullptr;
    eng::Object* dog = nullptr;
    eng::Object* body = nullptr;
    UIWashRoom* wash = nullptr;
    std::array<eng::UiDragItem*, 4> drags{};
    std::array<eng::Object*, 4> slots{};

    explicit WashBench(bool foam = true) {
        dog = &w->createObject("WashDog");
        body = &w->createObject("Body", dog);
        root = &w->createObject("UIWashRoom");
        // The panel stays off while it is wired up, so it does not start before its slots, foam,
        // jet and hooks are set. It is switched on as the last step of the setup.
        root->setActive(false);
        wash = &root->addComponent<UIWashRoom>();
        // Listed in step order, so the loop can fill each reference together with the slot it
        // builds.
        eng::Ref<eng::Object>* refs[] = {&wash->Item_SpriteA, &wash->Item_SpriteB, &wash->Item_SpriteC,
                                         &wash->Item_SpriteD};
        for (int i = 0; i < 4; ++i) {
            // Letter and number run side by side: for i = 2 the slot is Item_SpriteC, the picture
            // DownWashRoom3 and the tool ButtonWashRoomDownC.
            const char letter = static_cast<char>('A' + i);
            eng::Object& slot = w->createObject(std::string("Item_Sprite") + letter, root);
            eng::Object& sprite = w->createObject("Sprite", &slot);
            drags[i] = &sprite.addComponent<eng::UiDragItem>();
            sprite.addComponent<eng::UiImage>().sprite = "DownWashRoom" + std::to_string(i + 1);
            sprite.addComponent<DragAndDropItem>().Current_Obg_Name = std::string("ButtonWashRoomDown") + letter;
            w->createObject("Hide", &slot);
            w->createObject("Right", &slot);
            *refs[i] = &slot;
            slots[i] = &slot;
        }
        // Without this entry the soap has nothing to lay, which gives the test without foam its
        // starting point.
        if (foam) {
            eng::Object& bubble = w->createTemplate("Foam");
            wash->PaoPao.emplace_back(&bubble);
        }
        eng::Object& jet = w->createObject("Jet");
        jet.setActive(false);
        wash->_water_effect = &jet;
        // Only x decides a hit: 150 misses the dog, while (50, 40) meets it at (0.5, 0.4, 0). The
        // lambda holds this, so the bench must not be moved.
        wash->hitDog = [this](eng::Vec2 p) -> std::optional<UIWashRoom::DogHit> {
            if (p.x < 0 || p.x > 100) return std::nullopt;
            return UIWashRoom::DogHit{body, {p.x / 100, p.y / 100, 0}};
        };
        // The depth is ignored and the scale is the same as for the hit, so a blob is sprayed by
        // pointing at the spot where it was laid.
        wash->screenToWorld = [](eng::Vec2 p, float) { return eng::Vec3{p.x / 100, p.y / 100, 0}; };
        root->setActive(true);
        w.step();
    }

    int coins() { return Singleton<GameSaveManager>::Instance()->getCurrentCoin(); }
    // Steps count from 1 and the arrays from 0, hence the step - 1 here and in the helpers below.
    bool shown(int step, const char* part) { return slots[step - 1]->findChild(part)->activeSelf(); }
    // A tool counts as free only if the drag accepts input and the item component is enabled; a
    // lock on either one is enough.
    bool draggable(int step) {
        return drags[step - 1]->interactable && drags[step - 1]->object().getComponent<DragAndDropItem>()->enabled();
    }

    static eng::UiPointer at(eng::Vec2 p) {
        eng::UiPointer pointer;
        pointer.position = p;
        return pointer;
    }
    // Raises the event even for a locked tool, so it is up to the panel to refuse it.
    void pickUp(int step, eng::Vec2 p) { drags[step - 1]->onDragStart.raise(at(p)); }
    void moveTo(int step, eng::Vec2 p) {
        drags[step - 1]->onDragMove.raise(at(p));
        w.step();
    }
    void letGo(int step, eng::Vec2 p) { drags[step - 1]->onDragEnd.raise(at(p)); }
    // Rubs to and fro between two points, one move a frame, for the given time.
    void rub(int step, eng::Vec2 a, eng::Vec2 b, double seconds) {
        const int frames = static_cast<int>(seconds / eng::test::TestWorld::kStep);
        for (int f = 0; f < frames; ++f) {
            // Each pass takes 40 frames: t runs from 0 to 1, and every second pass is turned
            // round. Frame 0 is at a, frames 39 and 40 are both at b, and frame 79 is back at a,
            // so the pointer never jumps.
            const float t = static_cast<float>(f % 40) / 39.0f;
            const float u = (f / 40) % 2 == 0 ? t : 1 - t;
            moveTo(step, a + (b - a) * u);
        }
    }
    // Each foam blob's room point, on the screen.
    std::vector<eng::Vec2> foamOnScreen() {
        // Returns copies of the positions, so a caller can go on using them while the panel
        // empties its list. Multiplying by 100 undoes the bench's scale.
        std::vector<eng::Vec2> out;
        for (const auto& f : wash->_paopaoalist) {
            const eng::Vec3 p = f->transform().position();
            out.push_back({p.x * 100, p.y * 100});
        }
        return out;
    }
};

TEST(UIWashRoom, OnlyTheCurrentStepsToolCanBePickedUpAndTheLaterOnesWaitUnderCovers) {
    WashBench b;
    EXPECT_EQ(b.wash->CurrentStepTag, 1);
    EXPECT_TRUE(b.draggable(1));
    for (int step = 2; step <= 4; ++step) {
        EXPECT_FALSE(b.draggable(step)) << step;
        EXPECT_TRUE(b.shown(step, "Hide")) << step;
    }
    EXPECT_FALSE(b.shown(1, "Hide")) << "the shower is never covered";
    // The soap is tried during the shower step, with strokes right across the dog, so only its
    // lock can explain the lack of foam.
    b.pickUp(2, {50, 50});
    b.rub(2, {10, 40}, {90, 60}, 1);
    EXPECT_EQ(b.wash->TargetStepTag, 0) << "the soap does not come off its slot";
    EXPECT_TRUE(b.wash->_paopaoalist.empty());
}

TEST(UIWashRoom, AWholeWashGoesThroughEveryStepAndPaysOnceWhenTheTowelIsDone) {
    WashBench b;
    const int before = b.coins();

    // Shower: about 10 s of spraying, kept across a release.
    b.pickUp(1, {50, 50});
    EXPECT_TRUE(b.wash->_water_effect->activeSelf());
    b.rub(1, {20, 20}, {80, 80}, 6);
    b.letGo(1, {80, 80});
    EXPECT_FALSE(b.wash->_water_effect->activeSelf());
    const float kept = b.wash->progress_num;
    // Six seconds at about 10 a second come to 60; the tolerance covers frames lost at the start
    // and end of the stroke.
    EXPECT_NEAR(kept, 60, 1.5);
    // Thirty frames with the shower put down, in which the progress must neither grow nor drain
    // away.
    b.w.step(30);
    b.pickUp(1, {50, 50});
    EXPECT_FLOAT_EQ(b.wash->progress_num, kept) << "picking the shower up again continues";
    // With the 6 s from before this makes 10.6 s, a little over the 10 s needed.
    b.rub(1, {20, 20}, {80, 80}, 4.6);
    EXPECT_EQ(b.wash->CurrentStepTag, 2);
    EXPECT_TRUE(b.wash->is_washroomA);
    EXPECT_TRUE(b.shown(1, "Right"));
    EXPECT_EQ(b.wash->_top_sprite ? b.wash->_top_sprite->sprite : "DownWashRoom2", "DownWashRoom2");
    EXPECT_TRUE(b.draggable(2));
    EXPECT_FALSE(b.draggable(1));
    EXPECT_FALSE(b.shown(2, "Hide"));
    EXPECT_TRUE(b.shown(3, "Hide"));
    // The step has moved on while the shower was still in hand, so this release reaches a tool
    // that is already locked.
    b.letGo(1, {80, 80});

    // Soap: beside the dog nothing happens; over it the bar fills and foam builds up.
    b.pickUp(2, {150, 50});
    // The whole stroke lies between x 120 and 180, off the dog.
    b.rub(2, {120, 20}, {180, 80}, 2);
    EXPECT_FLOAT_EQ(b.wash->progress_num, 0);
    EXPECT_TRUE(b.wash->_paopaoalist.empty());
    b.rub(2, {10, 20}, {90, 70}, 11);
    EXPECT_EQ(b.wash->CurrentStepTag, 3);
    const std::size_t foam = b.wash->_paopaoalist.size();
    EXPECT_GE(foam, 45u);
    EXPECT_LE(foam, 50u);
    EXPECT_EQ(b.wash->progress_num, 0);
    b.letGo(2, {90, 70});

    // Rinse: a sweep over half the dog leaves the step open; the rest closes it.
    b.pickUp(3, {0, 50});
    // Stays at x 45 or less, so the blobs on the far side remain unrinsed and the count ends
    // between none and all.
    b.rub(3, {0, 50}, {45, 50}, 0.66);
    EXPECT_EQ(b.wash->CurrentStepTag, 3);
    EXPECT_GT(b.wash->GetIsTrueCount(), 0);
    EXPECT_LT(b.wash->GetIsTrueCount(), static_cast<int>(foam));
    // Visits each blob's own point, so none can be missed whatever pattern the soap laid.
    for (const eng::Vec2 p : b.foamOnScreen()) b.moveTo(3, p);
    b.w.step();
    EXPECT_EQ(b.wash->CurrentStepTag, 4);
    EXPECT_TRUE(b.wash->is_washroomC);
    EXPECT_EQ(b.wash->GetIsTrueCount(), 0) << "the flags are cleared for the towel";
    EXPECT_EQ(b.wash->_paopaoalist.size(), foam) << "the foam stays on the dog";
    b.letGo(3, {0, 50});

    // Towel: every blob must be wiped; the wash pays at once.
    b.pickUp(4, {0, 0});
    std::vector<eng::Vec2> spots = b.foamOnScreen();
    // Everything but the last blob and its close neighbours first.
    for (const eng::Vec2 p : spots)
        if (glm::distance(p, spots.back()) > 9) b.moveTo(4, p);
    EXPECT_EQ(b.wash->CurrentStepTag, 4) << "a blob is left";
    EXPECT_GT(b.wash->GetIsTrueCount(), 0);
    EXPECT_EQ(b.coins(), before);
    b.moveTo(4, spots.back());
    b.w.step();
    EXPECT_EQ(b.wash->CurrentStepTag, 5);
    EXPECT_TRUE(b.wash->is_washroomD);
    EXPECT_TRUE(b.wash->_paopaoalist.empty());
    // The reward may vary within its limits, so the range is checked and the actual amount kept
    // for the later comparisons.
    const int paid = b.coins() - before;
    EXPECT_GE(paid, UIWashRoom::kMinCoins);
    EXPECT_LE(paid, UIWashRoom::kMaxCoins);
    for (int step = 1; step <= 4; ++step) EXPECT_FALSE(b.draggable(step)) << step;

    // Closing the panel during the celebration loses nothing and pays nothing more.
    b.letGo(4, spots.back());
    b.root->setActive(false);
    // Two seconds for anything still pending from the celebration to show up as a second payment.
    b.w.advance(2);
    EXPECT_EQ(b.coins() - before, paid);
    // Coming back starts a fresh wash.
    b.root->setActive(true);
    b.w.step();
    EXPECT_EQ(b.wash->CurrentStepTag, 1);
    EXPECT_FALSE(b.wash->is_washroomA);
    EXPECT_FALSE(b.shown(1, "Right"));
    EXPECT_EQ(b.coins() - before, paid);
}

TEST(UIWashRoom, WithNoFoamToRinseTheBarIsFullAndTheStepsCloseAtOnce) {
    WashBench b(false);
    auto& bar = b.w->createObject("Bar", b.root).addComponent<eng::UiProgressBar>();
    b.wash->_slider = &bar;
    b.wash->CurrentStepTag = 3;
    // The step is set from outside, so the slots have to be refreshed before the rinse can be
    // picked up.
    b.wash->ChangeUIItem();
    b.pickUp(3, {50, 50});
    b.moveTo(3, {60, 50});
    // With no blobs there is nothing to divide by, and the bar must read full. One move is then
    // enough to close the step.
    EXPECT_FLOAT_EQ(bar.value, 1);
    EXPECT_EQ(b.wash->CurrentStepTag, 4);
    b.letGo(3, {60, 50});
    b.pickUp(4, {50, 50});
    b.moveTo(4, {60, 50});
    EXPECT_EQ(b.wash->CurrentStepTag, 5);
}

TEST(UIWashRoom, TheTowelShowsInUseWhileHeld) {
    WashBench b;
    // Jumps straight to the towel, as the picture change does not depend on the steps before it.
    b.wash->CurrentStepTag = 4;
    b.wash->ChangeUIItem();
    eng::UiImage& towel = *b.drags[3]->object().getComponent<eng::UiImage>();
    b.pickUp(4, {50, 50});
    EXPECT_EQ(towel.sprite, "DownWashRoom4_1");
    b.letGo(4, {50, 50});
    EXPECT_EQ(towel.sprite, "DownWashRoom4");
}

} // namespace
} // namespace game
