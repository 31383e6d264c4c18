#include "engine/core/World.hpp"

#include <algorithm>
#include <cassert>
#include <unordered_map>

namespace eng {

World* World::current_ = nullptr;

namespace {
Log& fallbackLog() {
    static Log log;
    return log;
}
} // namespace

Log& log() {
    World* w = World::currentOrNull();
    return w ? w->log() : fallbackLog();
}

struct World::RoutineEntry {
    RoutineState state;
    Component* owner = nullptr;
    std::weak_ptr<char> ownerToken;
};

struct World::InvokeEntry {
    Component* owner = nullptr;
    std::weak_ptr<char> ownerToken;
    std::string name;
    double due = 0;
    float period = -1;  // < 0: call once
    bool cancelled = false;
};

World::World(WorldConfig config)
    : random_(config.seed), backend_(config.backend ? config.backend : &headless_) {
    current_ = this;
    prefs_ = config.openPrefs(log_);
    assert(prefs_ && "a World needs a preference store");
    auto makeScene = [this](std::string name, Scene::Kind kind) {
        sceneStore_.push_back(std::make_unique<Scene>(std::move(name), kind));
        return sceneStore_.back().get();
    };
    kept_ = makeScene("DontDestroyOnLoad", Scene::Kind::Kept);
    kept_->active_ = true;
    templates_ = makeScene("Templates", Scene::Kind::Templates);
    active_ = makeScene("", Scene::Kind::Regular);
    active_->active_ = true;
}

World::~World() {
    // Tear everything down with its hooks: scene objects first, then the kept ones (the save
    // store among them), so a scene's destroy hooks can still reach them; then let the store flush.
    for (Scene* pass : {static_cast<Scene*>(nullptr), kept_})
        for (std::size_t i = 0; i < objects_.size(); ++i)
            if (Object* o = objects_[i].get(); o && !o->dead_ && !o->parent_ && (pass ? o->scene_ == pass : o->scene_ != kept_))
                destroyTree(*o);
    finishDestroyedObjects();
    routines_.clear();
    systems_.clear();
    services_.clear();
    if (prefs_) prefs_->flush();
    if (current_ == this) current_ = nullptr;
}

World& World::current() {
    assert(current_ && "no World is running");
    return *current_;
}

World* World::currentOrNull() { return current_; }

void World::setBackend(Backend* backend) { backend_ = backend ? backend : &headless_; }

void World::logHookError(Component& c, const char* hook, const char* what) {
    log_.error(c.typeName() + "." + hook + " on '" + (c.object_ ? c.object_->name() : std::string("?")) + "' threw: " + what);
}

// ---------------------------------------------------------------- objects

Object& World::newObject(std::string name, Scene* scene, Object* parent) {
    auto owned = std::make_unique<Object>(*this, std::move(name), scene);
    Object& o = *owned;
    o.serial_ = nextSerial_++;
    objects_.push_back(std::move(owned));
    if (parent) {
        o.scene_ = parent->scene_;
        o.parent_ = parent;
        parent->children_.push_back(&o);
    }
    return o;
}

Object& World::createObject(std::string name, Object* parent) {
    Scene* scene = parent ? parent->scene_ : building_ ? building_ : active_;
    Object& o = newObject(std::move(name), scene, parent);
    refreshActive(o);
    return o;
}

Object& World::createTemplate(std::string name) { return newObject(std::move(name), templates_, nullptr); }

namespace {
// Collects the handles copied while a template's components are cloned, then points the ones
// that referred to the template's own parts at the copy's parts.
struct InstantiateRemapper final : detail::RefRemapper {
    std::unordered_map<Live*, Live*> map;
    std::vector<std::pair<void*, void (*)(void*, RefRemapper&)>> recorded;
    void record(void* ref, void (*remap)(void*, RefRemapper&)) override { recorded.emplace_back(ref, remap); }
    Live* lookup(Live* original) override {
        auto it = map.find(original);
        return it == map.end() ? nullptr : it->second;
    }
};
} // namespace

Object& World::instantiate(const Object& original, Object* parent) {
    Scene* scene = parent ? parent->scene_ : building_ ? building_ : active_;
    InstantiateRemapper remapper;
    std::vector<std::pair<const Object*, Object*>> pairs;

    // Objects first, so every component sees the whole copied tree when handles are remapped.
    std::function<Object&(const Object&, Object*)> copyTree = [&](const Object& from, Object* into) -> Object& {
        Object& to = newObject(from.name_, scene, into);
        to.tag_ = from.tag_;
        to.layer_ = from.layer_;
        to.activeSelf_ = from.activeSelf_;
        to.transform_.localPosition = from.transform_.localPosition;
        to.transform_.localRotation = from.transform_.localRotation;
        to.transform_.localScale = from.transform_.localScale;
        remapper.map[const_cast<Object*>(&from)] = &to;
        pairs.emplace_back(&from, &to);
        for (const Object* c : from.children_)
            if (!c->dead_) copyTree(*c, &to);
        return to;
    };
    Object& root = copyTree(original, parent);

    detail::RefRemapper::active() = &remapper;
    for (auto& [from, to] : pairs)
        for (const auto& c : from->components_) {
            if (c->dead_) continue;
            std::unique_ptr<Component> copy = c->clone();
            copy->object_ = to;
            copy->serial_ = nextSerial_++;
            copy->order_ = copy->orderKey();
            remapper.map[c.get()] = copy.get();
            to->components_.push_back(std::move(copy));
        }
    detail::RefRemapper::active() = nullptr;
    for (auto& [ref, remap] : remapper.recorded) remap(ref, remapper);

    refreshActive(root);
    return root;
}

Object& World::instantiate(const Object& original, const Vec3& position, const Quat& rotation, Object* parent) {
    // Place the copy before its hooks run by positioning a temporarily inactive copy.
    const bool wasActive = original.activeSelf_;
    const_cast<Object&>(original).activeSelf_ = false;
    Object& copy = instantiate(original, parent);
    const_cast<Object&>(original).activeSelf_ = wasActive;
    copy.transform_.setPosition(position);
    copy.transform_.setRotation(rotation);
    copy.setActive(wasActive);
    return copy;
}

void World::destroy(Object& object) {
    if (object.dead_ || object.destroyPending_) return;
    object.destroyPending_ = true;
    destroyQueue_.emplace_back(&object);
}

void World::destroy(Object& object, float delaySeconds) {
    if (delaySeconds <= 0) return destroy(object);
    delayedDestroys_.push_back({Ref<Object>(&object), time_.time() + delaySeconds});
}

void World::destroy(Component& component) {
    if (component.dead_) return;
    componentDestroyQueue_.emplace_back(&component);
}

void World::destroyNow(Object& object) {
    if (!object.dead_) destroyTree(object);
}

void World::keepAcrossLoads(Object& object) {
    if (object.dead_ || object.isTemplate()) return;
    if (object.parent_) object.setParent(nullptr, true);
    std::vector<Object*> stack{&object};
    while (!stack.empty()) {
        Object* o = stack.back();
        stack.pop_back();
        o->scene_ = kept_;
        for (Object* c : o->children_) stack.push_back(c);
    }
    refreshActive(object);
}

std::vector<Object*> World::liveObjects() const {
    std::vector<Object*> out;
    out.reserve(objects_.size());
    for (const auto& o : objects_)
        if (o && !o->dead_ && !o->destroyPending_ && o->activeInHierarchy_) out.push_back(o.get());
    return out;
}

std::size_t World::objectCount() const {
    std::size_t n = 0;
    for (const auto& o : objects_) n += o && !o->dead_;
    return n;
}

Object* World::find(std::string_view name) const {
    for (const auto& o : objects_)
        if (o && !o->dead_ && !o->destroyPending_ && o->activeInHierarchy_ && o->name_ == name) return o.get();
    return nullptr;
}

Object* World::findWithTag(std::string_view tag) const {
    if (tag.empty()) return nullptr;
    for (const auto& o : objects_)
        if (o && !o->dead_ && !o->destroyPending_ && o->activeInHierarchy_ && o->tag_ == tag) return o.get();
    return nullptr;
}

std::vector<Object*> World::findAllWithTag(std::string_view tag) const {
    std::vector<Object*> out;
    if (tag.empty()) return out;
    for (const auto& o : objects_)
        if (o && !o->dead_ && !o->destroyPending_ && o->activeInHierarchy_ && o->tag_ == tag) out.push_back(o.get());
    return out;
}

// ---------------------------------------------------------------- lifecycle

void World::refreshActive(Object& object) {
    if (object.dead_) return;
    const bool parentActive = object.parent_ ? object.parent_->activeInHierarchy_ : (object.scene_ && object.scene_->active_);
    const bool should = object.activeSelf_ && parentActive;
    if (should != object.activeInHierarchy_) {
        object.activeInHierarchy_ = should;
        for (std::size_t i = 0; i < object.components_.size(); ++i) {
            Component& c = *object.components_[i];
            if (should) {
                activateComponent(c);
            } else {
                deactivateComponent(c);
            }
            // A hook may have changed the object's state; stop walking if it no longer matches.
            if (object.activeInHierarchy_ != should || object.dead_) return;
        }
    }
    const std::vector<Object*> children = object.children_;
    for (Object* c : children) refreshActive(*c);
}

void World::objectActiveChanged(Object& object) { refreshActive(object); }

void World::componentAttached(Component& c) {
    c.serial_ = nextSerial_++;
    c.order_ = c.orderKey();
    if (c.object_->activeInHierarchy_) activateComponent(c);
}

void World::componentEnabledChanged(Component& c) {
    if (!c.object_->activeInHierarchy_) return;
    if (c.enabled_) {
        activateComponent(c);
    } else {
        deactivateComponent(c);
    }
}

void World::activateComponent(Component& c) {
    if (c.dead_) return;
    if (!c.created_) {
        c.created_ = true;
        guarded(c, "onCreate", [&] { c.onCreate(); });
    }
    if (c.dead_ || !c.enabled_ || !c.object_->activeInHierarchy_ || c.live_) return;
    c.live_ = true;
    guarded(c, "onEnable", [&] { c.onEnable(); });
    if (!c.live_) return;
    if (!c.started_) {
        if (!c.startQueued_) {
            c.startQueued_ = true;
            pendingStarts_.push_back(&c);
        }
    } else if (c.updateSlot_ == SIZE_MAX) {
        updateAdds_.push_back({c.order_, c.serial_, &c});
        c.updateSlot_ = SIZE_MAX - 1;  // waiting in updateAdds_
    }
}

void World::deactivateComponent(Component& c) {
    if (!c.live_) return;
    c.live_ = false;
    removeFromUpdates(c);
    guarded(c, "onDisable", [&] { c.onDisable(); });
}

void World::removeFromUpdates(Component& c) {
    if (c.updateSlot_ == SIZE_MAX) return;
    if (c.updateSlot_ == SIZE_MAX - 1) {
        std::erase_if(updateAdds_, [&](const UpdateEntry& e) { return e.component == &c; });
    } else {
        updates_[c.updateSlot_].component = nullptr;
        ++updateHoles_;
    }
    c.updateSlot_ = SIZE_MAX;
}

void World::runPendingStarts() {
    while (!pendingStarts_.empty()) {
        std::vector<Component*> batch;
        batch.swap(pendingStarts_);
        std::stable_sort(batch.begin(), batch.end(), [](const Component* a, const Component* b) {
            return a->order_ != b->order_ ? a->order_ < b->order_ : a->serial_ < b->serial_;
        });
        // Components destroyed before their start are skipped; their memory is still held.
        for (Component* c : batch) {
            c->startQueued_ = false;
            if (c->dead_ || !c->live_ || c->started_) continue;
            c->started_ = true;
            guarded(*c, "onStart", [&] { c->onStart(); });
            if (c->live_ && c->updateSlot_ == SIZE_MAX) {
                updateAdds_.push_back({c->order_, c->serial_, c});
                c->updateSlot_ = SIZE_MAX - 1;
            }
        }
    }
}

void World::mergeUpdateList() {
    if (updateAdds_.empty() && updateHoles_ * 4 <= updates_.size()) return;
    auto less = [](const UpdateEntry& a, const UpdateEntry& b) {
        return a.order != b.order ? a.order < b.order : a.serial < b.serial;
    };
    if (updateHoles_ > 0) {
        std::erase_if(updates_, [](const UpdateEntry& e) { return e.component == nullptr; });
        updateHoles_ = 0;
    }
    std::sort(updateAdds_.begin(), updateAdds_.end(), less);
    const auto middle = static_cast<std::ptrdiff_t>(updates_.size());
    updates_.insert(updates_.end(), updateAdds_.begin(), updateAdds_.end());
    updateAdds_.clear();
    std::inplace_merge(updates_.begin(), updates_.begin() + middle, updates_.end(), less);
    for (std::size_t i = 0; i < updates_.size(); ++i) updates_[i].component->updateSlot_ = i;
}

// ---------------------------------------------------------------- destroying

void World::destroyTree(Object& object) {
    if (object.dead_) return;
    const std::vector<Object*> children = object.children_;
    for (Object* c : children) destroyTree(*c);
    for (std::size_t i = 0; i < object.components_.size(); ++i) deactivateComponent(*object.components_[i]);
    for (std::size_t i = 0; i < object.components_.size(); ++i) {
        Component& c = *object.components_[i];
        if (c.dead_) continue;
        if (c.created_) guarded(c, "onDestroy", [&] { c.onDestroy(); });
        c.dead_ = true;
        c.live_ = false;
        removeFromUpdates(c);
        stopRoutines(c);
        cancelInvokes(c);
        c.endLife();
    }
    object.dead_ = true;
    object.activeInHierarchy_ = false;
    object.endLife();
    if (object.parent_) {
        std::erase(object.parent_->children_, &object);
        object.parent_ = nullptr;
    }
    object.children_.clear();
    for (auto& slot : objects_)
        if (slot.get() == &object) {
            graveyard_.push_back(std::move(slot));
            break;
        }
}

void World::destroyComponentNow(Component& c) {
    if (c.dead_) return;
    deactivateComponent(c);
    if (c.created_) guarded(c, "onDestroy", [&] { c.onDestroy(); });
    c.dead_ = true;
    removeFromUpdates(c);
    stopRoutines(c);
    cancelInvokes(c);
    c.endLife();
    auto& list = c.object_->components_;
    for (auto it = list.begin(); it != list.end(); ++it)
        if (it->get() == &c) {
            componentGraveyard_.push_back(std::move(*it));
            list.erase(it);
            break;
        }
}

void World::runDestroys() {
    for (std::size_t i = 0; i < delayedDestroys_.size();) {
        auto& d = delayedDestroys_[i];
        if (!d.object) {
            delayedDestroys_.erase(delayedDestroys_.begin() + static_cast<std::ptrdiff_t>(i));
        } else if (time_.time() >= d.due) {
            Object* o = d.object.get();
            delayedDestroys_.erase(delayedDestroys_.begin() + static_cast<std::ptrdiff_t>(i));
            destroy(*o);
        } else {
            ++i;
        }
    }
    // Hooks run here may queue more destroys; they are handled in the same pass.
    while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
        auto components = std::move(componentDestroyQueue_);
        componentDestroyQueue_.clear();
        for (auto& c : components)
            if (Component* p = c.get()) destroyComponentNow(*p);
        auto objects = std::move(destroyQueue_);
        destroyQueue_.clear();
        for (auto& o : objects)
            if (Object* p = o.get()) destroyTree(*p);
    }
}

