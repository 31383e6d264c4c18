/*
 * Turns the first finger's touch into actions in the room. The touch phase picks a handler: the
 * start point is stored and passed to the current dog, moves go to whichever dog lies under the
 * finger, and the end is measured against kTapLimit. That sets beClick or beTouching, which the
 * rest of TouchEnd reads: a swipe ending on a dog goes to the current dog, and a tap goes down the
 * layers in dispatchTap to the component that was hit.
 */
#include "game/dog/GLIptController.hpp"

#include <glm/geometric.hpp>

#include "engine/core/World.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/Physics.hpp"
#include "engine/render/Camera.hpp"
#include "engine/ui/UiSystem.hpp"
#include "game/ads/VedioAdsShow.hpp"
#include "game/care/BaseReaction.hpp"
#include "game/care/ClickTV.hpp"
#include "game/care/CoinReward.hpp"
#include "game/care/ToyBase.hpp"
#include "game/dog/PLayerHouseGround.hpp"
#include "game/dog/PLayerIndoorAI.hpp"
#include "game/dog/PlaceTargetWithMouse.hpp"
#include "game/dog/PlayerIndoorManager.hpp"
#include "game/dog/TouchBody.hpp"

namespace game {

eng::Ref<GLIptController> GLIptController::instance;

namespace {
// The receiver of type T on the object, when it is there and enabled.
template <class T>
T* receiver(eng::Object& o) {
    T* t = o.getComponent<T>();
    return t && t->enabled() ? t : nullptr;
}

// A collider may sit on a child of the dog, so the search climbs the parents. It stops at the
// first PLayerIndoorAI, and a disabled one gives null rather than a search further up.
PLayerIndoorAI* behaviourAbove(eng::Object* o) {
    for (; o; o = o->parent())
        if (auto* ai = o->getComponent<PLayerIndoorAI>()) return ai->enabled() ? ai : nullptr;
    return nullptr;
}
} // namespace

void GLIptController::onCreate() { instance = this; }

void GLIptController::onDestroy() {
    // A newer controller may already hold the slot, and its pointer must outlive this one.
    if (instance == this) instance = nullptr;
}

void GLIptController::onLateUpdate() {
    const eng::Touch* touch = world().input().touch(0);
    if (!touch) return;
    const eng::Vec3 p{touch->position, 0};
    switch (touch->phase) {
    case eng::TouchPhase::Began: TouchBegin(p); break;
    case eng::TouchPhase::Moved: TouchMove(p); break;
    case eng::TouchPhase::Ended: TouchEnd(p); break;
    case eng::TouchPhase::Stationary:
    case eng::TouchPhase::Cancelled: break;
    }
}

bool GLIptController::overInterface(eng::Vec3 p) const { return eng::UiSystem::of(world()).pointerOverUi({p.x, p.y}); }

std::optional<eng::RaycastHit> GLIptController::castOn(const char* layer, eng::Vec3 p) const {
    eng::Camera* camera = eng::Camera::main(world());
    if (!camera) return std::nullopt;
    // The mask keeps the ray to one layer, so objects on other layers do not block it.
    return eng::Physics::of(world()).raycast(camera->screenPointToRay({p.x, p.y}), kRayLength,
                                             world().layers().mask({layer}));
}

PLayerIndoorAI* GLIptController::currentDogAI() const {
    const PlayerIndoorManager* roster = PlayerIndoorManager::instance.get();
    PLayerBase* dog = roster ? roster->GetCurrentPlayer() : nullptr;
    auto* ai = dog ? dog->getComponent<PLayerIndoorAI>() : nullptr;
    return ai && ai->enabled() ? ai : nullptr;
}

void GLIptController::TouchBegin(eng::Vec3 p) {
    if (!eng::Camera::main(world())) return;
    _begin_point = p;
    // The start point is stored even while _is_drop is set, because TouchEnd measures from it
    // either way.
    if (_is_drop) return;
    if (PLayerIndoorAI* ai = currentDogAI()) ai->TouchMoveBegin(p);
}

void GLIptController::TouchMove(eng::Vec3 p) {
    const auto hit = castOn("Player", p);
    if (!hit) return;
    if (PLayerIndoorAI* ai = behaviourAbove(&hit->collider->object())) ai->TouchMoveBody(p);
}

void GLIptController::TouchEnd(eng::Vec3 p) {
    if (overInterface(p) || !eng::Camera::main(world())) return;
    distance = glm::length(eng::Vec2{p.x - _begin_point.x, p.y - _begin_point.y});
    // The two flags are opposites: from (100, 100) to (109, 112) is exactly 15 pixels, a swipe,
    // while 14 pixels is still a tap.
    beTouching = distance >= kTapLimit;
    beClick = distance < kTapLimit;
    if (!_is_drop && beTouching)
        if (PLayerIndoorAI* ai = currentDogAI(); ai && castOn("Player", p)) ai->TouchMoveEnd(p);
    dispatchTap(p);
}

// The first layer the tap hits takes it, even when nothing there reacts.
void GLIptController::dispatchTap(eng::Vec3 p) {
    // Layer order beats distance: a dog behind a toy still takes the tap. A swipe also comes this
    // far, but beClick is false then and nothing is clicked.
    if (const auto hit = castOn("Player", p)) {
        if (auto* body = receiver<TouchBody>(hit->collider->object()); body && beClick) body->Click();
        return;
    }
    if (const auto hit = castOn("Toy", p)) {
        if (auto* toy = receiver<ToyBase>(hit->collider->object()); toy && beClick) toy->Click();
        return;
    }
    if (const auto hit = castOn("SceneObj", p)) {
        if (!beClick) return;
        eng::Object& o = hit->collider->object();
        // These checks are independent, so an object carrying several of these components gets a
        // call on each.
        if (auto* r = receiver<BaseReaction>(o)) r->PlayerClick();
        if (auto* r = receiver<VedioAdsShow>(o)) r->Click();
        if (auto* r = receiver<ClickTV>(o)) r->Click();
        if (auto* r = receiver<PLayerHouseGround>(o)) r->Click();
        if (auto* r = receiver<CoinReward>(o)) r->Click();
        return;
    }
    if (const auto hit = castOn("Floor", p))
        if (auto* ground = receiver<PlaceTargetWithMouse>(hit->collider->object()); ground && beClick)
            ground->ClickGround(hit->point);
}

} // namespace game
