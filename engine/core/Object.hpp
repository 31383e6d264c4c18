#pragma once
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/core/Ref.hpp"
#include "engine/core/Transform.hpp"

namespace eng {

class Component;
class World;
class Scene;

// A scene object: a name, a tag, a layer, an active flag, a transform, children and components.
// Created, found and destroyed through its World.
class Object : public Live {
public:
    Object(World& world, std::string name, Scene* scene);
    ~Object() override;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag) { tag_ = std::move(tag); }
    bool compareTag(std::string_view tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    void setLayer(int layer) { layer_ = layer; }
    void setLayer(std::string_view layerName);
    void setLayerRecursively(int layer);

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void setActive(bool active);

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    World& world() const { return *world_; }
    Scene* scene() const { return scene_; }
    bool isTemplate() const;
    bool destroyPending() const { return destroyPending_; }
    // Later objects have larger serials (for creation-order sorting).
    std::uint64_t creationSerial() const { return serial_; }

    // Hierarchy. setParent keeps the local transform unless worldPositionStays is set.
    Object* parent() const { return parent_; }
    void setParent(Object* parent, bool worldPositionStays = false);
    const std::vector<Object*>& children() const {
        compactChildren();
        return children_;
    }
    Object* child(std::size_t index) const { return index < children().size() ? children_[index] : nullptr; }
    std::size_t childCount() const { return children().size(); }
    // Finds a descendant by a "/"-separated path of names ("Body/Head"), active or not.
    Object* findChild(std::string_view path) const;
    Object* root();

    // Components.
    template <class T, class... Args>
    T& addComponent(Args&&... args) {
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *owned;
        attach(std::move(owned));
        return ref;
    }
    template <class T>
    T* getComponent() const {
        for (const auto& c : components_)
            if (auto* t = as<T>(*c); t && !isComponentDead(*c)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> getComponents() const {
        std::vector<T*> out;
        for (const auto& c : components_)
            if (auto* t = as<T>(*c); t && !isComponentDead(*c)) out.push_back(t);
        return out;
    }
    // Depth first, this object first; includeInactive also visits hidden children.
    template <class T>
    T* getComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (T* t = getComponent<T>()) return t;
        for (Object* c : children())
            if (T* t = c->getComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> getComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        collectInChildren<T>(out, includeInactive);
        return out;
    }
    template <class T>
    T* getComponentInParent() const {
        for (const Object* o = this; o; o = o->parent_)
            if (T* t = o->getComponent<T>()) return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Calls the named method on every component of this object that bound it; returns how many did.
    int sendMessage(std::string_view method);

private:
    // A class nothing derives from is found by its exact type, far cheaper than a dynamic_cast
    // that fails (which compares type names).
    template <class T, class C>
    static T* as(C& c) {
        if constexpr (std::is_final_v<T>)
            return typeid(c) == typeid(T) ? static_cast<T*>(&c) : nullptr;
        else
            return dynamic_cast<T*>(&c);
    }
    friend class World;
    friend class HookLists;
    friend class Lifecycle;
    friend class SceneLoader;
    template <class T>
    void collectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy_) return;
        for (T* t : getComponents<T>()) out.push_back(t);
        for (Object* c : children()) c->collectInChildren<T>(out, includeInactive);
    }
    void attach(std::unique_ptr<Component> component);
    static bool isComponentDead(const Component& c);
    // Children leave their parent's list in constant time: the place they held is emptied and the
    // list closes up (keeping its order) the next time it is read. A pool handing out thousands
    // of copies in one frame would otherwise shift the list once per copy.
    void joinParent(Object* parent);
    void leaveParent();
    void compactChildren() const;

    World* world_;
    std::string name_;
    std::string tag_;
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool destroyPending_ = false;
    bool dead_ = false;
    Scene* scene_;
    Object* parent_ = nullptr;
    std::size_t slot_ = 0;                  // this object's place in parent_->children_
    std::size_t worldSlot_ = 0;             // and in the world's list of objects
    mutable std::vector<Object*> children_; // null where a child left, until compacted
    mutable std::size_t emptySlots_ = 0;
    std::vector<std::unique_ptr<Component>> components_;
    Transform transform_;
    std::uint64_t serial_ = 0;
};

// Shows or hides the object behind a handle, when it is still there.
inline void setActive(const Ref<Object>& object, bool active) {
    if (object) object->setActive(active);
}

} // namespace eng
