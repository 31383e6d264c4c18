#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "engine/core/Backend.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Layers.hpp"
#include "engine/core/Lifecycle.hpp"
#include "engine/core/LocalClock.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Routine.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/SceneLoader.hpp"
#include "engine/core/Scheduler.hpp"
#include "engine/core/System.hpp"
#include "engine/core/Time.hpp"
#include "engine/input/Input.hpp"
#include "engine/input/InputScript.hpp"
#include "engine/prefs/Prefs.hpp"

namespace eng {

struct WorldConfig {
    std::uint64_t seed = 1;
    // Opens the preference store; it is given the World's log. Required.
    std::function<std::unique_ptr<Prefs>(Log&)> openPrefs;
    Backend* backend = nullptr; // null: headless
};

// The engine context: the objects, the services and the frame. Three helpers do the rest, each
// with one job: Lifecycle (when components get their hooks, the per-hook lists), Scheduler
// (routines and named calls) and SceneLoader (scenes and loads). One World exists at a time;
// World::current() reaches it from static game code.
class World {
public:
    explicit World(WorldConfig config);
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    static World& current();
    static World* currentOrNull();

    // ---- objects
    Object& createObject(std::string name, Object* parent = nullptr);
    // A template is kept outside every scene and never active; copy it with instantiate().
    Object& createTemplate(std::string name);
    Object& instantiate(const Object& original, Object* parent = nullptr);
    Object& instantiate(const Object& original, const Vec3& position, const Quat& rotation, Object* parent = nullptr);
    // Takes effect at the end of the frame; the object answers until then.
    void destroy(Object& object);
    void destroy(Object& object, float delaySeconds);
    void destroy(Component& component);
    void destroyNow(Object& object);
    void keepAcrossLoads(Object& object);

    // Look-ups see active objects only, in creation order.
    Object* find(std::string_view name) const;
    Object* findWithTag(std::string_view tag) const;
    std::vector<Object*> findAllWithTag(std::string_view tag) const;
    template <class T>
    T* findObjectOfType() const {
        for (Object* o : liveObjects())
            if (T* t = o->getComponent<T>()) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> findObjectsOfType() const {
        std::vector<T*> out;
        for (Object* o : liveObjects())
            for (T* t : o->getComponents<T>()) out.push_back(t);
        return out;
    }
    // Every active, not yet destroyed object in creation order.
    std::vector<Object*> liveObjects() const;
    // Every not yet destroyed object of the scene, active or not, in creation order.
    std::vector<Object*> objectsOf(const Scene& scene) const;
    std::size_t objectCount() const;

    // ---- scenes
    SceneRegistry& scenes() { return loader_.registry(); }
    // Replaces the active scene at the end of this frame. False (and an error logged) for an
    // unknown name; the current scene stays.
    bool loadScene(const std::string& name) { return loader_.load(name); }
    // Builds the scene inactive over the next frame; progress holds at 0.9 until
    // allowSceneActivation, then the scene swaps in and the operation completes. A second request
    // for the scene already pending returns the pending operation.
    std::shared_ptr<AsyncOperation> loadSceneAsync(const std::string& name) { return loader_.loadAsync(name); }
    // The scene an async load has built and holds back (see AsyncOperation::allowSceneActivation).
    Scene* sceneWaitingToActivate() const { return loader_.waiting(); }
    const std::string& activeSceneName() const { return loader_.activeName(); }
    Scene* activeScene() const { return loader_.active(); }
    // Grows by one each time a loaded scene becomes active.
    std::uint64_t sceneActivations() const { return loader_.activations(); }

    // ---- services
    Time& time() { return time_; }
    const Time& time() const { return time_; }
    Input& input() { return input_; }
    Prefs& prefs() { return *prefs_; }
    Log& log() { return log_; }
    Random& random() { return random_; }
    LocalClock& clock() { return clock_; }
    Layers& layers() { return layers_; }
    Backend& backend() { return *backend_; }
    void setBackend(Backend* backend);

    template <class T, class... Args>
    T& addSystem(Args&&... args) {
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *owned;
        systems_.push_back(std::move(owned));
        return ref;
    }
    // Asked on every enable and disable of a drawn component: the exact type is a pointer
    // compare, a dynamic_cast that fails is not.
    template <class T>
    T* system() const {
        for (const auto& s : systems_) {
            System& candidate = *s;
            if (typeid(candidate) == typeid(T)) return static_cast<T*>(&candidate);
        }
        for (const auto& s : systems_)
            if (auto* t = dynamic_cast<T*>(s.get())) return t;
        return nullptr;
    }
    // Type-keyed services (advert SDKs, sharing, analytics...). Replaces an earlier one.
    template <class T>
    T& provide(std::shared_ptr<T> service) {
        T& ref = *service;
        services_[std::type_index(typeid(T))] = std::move(service);
        return ref;
    }
    template <class T>
    T* service() const {
        auto it = services_.find(std::type_index(typeid(T)));
        return it == services_.end() ? nullptr : static_cast<T*>(it->second.get());
    }

    // Thread-safe: runs fn on the main thread at the start of the next frame.
    void postToMainThread(std::function<void()> fn);

    // ---- running
    void runFrame(float realDelta);
    void setInputScript(std::shared_ptr<const InputScript> script);
    void quit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_ || backend_->quitRequested(); }
    // Asks the backend to render this frame even when headless and save it.
    void requestScreenshot(std::string path) { screenshotRequests_.push_back(std::move(path)); }
    bool rendersThisFrame() const { return renderThisFrame_; }
    // Runs onGui of every active and enabled component that overrides it, in object creation
    // order (the UI system calls it in frame step 10).
    void runGuiPass() { lifecycle_.runGui(); }
    // How many components a per-frame hook calls (benchmarks and tests).
    std::size_t listedFor(Hook hook) const { return lifecycle_.hookLists().size(hook); }
    void setAlwaysRender(bool always) { alwaysRender_ = always; }