void World::finishDestroyedObjects() {
    std::erase_if(objects_, [](const std::unique_ptr<Object>& o) { return o == nullptr; });
    graveyard_.clear();
    componentGraveyard_.clear();
    std::erase_if(routines_, [](const std::unique_ptr<RoutineEntry>& r) { return r->state.done && !r->state.running; });
    std::erase_if(invokes_, [](const InvokeEntry& e) { return e.cancelled; });
    if (updateHoles_ > 0) {
        std::erase_if(updates_, [](const UpdateEntry& e) { return e.component == nullptr; });
        updateHoles_ = 0;
        for (std::size_t i = 0; i < updates_.size(); ++i) updates_[i].component->updateSlot_ = i;
    }
}

// ---------------------------------------------------------------- routines and named calls

namespace {
void finishRoutine(RoutineState& s, Log& log, const std::string& who) {
    if (s.error) {
        try {
            std::rethrow_exception(s.error);
        } catch (const std::exception& e) {
            log.error("Routine of " + who + " threw: " + e.what());
        } catch (...) {
            log.error("Routine of " + who + " threw an unknown exception");
        }
        s.error = nullptr;
    }
    if (s.outer) {
        s.outer.destroy();
        s.outer = {};
    }
    s.done = true;
}

std::string ownerName(const Component* c) {
    return c && c->alive() ? c->typeName() + " on '" + c->object().name() + "'" : std::string("a destroyed component");
}
} // namespace

