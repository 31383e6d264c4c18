/*
 * Drives a vehicle from waypoint to waypoint, asking each one it reaches for the next. Turning and
 * driving run side by side in the update, and `IsCanMove` holds back only the driving. Trigger
 * events count the player's colliders: an entry halts a moving vehicle, and the last exit starts
 * the timer that releases it.
 */
#include "game/world/randomPath.hpp"

#include <algorithm>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/World.hpp"
#include "engine/physics/Collider.hpp"
#include "game/frame/AudioManager.hpp"
#include "game/world/PathStep.hpp"
#include "game/world/PlayerOutDoorManager.hpp"
#include "game/world/WayPoint.hpp"

namespace game {

// The name given here has to match the one passed to `invoke` and `cancelInvoke`.
randomPath::randomPath() { bind("WaitToCanMove", &randomPath::WaitToCanMove); }

void randomPath::onCreate() { t = &transform(); }

void randomPath::onUpdate() {
    const float dt = world().time().delta();
    if (turnTime_ < kTurnSeconds) {
        turnTime_ = std::min(turnTime_ + dt, kTurnSeconds);
        t->setRotation(glm::slerp(start_r, end_r, turnTime_ / kTurnSeconds));
    }
    if (!IsCanMove) return;
    WayPoint* to = target.get();
    if (!to) return; // parked at a dead end, which the graph check has logged
    end_position = to->transform().position();
    const float d = glm::length(end_position - t->position());
    t->setPosition(stepToward(t->position(), end_position, speed * dt));
    if (d < kWaypointReached) {
        target = to->getNextWaypoint();
        if (WayPoint* next = target.get()) RotationNextPoint(next->transform().position());
    }
}

void randomPath::RotationNextPoint(const eng::Vec3& position) {
    eng::Vec3 ahead = position - t->position();
    ahead.y = 0;
    // With the target straight above, below or at the same place, nothing is left to normalize, so
    // the old heading stays.
    if (glm::length(ahead) < 1e-4f) return;
    start_r = t->rotation();
    end_r = glm::quatLookAtLH(glm::normalize(ahead), eng::kUp);
    // slerp takes the long way when the two disagree in sign.
    if (glm::dot(start_r, end_r) < 0) end_r = -end_r;
    turnTime_ = 0;
}

bool randomPath::isPlayer(const eng::Collider& other) const {
    return other.object().layer() == world().layers().index("Player");
}

void randomPath::onTriggerEnter(eng::Collider& other) {
    if (!isPlayer(other)) return;
    ++playerContacts_;
    cancelInvoke("WaitToCanMove"); // the dog is back before the vehicle set off
    if (IsCanMove) CarToAlerm();
}

void randomPath::onTriggerExit(eng::Collider& other) {
    if (!isPlayer(other)) return;
    if (playerContacts_ > 0) --playerContacts_;
    // With two colliders inside, the first exit leaves a count of 1 and the vehicle waits; the
    // second brings it to 0 and starts the timer.
    if (playerContacts_ == 0 && !IsCanMove) invoke("WaitToCanMove", kRestartSeconds);
}

void randomPath::CarToAlerm() {
    IsCanMove = false;
    if (caralerm) AudioManager::PlaySound(caralerm);
    eng::ifLive(PlayerOutDoorManager::instance, [](PlayerOutDoorManager& m) { m.SetCurrentPlayerHit(); });
}

void randomPath::WaitToCanMove() { IsCanMove = true; }

} // namespace game
