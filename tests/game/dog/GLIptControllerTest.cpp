/*
 * Plays taps, swipes and raw finger events into the living room and checks who receives them: a
 * widget, a dog, a toy, a room object or the floor. TouchRoom readies the room and works out the
 * ray under the screen's middle; tests place targets on that ray, play a script, then read the
 * click log, the picked dog, its stored happiness and the floor marker. Because the ray depends on
 * the camera, a dog has to be picked before targets are placed. The later tests call the floor's
 * component directly to check the arrow and the walk to the mark.
 */
#include "game/dog/GLIptController.hpp"

#include <gtest/gtest.h>

#include "engine/input/InputScript.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/ui/UiCanvas.hpp"
#include "engine/ui/UiPanel.hpp"
#include "game/care/ToyBase.hpp"
#include "game/dog/PlaceTargetWithMouse.hpp"
#include "game/dog/TouchBody.hpp"
#include "tests/game/dog/LifeRoom.hpp"

namespace game {
namespace {

using test::LifeRoom;

// Points at the log of the living TouchRoom, which sets it when built and clears it when
// destroyed. The logging targets write through it unchecked, so they may be clicked only while a
// TouchRoom exists, and two rooms must not overlap.
std::string* gClicks = nullptr;

// A toy on show: a real toy hides itself at its start unless it was bought and picked.
struct LoggingToy : eng::Clonable<LoggingToy, ToyBase> {
    void onStart() override {}
    void Click() override { *gClicks += "toy "; }
};
struct LoggingSpot : eng::Clonable<LoggingSpot, BaseReaction> {
    void PlayerClick() override { *gClicks += "spot "; }
};

// The living room with tap targets stacked along the ray through the middle of the screen in
// the opposite order to the layers': a room object nearest, then a toy, then a dog's body part,
// the floor behind them all. Layers decide, not distance.
struct TouchRoom : LifeRoom {
    std::string clicks;
    eng::Vec2 middle{640, 360}; // screenshot pixels, y down
    eng::Ray ray;

    // The purchase is stored before the roster is refreshed, so that DogB is in it. Aiming comes
    // last, after the wait, because it reads the camera as it stands at that moment.
    TouchRoom() {
        gClicks = &clicks;
        w->prefs().setInt("buyDogB", 1);
        roster().InitPlayerVisible();
        w.advance(2.5);
        aim();
    }
    void aim() {
        const eng::Vec2 screen = w->input().screenSize();
        // Flips y, since the script counts pixels downwards and the camera upwards: on a screen
        // 720 high, y 620 becomes 100.
        ray = eng::Camera::main(w.world())->screenPointToRay({middle.x, screen.y - middle.y});
    }
    // Picks DogA and waits for the camera to arrive at it, so taps go through the dog's view.
    void pick() {
        control().SetGameMapModelToSlectPlayerModel(0, false);
        w.advance(1.6);
        // The camera has moved, so the old ray no longer runs under the middle of the screen.
        // Targets placed before this call would be missed.
        aim();
    }
    ~TouchRoom() { gClicks = nullptr; }