RoutineId World::startRoutine(Component& owner, Routine routine) {
    if (!routine || owner.dead_) return 0;
    auto entry = std::make_unique<RoutineEntry>();
    auto handle = routine.release();
    entry->state.id = nextRoutineId_++;
    entry->state.outer = handle;
    entry->state.current = handle;
    entry->owner = &owner;
    entry->ownerToken = owner.lifeToken();
    handle.promise().state = &entry->state;
    RoutineEntry& e = *entry;
    routines_.push_back(std::move(entry));

    e.state.running = true;
    e.state.current.resume();
    e.state.running = false;
    if (e.state.done || e.state.cancelled) finishRoutine(e.state, log_, ownerName(e.owner));
    return e.state.id;
}

void World::stopRoutine(RoutineId id) {
    for (auto& r : routines_)
        if (r->state.id == id && !r->state.done) {
            r->state.cancelled = true;
            if (!r->state.running) finishRoutine(r->state, log_, {});
        }
}

void World::stopRoutines(const Component& owner) {
    for (auto& r : routines_)
        if (r->owner == &owner && !r->state.done) {
            r->state.cancelled = true;
            if (!r->state.running) finishRoutine(r->state, log_, {});
        }
}

void World::resumeRoutines(bool endOfFramePass) {
    const std::size_t count = routines_.size();
    const auto frame = time_.frameCount();
    for (std::size_t i = 0; i < count; ++i) {
        RoutineEntry& e = *routines_[i];
        RoutineState& s = e.state;
        if (s.done || s.running) continue;
        if (e.ownerToken.expired()) {
            s.cancelled = true;
            finishRoutine(s, log_, {});
            continue;
        }
        const RoutineWait& w = s.wait;
        bool ready = false;
        if (endOfFramePass) {
            ready = w.kind == RoutineWait::Kind::EndOfFrame && w.frame <= frame;
        } else {
            switch (w.kind) {
            case RoutineWait::Kind::Seconds: ready = frame > w.frame && time_.time() >= w.until; break;
            case RoutineWait::Kind::RealSeconds: ready = frame > w.frame && time_.realtime() >= w.until; break;
            case RoutineWait::Kind::NextFrame: ready = frame > w.frame; break;
            case RoutineWait::Kind::Condition: ready = !w.condition || w.condition(); break;
            case RoutineWait::Kind::None: ready = true; break;
            case RoutineWait::Kind::EndOfFrame: break;
            }
        }
        if (!ready) continue;
        s.wait = {};
        s.running = true;
        s.current.resume();
        s.running = false;
        if (s.done || s.cancelled) finishRoutine(s, log_, ownerName(e.owner));
    }
}

