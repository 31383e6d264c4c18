/*
 * Plays the dog by itself: in each physics step it looks down the current lane and decides whether
 * to jump, roll or change lane. look returns the distance to the nearest deadly object at low and
 * at high level, and onFixedUpdate compares the two. Jumps and rolls go through InputController,
 * while lane changes call PlayerController directly.
 */
#include "game/runner/RunnerAutoPilot.hpp"

#include <algorithm>

#include "engine/core/World.hpp"
#include "engine/physics/Physics.hpp"
#include "game/runner/InputController.hpp"
#include "game/runner/PlayerController.hpp"

namespace game {

namespace {
bool deadly(const eng::Object& o) {
    return tagHas(o, "Obstacle") || o.compareTag("Car") || o.compareTag("Animals") || o.compareTag("NoRoad") ||
           o.compareTag("Attacker");
}
} // namespace

RunnerAutoPilot::LaneView RunnerAutoPilot::look(float x) const {
    LaneView view;
    PlayerController* pc = dog.get();
    if (!pc) return view;
    // The rays start half a unit ahead of the dog's own position.
    const float z = pc->transform().position().z + 0.5f;
    const eng::LayerMask notDog = ~world().layers().mask({"Player"});
    const eng::Physics& physics = eng::Physics::of(world());
    // Casts six rays for a lane: three heights on each side of its centre. The two lower heights
    // share the low slot, and each slot keeps its nearest deadly hit. The heights are world
    // values, so they do not rise with a jumping dog.
    for (float side : {-0.35f, 0.35f}) {
        for (auto [height, slot] :
             {std::pair{0.05f, &view.low}, std::pair{0.35f, &view.low}, std::pair{1.55f, &view.high}}) {
            const auto hit = physics.raycast({{x + side, height, z}, {0, 0, 1}}, lookAhead, notDog, false);
            if (hit && deadly(hit->collider->object())) *slot = std::min(*slot, hit->distance);
        }
    }
    return view;
}

void RunnerAutoPilot::onFixedUpdate() {
    PlayerController* pc = dog.get();
    InputController* input = InputController::Static.get();
    if (!pc || !input || pc->CurrentState != PlayerStates::PlayerAlive) return;
    const int lane = pc->currentLane;
    const LaneView here = look(pc->LanesPositions[static_cast<std::size_t>(lane)]);
    const float now = static_cast<float>(world().time().time());

    // An obstacle counts as low only if the high rays stay clear for more than 1.5 beyond it. With
    // low at 3, a high hit at 5 still allows a jump, but one at 4 does not.
    const bool lowOnly = here.low < lookAhead && here.high > here.low + 1.5f;
    const bool highOnly = here.high < lookAhead && here.low > here.high + 1.5f;
    // A low obstacle at 4 or farther falls through to the lane check below. Returning after the
    // jump keeps a lane change out of the same step.
    if (lowOnly && here.low < 4.0f) {
        input->isJump = true;
        return;
    }
    if (highOnly && here.high < 3.5f) {
        input->RollPlayer();
        return;
    }
    // Waits at least 0.35 seconds between lane changes.
    if (here.blocked() > 16 || now - lastMove_ < 0.35f) return;
    // Full lane ahead: go where the way is clearest.
    int best = lane;
    float bestClear = here.blocked();
    for (int other : {lane - 1, lane + 1}) {
        if (other < 0 || other > 2) continue;
        const LaneView v = look(pc->LanesPositions[static_cast<std::size_t>(other)]);
        const float clear = v.blocked();
        // A lane has to beat the best so far by more than 2, which stops the dog from swapping
        // between nearly equal lanes. With 6 here, a neighbour at 7.5 is refused and one at 9 is
        // taken; after that, 10 on the other side is not enough.
        if (clear > bestClear + 2) {
            best = other;
            bestClear = clear;
        }
    }
    if (best == lane) return;
    lastMove_ = now;
    if (best < lane) {
        pc->LeftSideMoving();
    } else {
        pc->RightSideMoving();
    }
}

} // namespace game