    // Puts a small sphere on the current ray, so that a tap at the middle goes through its centre.
    // A smaller distance along the ray means nearer to the camera.
    eng::Object& target(const char* name, const char* layer, float along, eng::Object* parent = nullptr) {
        eng::Object& o = w->createObject(name, parent);
        o.transform().setPosition(ray.origin + ray.direction * along);
        o.addComponent<eng::SphereCollider>().radius = 0.08f;
        o.setLayer(layer);
        return o;
    }
    // Sits at 1.5 along the ray, behind the toys at 1.3 and the room objects at 1.1, so it can win
    // a tap only by its layer. The dog must be in the roster already, or at() throws.
    TouchBody& bodyPart(TouchBody::TouchType type, int dog = 0) {
        eng::Object& owner = roster()._player_move.at(static_cast<std::size_t>(dog))->object();
        auto& part = target("Part", "Player", 1.5f, &owner).addComponent<TouchBody>();
        part.CurrentType = type;
        part.player_tag = 0; // the scene's value; the dog the part sits on decides
        part._is_can_touch = true;
        return part;
    }
    eng::Vec3 marker() { return w->find("FloorTarget")->transform().position(); }
    void play(eng::InputScript script) {
        // Read before the script is moved from in the next line. The three extra frames give the
        // room time to react to the last event.
        const int frames = static_cast<int>(script.lastFrame()) + 3;
        w->setInputScript(std::make_shared<eng::InputScript>(std::move(script)));
        w.step(frames);
    }
    void tap() { play(eng::InputScript().tap(0, middle)); }
};

// The first layer hit takes the tap, even when nothing on it reacts.
TEST(GLIptController, TapGoesToTheFirstLayerHit) {
    struct Row {
        const char* what;
        // The first four flags say which targets are put on the ray; the fifth says whether DogA
        // is picked before the tap.
        bool part, toy, spot, plainSceneObj, picked;
        TouchBody::TouchType type;
        const char* clicks;
        const char* current; // who is picked afterwards
        bool floorMarked;
    };
    using T = TouchBody::TouchType;
    const Row rows[] = {
        {"body part, nobody picked: picks its dog", true, true, true, false, false, T::Heard, "", "DogA", false},
        {"body part of another dog: picks that dog", true, true, true, false, false, T::Heard, "", "DogB", false},
        {"head, DogA picked: pets it", true, true, true, false, true, T::Heard, "", "DogA", false},
        {"trunk, DogA picked: nothing", true, true, true, false, true, T::Other, "", "DogA", false},
        {"toy before room object and floor", false, true, true, false, false, T::Other, "toy ", "", false},
        {"room object before floor", false, false, true, false, false, T::Other, "spot ", "", false},
        {"a room object that does not react still ends it", false, false, false, true, false, T::Other, "", "", false},
        {"the floor", false, false, false, false, false, T::Other, "", "", true},
    };
    for (const Row& row : rows) {
        TouchRoom r;
        // The row's description decides which dog owns the part: only a text containing "another"
        // selects DogB, so rewording a row can change what it tests.
        const bool otherDog = std::string(row.what).find("another") != std::string::npos;
        // Has to come before the targets are placed, because picking aims the ray anew.
        if (row.picked) r.pick();
        if (row.part) r.bodyPart(row.type, otherDog ? 1 : 0);
        if (row.toy) r.target("Toy", "Toy", 1.3f).addComponent<LoggingToy>();
        if (row.spot) r.target("Spot", "SceneObj", 1.1f).addComponent<LoggingSpot>();
        if (row.plainSceneObj) r.target("Crate", "SceneObj", 1.1f);
        // Leaves the stored value at 50, so that a pet, worth 5, shows as 55.
        r.info().SetHappy(-50);
        const eng::Vec3 before = r.marker();
        r.tap();
        EXPECT_EQ(r.clicks, row.clicks) << row.what;
        EXPECT_EQ(PlayerIndoorManager::CurrentPlayerName, row.current) << row.what;
        EXPECT_EQ(r.marker() != before, row.floorMarked) << row.what;
        // Petting takes all three: a dog already picked, a part under the tap, and that part being
        // the head. Without a picked dog the same tap only picks.
        const bool petted = row.picked && row.part && row.type == T::Heard;
        EXPECT_EQ(r.stored("Happy"), petted ? 55 : 50) << row.what;
        if (petted) {
            EXPECT_EQ(r.playing(), "HitBack");
        }
    }
}

// 15 pixels make a swipe, which clicks nothing; the dog wants more than 15 to be petted.
TEST(GLIptController, ASwipeIsFifteenPixelsAndPetsThePickedDogPastThat) {
    // One value on each side of the limit and the limit itself: 14 is a click, 15 is a swipe that
    // does not pet, 16 is a swipe that pets.
    for (const float moved : {14.0f, 15.0f, 16.0f}) {
        TouchRoom r;
        r.pick();
        r.bodyPart(TouchBody::TouchType::Other);
        r.target("Spot", "SceneObj", 1.1f).addComponent<LoggingSpot>();
        r.info().SetHappy(-50);
        // Wipes the name of the last clip, so that a "HitRight" found afterwards comes from this
        // swipe.
        r.dog().getComponent<PlayerAniController>()->m_currentAniClip.clear();
        r.ai().ChangeToIdle();
        // The finger ends on the body part and starts to its left: for 16 pixels it goes from x
        // 624 to 640. Moving rightwards is what makes "HitRight" the expected clip.
        r.play(eng::InputScript().swipe(0, r.middle - eng::Vec2{moved, 0}, r.middle, 4));
        auto* input = GLIptController::instance.get();
        EXPECT_EQ(input->beClick, moved < 15) << moved;
        EXPECT_EQ(input->beTouching, moved >= 15) << moved;
        EXPECT_EQ(r.stored("Happy"), moved > 15 ? 55 : 50) << moved;
        EXPECT_EQ(r.playing() == "HitRight", moved > 15) << moved;
        EXPECT_EQ(r.clicks, "") << "the dog's part takes the tap: " << moved;
    }
}

TEST(GLIptController, NoPetWhileDraggingACareItemOrWhenTheSwipeMissesTheDog) {
    {
        TouchRoom r;
        r.pick();
        r.bodyPart(TouchBody::TouchType::Other);
        r.info().SetHappy(-50);
        // The swipe of 60 pixels below ends on the dog and is long enough to pet, so this flag
        // alone holds the petting back.
        GLIptController::instance->_is_drop = true;
        r.play(eng::InputScript().swipe(0, r.middle - eng::Vec2{60, 0}, r.middle, 4));
        EXPECT_EQ(r.stored("Happy"), 50);
    }
    {
        TouchRoom r;
        r.pick();
        r.info().SetHappy(-50);
        const eng::Vec2 corner{160, 620}; // floor in front of the dog
        r.play(eng::InputScript().swipe(0, corner - eng::Vec2{60, 0}, corner, 4));
        EXPECT_EQ(r.stored("Happy"), 50) << "nothing of a dog under the finger";
    }
}

TEST(GLIptController, ATapOnAWidgetNeverReachesTheRoom) {
    TouchRoom r;
    eng::UiCanvas& canvas = r.w->createObject("Over").addComponent<eng::UiCanvas>();
    canvas.sortOrder = 50;
    // The card spans x 540 to 740 and y 260 to 460, so it covers the tap at 640, 360.
    r.w->createObject("Card", &canvas.object()).addComponent<eng::UiPanel>().place({540, 260, 200, 200});
    r.w.step();
    const eng::Vec3 before = r.marker();
    r.tap();
    EXPECT_EQ(r.marker(), before);
}

TEST(GLIptController, OnlyTheFirstFingerCounts) {
    TouchRoom r;
    const eng::Vec3 before = r.marker();
    const eng::Vec2 screen = r.w->input().screenSize();
    // A second finger comes down and lifts over the floor while the first rests on the top bar.
    r.w->input().fingerDown(1, {200, screen.y - 50});
    r.w.step();
    // Raw finger events count y upwards, unlike the scripts, so the middle is flipped just as in
    // aim().
    r.w->input().fingerDown(2, {r.middle.x, screen.y - r.middle.y});
    r.w.step();
    r.w->input().fingerUp(2, {r.middle.x, screen.y - r.middle.y});
    r.w.step(2);
    r.w->input().fingerUp(1, {200, screen.y - 50});
    r.w.step(2);
    EXPECT_EQ(r.marker(), before);
}

TEST(PlaceTargetWithMouse, ABurstOfTapsShowsOneArrowAtTheLastPointForTwoSeconds) {
    TouchRoom r;
    auto arrows = [&] {
        int n = 0;
        for (const auto* s : r.w->findObjectsOfType<eng::SpriteRenderer>()) n += s->object().name() == "TargetArrow";
        return n;
    };
    PlaceTargetWithMouse& ground = *r.w->find("Floor")->getComponent<PlaceTargetWithMouse>();
    const eng::Vec3 points[] = {{0, 0, 0}, {1, 0, 0.5f}, {-1, 0, 1}};
    for (const eng::Vec3& p : points) {
        // The taps fall at 0, 0.1 and 0.2 seconds. At 0.3 they are still being counted and no
        // arrow shows; at 0.5 the burst is over and a single arrow stands at the third point. It
        // is still there at 2.4 and gone at 2.6.
        ground.ClickGround(p);
        r.w.advance(0.1);
    }
    EXPECT_EQ(ground.tap_count, 3);
    EXPECT_EQ(arrows(), 0);
    r.w.advance(0.2);
    ASSERT_EQ(arrows(), 1);
    EXPECT_EQ(ground.tap_count, 0);
    // The arrow floats 0.1 above the tapped point, hence the y of 0.1 for a tap at height 0.
    EXPECT_LT(glm::distance(r.w->find("TargetArrow")->transform().position(), eng::Vec3{-1, 0.1f, 1}), 1e-4f);
    r.w.advance(1.9);
    EXPECT_EQ(arrows(), 1);
    r.w.advance(0.2);
    EXPECT_EQ(arrows(), 0);
}

TEST(PlaceTargetWithMouse, ThePickedDogWalksToTheMark) {
    TouchRoom r;
    r.control().SetGameMapModelToSlectPlayerModel(0, false);
    // No wait for the camera is needed: the walk is compared with the marker, wherever this tap
    // puts it.
    r.tap();
    EXPECT_EQ(r.ai()._current_state, PLayerBaseAI::PlayerState::Move);
    r.w.advance(8);
    const eng::Vec3 at = r.dog().transform().position(), mark = r.marker();
    // Only the distance along the floor counts, so a difference in height between dog and marker
    // does not matter.
    EXPECT_LE(std::hypot(at.x - mark.x, at.z - mark.z), 0.1f);
    EXPECT_EQ(r.ai()._current_state, PLayerBaseAI::PlayerState::Idle);
}

TEST(PlaceTargetWithMouse, AMarkOffTheWalkableFloorEndsTheWalkAsNearAsTheFloorAllows) {
    TouchRoom r;
    r.control().SetGameMapModelToSlectPlayerModel(0, false);
    const eng::Vec3 underTheSofa = r.w->find("Sofa")->transform().position();
    r.w->find("Floor")->getComponent<PlaceTargetWithMouse>()->ClickGround(underTheSofa);
    EXPECT_EQ(r.ai()._current_state, PLayerBaseAI::PlayerState::Move);
    r.w.advance(12);
    EXPECT_EQ(r.ai()._current_state, PLayerBaseAI::PlayerState::Idle) << "not walking on the spot for ever";
    EXPECT_LT(glm::distance(r.dog().transform().position(), underTheSofa), 1.5f) << "it went as near as it could";
}

} // namespace
} // namespace game