void World::scheduleInvoke(Component& owner, std::string_view name, float delay, float period) {
    if (owner.dead_) return;
    if (!owner.hasMethod(name)) {
        log_.error("Trying to invoke method " + owner.typeName() + "." + std::string(name) + " couldn't be called.");
        return;
    }
    InvokeEntry e;
    e.owner = &owner;
    e.ownerToken = owner.lifeToken();
    e.name = std::string(name);
    e.due = time_.time() + std::max(0.0f, delay);
    // A repeating call needs a positive period; anything smaller repeats every frame.
    e.period = period < 0 ? -1.0f : std::max(period, 1e-4f);
    invokes_.push_back(std::move(e));
}

void World::cancelInvokes(const Component& owner, std::string_view name) {
    for (auto& e : invokes_)
        if (e.owner == &owner && e.name == name) e.cancelled = true;
}

void World::cancelInvokes(const Component& owner) {
    for (auto& e : invokes_)
        if (e.owner == &owner) e.cancelled = true;
}

bool World::isInvoking(const Component& owner, std::string_view name) const {
    return std::any_of(invokes_.begin(), invokes_.end(), [&](const InvokeEntry& e) {
        return !e.cancelled && e.owner == &owner && e.name == name && !e.ownerToken.expired();
    });
}

bool World::isInvoking(const Component& owner) const {
    return std::any_of(invokes_.begin(), invokes_.end(),
                       [&](const InvokeEntry& e) { return !e.cancelled && e.owner == &owner && !e.ownerToken.expired(); });
}

