/*
 * Drives a coin from lying on the course to its removal. MoveToPlayer begins the pull,
 * onFixedUpdate carries the coin to the dog, and flyAway sets up the last flight that onUpdate
 * plays before calling Remove. A coin that has been seen and then stays out of view for a second
 * is removed as well. Coins can return from a pool, so onEnable resets the state of the previous
 * use.
 */
#include "game/runner/coinControl.hpp"

#include "engine/core/World.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/render/Renderer.hpp"
#include "game/frame/ObjectPoolManager.hpp"
#include "game/runner/PlayerController.hpp"

namespace game {

void coinControl::onCreate() { bind("Remove", &coinControl::Remove); }

void coinControl::onEnable() {
    seen_ = false;
    cancelInvoke("Remove");
    if (!box) box = getComponent<eng::BoxCollider>();
    if (eng::BoxCollider* b = box.get()) {
        // The size is recorded on the first enabling only; later the box may still have the
        // magnet's wide size, which would then be taken for the normal one.
        if (!sized_) startSize_ = b->size;
        sized_ = true;
        b->size = startSize_;
        b->setEnabled(true);
    }
    moveToPlayer = flying_ = false;
    // The listeners capture this coin, so the tokens are kept for onDisable to remove them;
    // otherwise the events would go on calling a coin that is out of use.
    onToken_ = PlayerController::switchOnMagnetPower.add([this] { magnetOn(); });
    offToken_ = PlayerController::switchOFFMagnetPower.add([this] {
        isONMagetPower = false;
        resetSize();
    });
}

void coinControl::onDisable() {
    PlayerController::switchOnMagnetPower.remove(onToken_);
    PlayerController::switchOFFMagnetPower.remove(offToken_);
}

void coinControl::onStart() {
    eng::ifLive(coinTrans, [](eng::Object& o) {
        o.transform().setLocalEulerAngles({0, static_cast<float>(turnCount), 0});
    });
    turnCount += 4;
    if (isONMagetPower) magnetOn();
}

void coinControl::magnetOn() {
    eng::ifLive(box, [](eng::BoxCollider& b) { b.size = {15, 7, 15}; });
}

void coinControl::resetSize() {
    eng::ifLive(box, [this](eng::BoxCollider& b) { b.size = startSize_; });
}

void coinControl::MoveToPlayer() {
    // With the box off, the coin cannot be touched a second time on its way.
    eng::ifLive(box, [](eng::BoxCollider& b) { b.setEnabled(false); });
    if (glm::distance(transform().position(), PlayerController::thisPosition) < 0.2f) {
        flyAway();
    } else {
        moveToPlayer = true;
    }
}

void coinControl::onFixedUpdate() {
    if (!moveToPlayer) return;
    // Read anew in each step, because the dog keeps running while the coin chases it.
    const eng::Vec3 to = PlayerController::thisPosition;
    const eng::Vec3 at = transform().position();
    // The pull runs at 25 units a second, so a fixed step of 0.02 s moves the coin 0.5 units.
    const float step = 25 * world().time().fixedDelta();
    const float d = glm::distance(at, to);
    // Landing exactly on the target when it is within one step prevents overshooting, and also
    // avoids dividing by zero when the distance is 0.
    transform().setPosition(d <= step ? to : at + (to - at) / d * step);
    if (glm::distance(transform().position(), to) < 1) {
        moveToPlayer = false;
        flyAway();
    }
}

void coinControl::flyAway() {
    flying_ = true;
    flyTime_ = 0;
    flyFrom_ = transform().position();
    // The end point is fixed at this moment and does not follow the dog during the flight.
    newCoinPostionTarget = PlayerController::thisPosition + eng::Vec3(-7, 15, 8);
}

void coinControl::watchScreen() {
    eng::Object* look = coinTrans.get();
    const eng::Renderer* r = look ? look->getComponent<eng::Renderer>() : nullptr;
    if (!r) return;
    if (r->isVisible()) {
        // Coming back into view within the second calls off the pending removal. A coin not yet
        // seen never starts that timer, so coins laid far ahead stay.
        if (!seen_) cancelInvoke("Remove");
        seen_ = true;
    } else if (seen_) {
        seen_ = false;
        invoke("Remove", 1);
    }
}

void coinControl::Remove() {
    flying_ = moveToPlayer = false;
    if (object().parent()) {
        object().setActive(false); // a coin of a row: the row goes with its group
    } else {
        ObjectPoolManager::Unspawn(object());
    }
}

void coinControl::onUpdate() {
    watchScreen();
    eng::ifLive(coinTrans, [this](eng::Object& o) { o.transform().rotate({0, 180 * world().time().delta(), 0}); });
    if (!flying_) return;
    // Out over the dog's shoulder in 2.1 s, easing out; then the coin is done.
    flyTime_ += world().time().delta();
    const float t = std::min(flyTime_ / 2.1f, 1.0f);
    // Halfway through the time, t = 0.5 gives 0.75, so three quarters of the path is already
    // covered.
    const float eased = 1 - (1 - t) * (1 - t);
    transform().setPosition(flyFrom_ + (newCoinPostionTarget - flyFrom_) * eased);
    if (t >= 1) Remove();
}

} // namespace game
