/*
 * Follows one tool from pick-up to release and turns that into care actions. dragStart notes the
 * slot and the pointer and raises the dropping flag, dragMove feeds pointer steps to the washroom,
 * and dragEnd looks for what lies under the finger, returns the tool and has the flag lowered
 * later. Current_Obg_Name decides whether a tool is a wash step or has a drop handler. held_ ties
 * the callbacks together: a move or an end without an accepted start does nothing.
 */
#include "game/ui/DragAndDropItem.hpp"

#include "engine/core/World.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/Physics.hpp"
#include "engine/render/Camera.hpp"
#include "game/care/DirtyReaction.hpp"
#include "game/care/PotsFoodReaction.hpp"
#include "game/care/PotsWaterReaction.hpp"
#include "game/dog/GLIptController.hpp"
#include "game/dog/PLayerIndoorAI.hpp"
#include "game/ui/UIIndoorManager.hpp"
#include "game/ui/UIWashRoom.hpp"

namespace game {

namespace {
// Null when the component is missing or disabled, so a reaction that is switched off ignores the
// drop.
template <class T>
T* enabledOn(eng::Object& o) {
    T* t = o.getComponent<T>();
    return t && t->enabled() ? t : nullptr;
}

// The dog whose body part was hit, when it is acting on its own.
PLayerIndoorAI* dogAt(eng::Object* o) {
    // The hit may be a limb, so the search climbs the parents. The first AI found settles it: when
    // that one is disabled, nothing higher is tried.
    for (; o; o = o->parent())
        if (auto* ai = o->getComponent<PLayerIndoorAI>()) return ai->enabled() ? ai : nullptr;
    return nullptr;
}

void setDropping(bool dropping) {
    eng::ifLive(GLIptController::instance, [&](GLIptController& c) { c._is_drop = dropping; });
}
} // namespace

void DragAndDropItem::onCreate() {
    drag_ = getComponent<eng::UiDragItem>();
    eng::UiDragItem* drag = drag_.get();
    if (!drag) return;
    // Joined for the item's whole life: a tool switched off while held still hears its release.
    startToken_ = drag->onDragStart.add([this](const eng::UiPointer& p) { dragStart(p); });
    moveToken_ = drag->onDragMove.add([this](const eng::UiPointer& p) { dragMove(p); });
    endToken_ = drag->onDragEnd.add([this](const eng::UiPointer& p) { dragEnd(p); });
}

void DragAndDropItem::onDestroy() {
    // The callbacks capture this, so they must leave the drag item before this object goes; if the
    // drag item went first, there is nothing to undo.
    eng::ifLive(drag_, [&](eng::UiDragItem& d) {
        d.onDragStart.remove(startToken_);
        d.onDragMove.remove(moveToken_);
        d.onDragEnd.remove(endToken_);
    });
}

int DragAndDropItem::washStep() const {
    static constexpr std::string_view kWash = "ButtonWashRoomDown";
    // Exactly one letter must follow the prefix: ButtonWashRoomDownC gives 'C' - 'A' + 1 = 3,
    // while a longer name or a final E gives 0.
    if (Current_Obg_Name.size() != kWash.size() + 1 || !Current_Obg_Name.starts_with(kWash)) return 0;
    const char letter = Current_Obg_Name.back();
    return letter >= 'A' && letter <= 'D' ? letter - 'A' + 1 : 0;
}

void DragAndDropItem::dragStart(const eng::UiPointer& p) {
    // Only the start asks for enabled; dragMove and dragEnd go by held_, so a tool disabled in the
    // hand still finishes its drag.
    if (!enabled()) return;
    held_ = true;
    slot_ = drag_ ? drag_->position() : eng::Vec2{0};
    lastPointer_ = p.position;
    setDropping(true);
    if (const int step = washStep()) eng::ifLive(UIWashRoom::instance, [&](UIWashRoom& w) { w.SettargetStep(step); });
}

void DragAndDropItem::dragMove(const eng::UiPointer& p) {
    if (!held_) return;
    const eng::Vec2 delta = p.position - lastPointer_;
    lastPointer_ = p.position;
    // A callback without movement adds no progress and leaves _last_vect at the last real step.
    if (delta == eng::Vec2{0}) return;
    _last_vect = delta;
    if (washStep()) eng::ifLive(UIWashRoom::instance, [&](UIWashRoom& w) { w.ChangeProgress(delta, p.position); });
}

void DragAndDropItem::dragEnd(const eng::UiPointer& p) {
    if (!held_) return;
    held_ = false;
    // The flag comes down half a second later whatever the drop hits, and is still up while
    // ColliderObj acts on the release.
    startRoutine(settleDrop());
    ColliderObj(p.position);
    eng::ifLive(drag_, [&](eng::UiDragItem& d) { d.setPosition(slot_); });
    // Takes back the step that dragStart set.
    if (washStep()) eng::ifLive(UIWashRoom::instance, [](UIWashRoom& w) { w.SettargetStep(0); });
}

eng::Routine DragAndDropItem::settleDrop() {
    co_await eng::seconds(kDropSettle);
    setDropping(false);
}

void DragAndDropItem::ColliderObj(eng::Vec2 pointer) {
    // Each layer gets its own ray, so a dog in front of a bowl doesn't hide the bowl. One release
    // may reach both, and the tool's handler ignores a hit that means nothing to it.
    for (const std::string_view layer : {std::string_view{"Player"}, std::string_view{"Floor"}}) {
        eng::Object* hit = nullptr;
        if (pick) {
            // A pick function, when set, answers for both layers and no camera is needed.
            hit = pick(pointer, layer);
        } else if (const eng::Camera* camera = eng::Camera::main(world())) {
            const auto found = eng::Physics::of(world()).raycast(camera->screenPointToRay(pointer), kRayLength,
                                                                 world().layers().mask({layer}));
            if (found) hit = &found->collider->object();
        }
        if (hit) DistributeEvents(*hit);
    }
}

// The washroom's names match none of these, so dropping such a tool triggers nothing here.
void DragAndDropItem::DistributeEvents(eng::Object& obj) {
    if (Current_Obg_Name == "ButtonDownA")
        ButtonDownA(obj);
    else if (Current_Obg_Name == "ButtonDownB")
        ButtonDownB(obj);
    else if (Current_Obg_Name == "ButtonDownC")
        ButtonDownC(obj);
    else if (Current_Obg_Name == "ButtonDownD")
        ButtonDownD(obj);
}

void DragAndDropItem::ButtonDownA(eng::Object& obj) {
    PLayerIndoorAI* dog = dogAt(&obj);
    // A miss, or a dog whose AI is off, must leave the brushing panel closed as well.
    if (!dog) return;
    dog->ChangeToBristles();
    eng::ifLive(UIIndoorManager::instance, [](UIIndoorManager& panels) { panels.SetUIBirstlesVisible(); });
}

// The bowl's reaction has to sit on the hit object itself; unlike dogAt, enabledOn doesn't climb
// to the parents.
void DragAndDropItem::ButtonDownB(eng::Object& obj) {
    if (auto* bowl = enabledOn<PotsFoodReaction>(obj)) bowl->PlayerClick();
}

void DragAndDropItem::ButtonDownC(eng::Object& obj) {
    if (auto* bowl = enabledOn<PotsWaterReaction>(obj)) bowl->PlayerClick();
}

void DragAndDropItem::ButtonDownD(eng::Object& obj) {
    if (auto* spot = enabledOn<DirtyReaction>(obj)) spot->WaitToVisible();
}

} // namespace game