void World::runInvokes() {
    const std::size_t count = invokes_.size();
    for (std::size_t i = 0; i < count; ++i) {
        InvokeEntry& e = invokes_[i];
        if (e.cancelled) continue;
        if (e.ownerToken.expired()) {
            e.cancelled = true;
            continue;
        }
        if (time_.time() < e.due) continue;
        Component* owner = e.owner;
        const std::string name = e.name;
        if (e.period < 0) {
            e.cancelled = true;
        } else {
            e.due += e.period;
            if (e.due < time_.time()) e.due = time_.time() + e.period;
        }
        // The call may schedule more calls, so `e` must not be used past this point.
        guarded(*owner, "invoke", [&] { owner->callMethod(name); });
    }
}

// ---------------------------------------------------------------- scenes

const std::string& World::activeSceneName() const { return active_ ? active_->name() : emptyName_; }

bool World::loadScene(const std::string& name) {
    if (!registry_.has(name)) {
        log_.error("Scene '" + name + "' couldn't be loaded because it is not registered.");
        return false;
    }
    if (!directLoad_) directLoad_ = name;
    return true;
}

std::shared_ptr<AsyncOperation> World::loadSceneAsync(const std::string& name) {
    if (!registry_.has(name)) {
        log_.error("Scene '" + name + "' couldn't be loaded because it is not registered.");
        return nullptr;
    }
    if (asyncLoad_) {
        if (asyncLoad_->name != name) log_.warning("Scene '" + name + "' requested while '" + asyncLoad_->name + "' is loading; ignored.");
        return asyncLoad_->operation;
    }
    asyncLoad_ = PendingLoad{name, std::make_shared<AsyncOperation>(), nullptr};
    asyncLoad_->operation->allowSceneActivation = true;
    return asyncLoad_->operation;
}

