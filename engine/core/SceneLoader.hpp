#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Routine.hpp"
#include "engine/core/Scene.hpp"

namespace eng {

class World;

// The scenes of a World: the registry of builders, the active scene, the kept and template
// scenes, and the loads in flight. A direct load swaps at the end of the frame (step 12); an
// async one builds the next scene inactive at step 4 and swaps there once activation is allowed.
class SceneLoader {
public:
    explicit SceneLoader(World& world);
    ~SceneLoader();
    SceneLoader(const SceneLoader&) = delete;
    SceneLoader& operator=(const SceneLoader&) = delete;

    SceneRegistry& registry() { return registry_; }
    bool load(const std::string& name);
    std::shared_ptr<AsyncOperation> loadAsync(const std::string& name);

    Scene* active() const { return active_; }
    const std::string& activeName() const { return active_ ? active_->name() : emptyName_; }
    Scene* kept() const { return kept_; }
    // A scene built in the background and waiting to become active; null when there is none.
    Scene* waiting() const { return asyncLoad_ ? asyncLoad_->built : nullptr; }
    Scene* templates() const { return templates_; }
    // Where a new root object goes: the scene being built, else the active one.
    Scene* sceneForNewObjects() const { return building_ ? building_ : active_; }

    // How many scenes have become active so far (a new value means the scene was replaced).
    std::uint64_t activations() const { return activations_; }

    void processAsyncLoad();  // frame step 4
    void processDirectLoad(); // frame step 12

private:
    struct PendingLoad {
        std::string name;
        std::shared_ptr<AsyncOperation> operation; // null for a direct load
        Scene* built = nullptr;
    };
    Scene* newScene(std::string name, Scene::Kind kind);
    Scene* build(const std::string& name);
    void activate(Scene* scene);
    void unload(Scene* scene);
    bool known(const std::string& name) const;

    World& world_;
    SceneRegistry registry_;
    std::vector<std::unique_ptr<Scene>> store_;
    Scene* active_ = nullptr;
    Scene* kept_ = nullptr;
    Scene* templates_ = nullptr;
    Scene* building_ = nullptr;
    std::optional<PendingLoad> asyncLoad_;
    std::optional<std::string> directLoad_;
    std::string emptyName_;
    std::uint64_t activations_ = 0;
};

} // namespace eng
