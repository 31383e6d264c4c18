#pragma once
#include <memory>
#include <mutex>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/core/World.hpp"

namespace game {

namespace detail {
// The class name without namespaces, as it appears in object names and log lines.
std::string singletonTypeName(const std::type_info& type);
// A token that lives exactly as long as the running World (null without one). Singleton
// statics outlive any one World, so they start over once the World they were set in is gone.
std::shared_ptr<const void> currentRunToken();
} // namespace detail

// Base of a component that exists once in the running game and survives scene loads. The
// instance is found in the loaded scenes or created on first use; once it has been destroyed,
// Instance() returns null for the rest of the run.
template <class T>
class Singleton : public eng::Component {
public:
    static T* Instance();

    void onDestroy() override {
        std::lock_guard lock(_lock);
        if (_instance.get() == this) applicationIsQuitting = true;
    }

private:
    // Forgets the instance and the quitting flag left by a World that no longer runs.
    static void forgetEndedRun();

    inline static eng::Ref<T> _instance;
    // Recursive: a T created here may reach Instance() again from its own creation hook.
    inline static std::recursive_mutex _lock;
    inline static bool applicationIsQuitting = false;
    inline static std::weak_ptr<const void> run_;
};

template <class T>
void Singleton<T>::forgetEndedRun() {
    std::shared_ptr<const void> current = detail::currentRunToken();
    if (run_.lock() == current) return;
    run_ = current;
    _instance = nullptr;
    applicationIsQuitting = false;
}

template <class T>
T* Singleton<T>::Instance() {
    eng::World* world = eng::World::currentOrNull();
    if (!world) return nullptr;
    std::lock_guard lock(_lock);
    forgetEndedRun();
    if (applicationIsQuitting) {
        world->log().warning("[Singleton] Instance '" + detail::singletonTypeName(typeid(T)) +
                             "' already destroyed on application quit. Won't create again - returning null.");
        return nullptr;
    }
    if (!_instance) {
        const std::vector<T*> found = world->findObjectsOfType<T>();
        if (!found.empty()) {
            _instance = found.front();
            // A copy placed in a scene would die with that scene and end access for the run.
            world->keepAcrossLoads(found.front()->object());
            if (found.size() > 1) {
                world->log().error("[Singleton] Something went really wrong  - there should never be more than 1 "
                                   "singleton! Reopenning "
                                   "the scene might fix it.");
                return _instance.get();
            }
        }
    }
    if (!_instance) {
        eng::Object& holder = world->createObject("(singleton) " + detail::singletonTypeName(typeid(T)));
        // Kept before the component is added, so its hooks run even when a scene is being built.
        world->keepAcrossLoads(holder);
        T& created = holder.addComponent<T>();
        if (!_instance) _instance = created;
    }
    return _instance.get();
}

} // namespace game