Scene* World::buildScene(const std::string& name) {
    sceneStore_.push_back(std::make_unique<Scene>(name, Scene::Kind::Regular));
    Scene* scene = sceneStore_.back().get();
    if (const auto* builder = registry_.find(name)) {
        building_ = scene;
        try {
            (*builder)(*this);
        } catch (const std::exception& e) {
            log_.error("Building scene '" + name + "' failed: " + e.what());
        }
        building_ = nullptr;
    }
    return scene;
}

void World::unloadScene(Scene* scene) {
    if (!scene) return;
    for (std::size_t i = 0; i < objects_.size(); ++i) {
        Object* o = objects_[i].get();
        if (o && !o->dead_ && !o->parent_ && o->scene_ == scene) destroyTree(*o);
    }
    scene->active_ = false;
}

void World::activateScene(Scene* scene) {
    active_ = scene;
    scene->active_ = true;
    time_.markSceneLoad();
    std::vector<Object*> roots;
    for (auto& o : objects_)
        if (o && !o->dead_ && !o->parent_ && o->scene_ == scene) roots.push_back(o.get());
    for (Object* o : roots) refreshActive(*o);
    for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i]->sceneActivated(*this);
    // Retire the scene records that no object refers to any more.
    std::erase_if(sceneStore_, [&](const std::unique_ptr<Scene>& s) {
        if (s.get() == scene || s.get() == kept_ || s.get() == templates_) return false;
        if (asyncLoad_ && asyncLoad_->built == s.get()) return false;
        for (auto& o : objects_)
            if (o && o->scene_ == s.get()) return false;
        for (auto& o : graveyard_)
            if (o && o->scene_ == s.get()) return false;
        return true;
    });
}

