/*
 * Implements the scene object's hierarchy, active flag, name lookup and message calls. Parent and
 * child links are kept on both sides, with slot_ recording where a child sits in its parent's
 * list. Changes that can affect whether an object is active end in the lifecycle's refresh, which
 * runs the hooks. New components are stored here first and then handed to the World.
 */
#include "engine/core/Object.hpp"

#include "engine/core/Component.hpp"
#include "engine/core/World.hpp"

namespace eng {

Object::Object(World& world, std::string name, Scene* scene)
    : world_(&world), name_(std::move(name)), scene_(scene), transform_(*this) {}

Object::~Object() = default;

bool Object::isTemplate() const { return scene_ && scene_->kind() == Scene::Kind::Templates; }

void Object::setLayer(std::string_view layerName) { layer_ = world_->layers().index(layerName); }

void Object::setLayerRecursively(int layer) {
    layer_ = layer;
    for (Object* c : children()) c->setLayerRecursively(layer);
}

void Object::setActive(bool active) {
    if (activeSelf_ == active || dead_) return;
    activeSelf_ = active;
    world_->lifecycle().refresh(*this);
}

void Object::setParent(Object* parent, bool worldPositionStays) {
    if (parent == parent_ || parent == this || dead_) return;
    for (Object* p = parent; p; p = p->parent_)
        if (p == this) return; // would make a cycle
    // The world pose is read while the old parent still applies; after the move the same local
    // values would give a different one.
    const Vec3 worldPos = transform_.position();
    const Quat worldRot = transform_.rotation();
    leaveParent();
    joinParent(parent);
    if (parent_ && parent_->scene_ != scene_) {
        // A child always lives in its parent's scene.
        std::vector<Object*> stack{this};
        while (!stack.empty()) {
            Object* o = stack.back();
            stack.pop_back();
            o->scene_ = parent_->scene_;
            for (Object* c : o->children()) stack.push_back(c);
        }
    }
    if (worldPositionStays) {
        transform_.setPosition(worldPos);
        transform_.setRotation(worldRot);
    }
    // Comes last, so hooks run by the refresh see the new parent, scene and pose.
    world_->lifecycle().refresh(*this);
}

void Object::joinParent(Object* parent) {
    parent_ = parent;
    if (!parent_) return;
    // The index counts places not yet closed up, which stays right because compactChildren
    // renumbers every child.
    slot_ = parent_->children_.size();
    parent_->children_.push_back(this);
}

void Object::leaveParent() {
    if (!parent_) return;
    // With children A, B, C, B leaving gives A, null, C and one empty slot; the next read closes
    // the list and moves C from slot 2 to 1.
    parent_->children_[slot_] = nullptr;
    if (slot_ + 1 == parent_->children_.size()) // the last one: nothing to close up
        parent_->children_.pop_back();
    else
        ++parent_->emptySlots_;
    parent_ = nullptr;
}

void Object::compactChildren() const {
    if (emptySlots_ == 0) return;
    std::erase(children_, nullptr);
    for (std::size_t i = 0; i < children_.size(); ++i) children_[i]->slot_ = i;
    emptySlots_ = 0;
}

// Takes one name per round and goes down into the first living child that has it, so among
// duplicates the earliest wins and there is no backtracking. An empty path, or a name not found,
// gives null.
Object* Object::findChild(std::string_view path) const {
    const Object* at = this;
    while (!path.empty() && at) {
        const auto slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        const Object* next = nullptr;
        for (Object* c : at->children())
            if (!c->dead_ && c->name_ == part) {
                next = c;
                break;
            }
        at = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Object*>(at == this ? nullptr : at);
}

Object* Object::root() {
    Object* o = this;
    while (o->parent_) o = o->parent_;
    return o;
}

int Object::sendMessage(std::string_view method) {
    int called = 0;
    // Indexes and rereads the size each round, because a called method may add components and
    // reallocate the vector; those added are then visited too.
    for (std::size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i].get();
        if (!isComponentDead(*c) && c->hasMethod(method)) {
            world_->guarded(*c, "message", [&] { c->callMethod(method); });
            ++called;
        }
    }
    return called;
}

void Object::attach(std::unique_ptr<Component> component) {
    // The reference stays valid after the move, since only the owning pointer changes hands. The
    // owner is set before the World sees the component.
    Component& c = *component;
    c.object_ = this;
    components_.push_back(std::move(component));
    world_->attach(c);
}

bool Object::isComponentDead(const Component& c) { return c.dead_; }

} // namespace eng