namespace game {
namespace {

// Bases are built from left to right and destroyed in reverse, so MapModeAround is in place before
// the room exists and outlives it.
struct SteeredLife : test::MapModeAround, test::SteeredRoom {};

TEST(PlaceTargetWithMouse, TheSteeredDogIsWalkedToTheMarkUntilThePlayerSteers) {
    SteeredLife r;
    PlaceTargetWithMouse& ground = *r.w->find("Floor")->getComponent<PlaceTargetWithMouse>();
    const eng::Vec3 mark = test::SteeredRoom::kOpenFloor + eng::Vec3{-1.5f, 0, -1.0f}; // behind and to its left
    ground.ClickGround(mark);
    EXPECT_TRUE(r.move().IsWalkingToPoint());
    r.w.advance(6);
    const eng::Vec3 at = r.dog().transform().position();
    // The mark lies about 1.8 from kOpenFloor, the length of 1.5 by 1.0, so a dog that stayed
    // there would fail this.
    EXPECT_LT(std::hypot(at.x - mark.x, at.z - mark.z), 0.4f);
    EXPECT_FALSE(r.move().IsWalkingToPoint()) << "there: the walk ends";

    ground.ClickGround(test::SteeredRoom::kOpenFloor);
    // A second walk has just been ordered, since the first one is over and would leave the pad
    // nothing to interrupt.
    r.push({1, 0});
    r.w.step(2);
    EXPECT_FALSE(r.move().IsWalkingToPoint()) << "the pad takes over";
}

} // namespace
} // namespace game