void World::processAsyncLoad() {
    if (!asyncLoad_) return;
    PendingLoad& load = *asyncLoad_;
    if (!load.built) {
        load.built = buildScene(load.name);
        load.operation->setProgress(0.9f);
    }
    if (load.operation->allowSceneActivation) {
        auto operation = load.operation;
        Scene* scene = load.built;
        asyncLoad_.reset();
        Scene* old = active_;
        unloadScene(old);
        activateScene(scene);
        operation->finish();
    }
}

void World::processDirectLoad() {
    if (!directLoad_) return;
    const std::string name = *directLoad_;
    directLoad_.reset();
    Scene* scene = buildScene(name);
    unloadScene(active_);
    finishDestroyedObjects();
    activateScene(scene);
}

// ---------------------------------------------------------------- the frame

void World::postToMainThread(std::function<void()> fn) {
    std::lock_guard lock(postedMutex_);
    posted_.push_back(std::move(fn));
}

void World::setInputScript(std::shared_ptr<const InputScript> script) {
    script_ = std::move(script);
    scriptStartFrame_ = time_.frameCount();
}

void World::runFixedSteps() {
    if (time_.timeScale() <= 0) return;
    fixedAccumulator_ += time_.delta();
    int steps = 0;
    while (fixedAccumulator_ >= Time::kFixedDelta - 1e-6f && steps < 8) {
        fixedAccumulator_ -= Time::kFixedDelta;
        ++steps;
        time_.setDeltaForFixedStep(true);
        mergeUpdateList();
        for (std::size_t i = 0; i < updates_.size(); ++i)
            if (Component* c = updates_[i].component) guarded(*c, "onFixedUpdate", [c] { c->onFixedUpdate(); });
        for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i]->fixedStep(*this, Time::kFixedDelta);
        time_.setDeltaForFixedStep(false);
    }
    if (steps == 8) fixedAccumulator_ = std::min(fixedAccumulator_, Time::kFixedDelta);
}

void World::runFrame(float realDelta) {
    // 1. Work posted by other threads.
    std::vector<std::function<void()>> posted;
    {
        std::lock_guard lock(postedMutex_);
        posted.swap(posted_);
    }
    for (auto& fn : posted) {
        try {
            fn();
        } catch (const std::exception& e) {
            log_.error(std::string("Main-thread callback threw: ") + e.what());
        }
    }

    // 2. Input.
    input_.beginFrame();
    input_.setScreenSize(backend_->screenSize());
    backend_->pollInput(input_);
    if (script_) {
        const auto scriptFrame = time_.frameCount() - scriptStartFrame_;
        script_->apply(scriptFrame, input_);
        for (auto& file : script_->screenshotsAt(scriptFrame)) requestScreenshot(file);
        if (script_->quitAt(scriptFrame)) quit();
    }

    // 3. Clocks.
    time_.advance(realDelta);

    // 4. Async scene activation.
    processAsyncLoad();

    // 5. Starts.
    runPendingStarts();

    // 6. Physics.
    runFixedSteps();

    // 7. Updates.
    mergeUpdateList();
    for (std::size_t i = 0; i < updates_.size(); ++i)
        if (Component* c = updates_[i].component) guarded(*c, "onUpdate", [c] { c->onUpdate(); });
    for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i]->afterUpdate(*this);

    // 8. Named calls and routines.
    runInvokes();
    resumeRoutines(false);

    // 9. Tweens, late updates.
    for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i]->tweens(*this);
    for (std::size_t i = 0; i < updates_.size(); ++i)
        if (Component* c = updates_[i].component) guarded(*c, "onLateUpdate", [c] { c->onLateUpdate(); });

    // 10. Rendering.
    for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i]->beforeRender(*this);
    renderThisFrame_ = alwaysRender_ || !screenshotRequests_.empty() || backend_ != &headless_;
    if (renderThisFrame_) backend_->render(*this);
    for (auto& file : screenshotRequests_)
        if (!backend_->saveScreenshot(file)) log_.warning("Screenshot '" + file + "' could not be taken: nothing renders here.");
    screenshotRequests_.clear();

    // 11. End-of-frame routines.
    resumeRoutines(true);

    // 12. Destroys, direct scene loads, the store's commit.
    for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i]->endOfFrame(*this);
    runDestroys();
    processDirectLoad();
    finishDestroyedObjects();
    prefs_->commitFrame();
}

} // namespace eng
