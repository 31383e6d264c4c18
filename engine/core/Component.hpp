#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Object.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Routine.hpp"

namespace eng {

class World;
class Collider;
struct Collision;
struct ControllerHit;

using RoutineId = std::uint64_t;

// The per-frame hooks. A component is called for a hook only if its class overrides it.
enum class Hook : std::uint8_t { FixedUpdate, Update, LateUpdate, Gui };
constexpr std::size_t kHookCount = 4;
using HookMask = std::uint8_t;
constexpr HookMask hookBit(Hook hook) { return static_cast<HookMask>(1u << static_cast<unsigned>(hook)); }
constexpr HookMask kAllHooks = (1u << kHookCount) - 1;
constexpr HookMask kUpdateHooks = kAllHooks & ~hookBit(Hook::Gui);

// Behaviour attached to an object. The engine calls the hooks; see docs/architecture.md for
// the exact order. Derive through Clonable<Derived> so templates can copy the component.
class Component : public Live {
public:
    Component() = default;
    Component(const Component& other);
    Component& operator=(const Component&) = delete;
    ~Component() override;

    Object& object() const { return *object_; }
    Transform& transform() const { return object_->transform(); }
    World& world() const { return object_->world(); }
    const std::string& name() const { return object_->name(); }

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    bool isActiveAndEnabled() const { return live_; }

    // Lower keys start and update first; ties go in creation order.
    virtual int orderKey() const { return 0; }
    virtual std::unique_ptr<Component> clone() const = 0;
    // The per-frame hooks this class overrides; Clonable works them out at compile time. A class
    // that is not Clonable is assumed to use them all.
    virtual HookMask hooks() const { return kAllHooks; }
    // Later components have larger serials (for creation-order sorting).
    std::uint64_t creationSerial() const { return serial_; }
    // Readable class name for logs.
    std::string typeName() const;

    virtual void onCreate() {}
    virtual void onEnable() {}
    virtual void onStart() {}
    virtual void onUpdate() {}
    virtual void onLateUpdate() {}
    virtual void onFixedUpdate() {}
    virtual void onDisable() {}
    virtual void onDestroy() {}
    virtual void onTriggerEnter(Collider&) {}
    virtual void onTriggerExit(Collider&) {}
    virtual void onCollisionEnter(const Collision&) {}
    virtual void onCollisionExit(const Collision&) {}
    virtual void onControllerHit(const ControllerHit&) {}
    virtual void onBecameVisible() {}
    virtual void onBecameInvisible() {}
    virtual void onGui() {}

    template <class T>
    T* getComponent() const {
        return object_->getComponent<T>();
    }

    // Routines end when stopped, or when this component or its object is destroyed
    // (scene unloads destroy them too). Disabling or hiding does not stop them.
    RoutineId startRoutine(Routine routine);
    void stopRoutine(RoutineId id);
    void stopAllRoutines();

    // Named calls, on scaled time. A name must have been bound by this component.
    template <class T>
    void bind(std::string name, void (T::*method)()) {
        methods_.push_back({std::move(name), [method](Component& self) { (static_cast<T&>(self).*method)(); }});
    }
    bool hasMethod(std::string_view name) const;
    bool callMethod(std::string_view name);
    void invoke(std::string_view name, float delay);
    void invokeRepeating(std::string_view name, float delay, float period);
    void cancelInvoke(std::string_view name);
    void cancelInvoke();
    bool isInvoking(std::string_view name) const;
    bool isInvoking() const;

private:
    friend class World;
    friend class Object;
    friend class HookLists;
    friend class Lifecycle;
    friend class Scheduler;
    struct BoundMethod {
        std::string name;
        std::function<void(Component&)> call;
    };

    Object* object_ = nullptr;
    std::vector<BoundMethod> methods_;
    std::uint64_t serial_ = 0;
    int order_ = 0;
    HookMask hooks_ = 0;
    std::array<std::size_t, kHookCount> hookSlots_{SIZE_MAX, SIZE_MAX, SIZE_MAX, SIZE_MAX};
    bool enabled_ = true;
    bool created_ = false;
    bool started_ = false;
    bool startQueued_ = false;
    bool live_ = false;
    bool dead_ = false;
};

// Gives a component its clone(); `class Bowl : public eng::Clonable<Bowl> {...}` or, with an
// intermediate base, `class FoodBowl : public eng::Clonable<FoodBowl, BaseReaction>`.
//
// It also tells the engine which per-frame hooks the class (or a base between it and Component)
// overrides: `&Derived::onUpdate` still has type `void (Component::*)()` when nobody overrode it.
template <class Derived, class Base = Component>
class Clonable : public Base {
public:
    using Base::Base;
    std::unique_ptr<Component> clone() const override {
        return std::make_unique<Derived>(static_cast<const Derived&>(*this));
    }
    HookMask hooks() const override { return declaredHooks(); }

    static constexpr HookMask declaredHooks() {
        using Inherited = void (Component::*)();
        HookMask mask = 0;
        if (!std::is_same_v<decltype(&Derived::onFixedUpdate), Inherited>) mask |= hookBit(Hook::FixedUpdate);
        if (!std::is_same_v<decltype(&Derived::onUpdate), Inherited>) mask |= hookBit(Hook::Update);
        if (!std::is_same_v<decltype(&Derived::onLateUpdate), Inherited>) mask |= hookBit(Hook::LateUpdate);
        if (!std::is_same_v<decltype(&Derived::onGui), Inherited>) mask |= hookBit(Hook::Gui);
        return mask;
    }
};

} // namespace eng