    // Calls a hook, logging anything it throws as an error with the component's type and object.
    template <class Fn>
    void guarded(Component& c, const char* hook, Fn&& fn) {
        try {
            fn();
        } catch (const std::exception& e) {
            logHookError(c, hook, e.what());
        } catch (...) {
            logHookError(c, hook, "unknown exception");
        }
    }

private:
    // What only components and objects may ask of their World.
    friend class Component;
    friend class Object;
    friend class SceneLoader;
    Lifecycle& lifecycle() { return lifecycle_; }
    Scheduler& scheduler() { return scheduler_; }
    void attach(Component& component) { lifecycle_.attached(component, nextSerial_++); }

    struct DelayedDestroy {
        Ref<Object> object;
        double due;
    };

    void logHookError(Component& c, const char* hook, const char* what);
    Object& newObject(std::string name, Scene* scene, Object* parent);
    void runFixedSteps();
    void runDestroys();
    void destroyTree(Object& object);
    void destroyComponentNow(Component& c);
    void finishDestroyedObjects();

    Log log_;
    Time time_;
    Input input_;
    Random random_;
    LocalClock clock_;
    Layers layers_;
    std::unique_ptr<Prefs> prefs_;
    HeadlessBackend headless_;
    Backend* backend_;

    std::vector<std::unique_ptr<Object>> objects_;   // creation order; null slots are compacted
    std::vector<std::unique_ptr<Object>> graveyard_; // destroyed this frame, freed at its end
    std::vector<std::unique_ptr<Component>> componentGraveyard_;
    std::uint64_t nextSerial_ = 1;

    Lifecycle lifecycle_{*this};
    Scheduler scheduler_{*this};
    SceneLoader loader_{*this};

    std::vector<Ref<Object>> destroyQueue_;
    std::vector<Ref<Component>> componentDestroyQueue_;
    std::vector<DelayedDestroy> delayedDestroys_;

    std::vector<std::unique_ptr<System>> systems_;
    std::unordered_map<std::type_index, std::shared_ptr<void>> services_;

    std::mutex postedMutex_;
    std::vector<std::function<void()>> posted_;

    std::shared_ptr<const InputScript> script_;
    std::uint64_t scriptStartFrame_ = 0;
    std::vector<std::string> screenshotRequests_;
    bool renderThisFrame_ = false;
    bool alwaysRender_ = false;
    bool quitRequested_ = false;
    float fixedAccumulator_ = 0;

    static World* current_;
};

} // namespace eng
