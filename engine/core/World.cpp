#include "engine/core/World.hpp"

#include "engine/core/StaticReset.hpp"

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

World::World(WorldConfig config) : random_(config.seed), backend_(config.backend ? config.backend : &headless_) {
    current_ = this;
    StaticReset::runAll(); // a fresh start: the game's statics forget the previous run
    prefs_ = config.openPrefs(log_);
    assert(prefs_ && "a World needs a preference store");
}

World::~World() {
    // Tear everything down with its hooks: scene objects first, then the kept ones (the save
    // store among them), so a scene's destroy hooks can still reach them; then let the store flush.
    Scene* kept = loader_.kept();
    for (Scene* pass : {static_cast<Scene*>(nullptr), kept})
        for (std::size_t i = 0; i < objects_.size(); ++i)
            if (Object* o = objects_[i].get();
                o && !o->dead_ && !o->parent_ && (pass ? o->scene_ == pass : o->scene_ != kept))
                destroyTree(*o);
    finishDestroyedObjects();
    scheduler_.clear();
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
    log_.error(c.typeName() + "." + hook + " on '" + (c.object_ ? c.object_->name() : std::string("?")) +
               "' threw: " + what);
}

// ---------------------------------------------------------------- objects

Object& World::newObject(std::string name, Scene* scene, Object* parent) {
    auto owned = std::make_unique<Object>(*this, std::move(name), scene);
    Object& o = *owned;
    o.serial_ = nextSerial_++;
    o.worldSlot_ = objects_.size();
    objects_.push_back(std::move(owned));
    if (parent) {
        o.scene_ = parent->scene_;
        o.joinParent(parent);
    }
    return o;
}

Object& World::createObject(std::string name, Object* parent) {
    Scene* scene = parent ? parent->scene_ : loader_.sceneForNewObjects();
    Object& o = newObject(std::move(name), scene, parent);
    lifecycle_.refresh(o);
    return o;
}

Object& World::createTemplate(std::string name) { return newObject(std::move(name), loader_.templates(), nullptr); }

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
    Scene* scene = parent ? parent->scene_ : loader_.sceneForNewObjects();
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
        for (const Object* c : from.children())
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
            lifecycle_.prepare(*copy, nextSerial_++);
            remapper.map[c.get()] = copy.get();
            to->components_.push_back(std::move(copy));
        }
    detail::RefRemapper::active() = nullptr;
    for (auto& [ref, remap] : remapper.recorded) remap(ref, remapper);

    lifecycle_.refresh(root);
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
        o->scene_ = loader_.kept();
        for (Object* c : o->children()) stack.push_back(c);
    }
    lifecycle_.refresh(object);
}

std::vector<Object*> World::liveObjects() const {
    std::vector<Object*> out;
    out.reserve(objects_.size());
    for (const auto& o : objects_)
        if (o && !o->dead_ && !o->destroyPending_ && o->activeInHierarchy_) out.push_back(o.get());
    return out;
}

std::vector<Object*> World::objectsOf(const Scene& scene) const {
    std::vector<Object*> out;
    for (const auto& o : objects_)
        if (o && !o->dead_ && !o->destroyPending_ && o->scene_ == &scene) out.push_back(o.get());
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

// ---------------------------------------------------------------- destroying

void World::destroyTree(Object& object) {
    if (object.dead_) return;
    const std::vector<Object*> children = object.children();
    for (Object* c : children) destroyTree(*c);
    for (std::size_t i = 0; i < object.components_.size(); ++i) lifecycle_.deactivate(*object.components_[i]);
    for (std::size_t i = 0; i < object.components_.size(); ++i) {
        Component& c = *object.components_[i];
        if (c.dead_) continue;
        if (c.created_) guarded(c, "onDestroy", [&] { c.onDestroy(); });
        c.dead_ = true;
        c.live_ = false;
        lifecycle_.forget(c);
        scheduler_.stopAll(c);
        scheduler_.cancel(c);
        c.endLife();
    }
    object.dead_ = true;
    object.activeInHierarchy_ = false;
    object.endLife();
    object.leaveParent();
    object.children_.clear(); // every child left above
    object.emptySlots_ = 0;
    // Straight to its slot: a teardown of thousands of objects stays linear.
    std::unique_ptr<Object>& slot = objects_[object.worldSlot_];
    assert(slot.get() == &object);
    graveyard_.push_back(std::move(slot));
}

void World::destroyComponentNow(Component& c) {
    if (c.dead_) return;
    lifecycle_.deactivate(c);
    if (c.created_) guarded(c, "onDestroy", [&] { c.onDestroy(); });
    c.dead_ = true;
    lifecycle_.forget(c);
    scheduler_.stopAll(c);
    scheduler_.cancel(c);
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
    if (!graveyard_.empty()) {
        std::erase_if(objects_, [](const std::unique_ptr<Object>& o) { return o == nullptr; });
        for (std::size_t i = 0; i < objects_.size(); ++i) objects_[i]->worldSlot_ = i;
    }
    graveyard_.clear();
    componentGraveyard_.clear();
    scheduler_.compact();
    lifecycle_.compact();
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
        lifecycle_.runFixedUpdates();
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
    // Widgets take their touches before any game code reads input.
    for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i]->afterInput(*this);

    // 3. Clocks.
    time_.advance(realDelta);

    // 4. Async scene activation.
    loader_.processAsyncLoad();

    // 5. Starts.
    lifecycle_.runPendingStarts();

    // 6. Physics.
    runFixedSteps();

    // 7. Updates.
    lifecycle_.runUpdates();
    for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i]->afterUpdate(*this);

    // 8. Named calls and routines.
    scheduler_.runDueInvokes();
    scheduler_.resumeRoutines(false);

    // 9. Tweens, late updates.
    for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i]->tweens(*this);
    lifecycle_.runLateUpdates();

    // 10. Rendering.
    for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i]->beforeRender(*this);
    renderThisFrame_ = alwaysRender_ || !screenshotRequests_.empty() || backend_ != &headless_;
    if (renderThisFrame_) backend_->render(*this);
    for (auto& file : screenshotRequests_)
        if (!backend_->saveScreenshot(file))
            log_.warning("Screenshot '" + file + "' could not be taken: nothing renders here.");
    screenshotRequests_.clear();

    // 11. End-of-frame routines.
    scheduler_.resumeRoutines(true);

    // 12. Destroys, direct scene loads, the store's commit.
    for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i]->endOfFrame(*this);
    runDestroys();
    loader_.processDirectLoad();
    finishDestroyedObjects();
    prefs_->commitFrame();
}

} // namespace eng
