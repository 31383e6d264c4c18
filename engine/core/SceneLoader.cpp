#include "engine/core/SceneLoader.hpp"

#include <algorithm>

#include "engine/core/World.hpp"

namespace eng {

SceneLoader::SceneLoader(World& world) : world_(world) {
    kept_ = newScene("DontDestroyOnLoad", Scene::Kind::Kept);
    kept_->active_ = true;
    templates_ = newScene("Templates", Scene::Kind::Templates);
    active_ = newScene("", Scene::Kind::Regular);
    active_->active_ = true;
}

SceneLoader::~SceneLoader() = default;

Scene* SceneLoader::newScene(std::string name, Scene::Kind kind) {
    store_.push_back(std::make_unique<Scene>(std::move(name), kind));
    return store_.back().get();
}

bool SceneLoader::known(const std::string& name) const {
    if (registry_.has(name)) return true;
    world_.log().error("Scene '" + name + "' couldn't be loaded because it is not registered.");
    return false;
}

bool SceneLoader::load(const std::string& name) {
    if (!known(name)) return false;
    if (!directLoad_) directLoad_ = name;
    return true;
}

std::shared_ptr<AsyncOperation> SceneLoader::loadAsync(const std::string& name) {
    if (!known(name)) return nullptr;
    if (asyncLoad_) {
        if (asyncLoad_->name != name)
            world_.log().warning("Scene '" + name + "' requested while '" + asyncLoad_->name +
                                 "' is loading; ignored.");
        return asyncLoad_->operation;
    }
    asyncLoad_ = PendingLoad{name, std::make_shared<AsyncOperation>(), nullptr};
    asyncLoad_->operation->allowSceneActivation = true;
    return asyncLoad_->operation;
}

Scene* SceneLoader::build(const std::string& name) {
    Scene* scene = newScene(name, Scene::Kind::Regular);
    if (const auto* builder = registry_.find(name)) {
        building_ = scene;
        try {
            (*builder)(world_);
        } catch (const std::exception& e) {
            world_.log().error("Building scene '" + name + "' failed: " + e.what());
        }
        building_ = nullptr;
    }
    return scene;
}

void SceneLoader::unload(Scene* scene) {
    if (!scene) return;
    auto& objects = world_.objects_;
    for (std::size_t i = 0; i < objects.size(); ++i) {
        Object* o = objects[i].get();
        if (o && !o->dead_ && !o->parent_ && o->scene_ == scene) world_.destroyTree(*o);
    }
    scene->active_ = false;
}

void SceneLoader::activate(Scene* scene) {
    active_ = scene;
    scene->active_ = true;
    ++activations_;
    world_.time_.markSceneLoad();
    std::vector<Object*> roots;
    for (auto& o : world_.objects_)
        if (o && !o->dead_ && !o->parent_ && o->scene_ == scene) roots.push_back(o.get());
    for (Object* o : roots) world_.lifecycle_.refresh(*o);
    for (std::size_t i = 0; i < world_.systems_.size(); ++i) world_.systems_[i]->sceneActivated(world_);
    // Retire the scene records that no object refers to any more.
    std::erase_if(store_, [&](const std::unique_ptr<Scene>& s) {
        if (s.get() == scene || s.get() == kept_ || s.get() == templates_) return false;
        if (asyncLoad_ && asyncLoad_->built == s.get()) return false;
        for (auto& o : world_.objects_)
            if (o && o->scene_ == s.get()) return false;
        for (auto& o : world_.graveyard_)
            if (o && o->scene_ == s.get()) return false;
        return true;
    });
}

void SceneLoader::processAsyncLoad() {
    if (!asyncLoad_) return;
    PendingLoad& load = *asyncLoad_;
    if (!load.built) {
        load.built = build(load.name);
        load.operation->setProgress(0.9f);
    }
    if (load.operation->allowSceneActivation) {
        auto operation = load.operation;
        Scene* scene = load.built;
        asyncLoad_.reset();
        unload(active_);
        activate(scene);
        operation->finish();
    }
}

void SceneLoader::processDirectLoad() {
    if (!directLoad_) return;
    const std::string name = *directLoad_;
    directLoad_.reset();
    Scene* scene = build(name);
    unload(active_);
    world_.finishDestroyedObjects();
    activate(scene);
}

} // namespace eng
