#pragma once
#include <memory>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/System.hpp"
#include "engine/nav/NavMesh.hpp"

namespace eng {

class NavAgent;

// Marks a walkable floor: a box of the given size centred on the object (its top is walked on).
class NavSurface : public Clonable<NavSurface> {
public:
    Vec3 size{10, 0.1f, 10};
    Vec3 center{0};
};

// Marks furniture and walls that agents path around.
class NavObstacle : public Clonable<NavObstacle> {
public:
    Vec3 size{1, 1, 1};
    Vec3 center{0};
};

// Builds the scene's navigation mesh when a scene becomes active (from its NavSurface and
// NavObstacle components) and moves every NavAgent after the updates.
class NavSystem : public System {
public:
    NavBuildSettings settings;

    // The World's navigation, added on first use.
    static NavSystem& of(World& world);

    void sceneActivated(World& world) override;
    void afterUpdate(World& world) override;

    const NavMesh* mesh() const { return mesh_.get(); }
    // Rebuilds from the active scene's markers (for scenes whose furniture moves while loading).
    void rebuild(World& world);

    // Enabled agents on active objects, moved in the order they were enabled.
    void add(NavAgent& agent) { agents_.push_back(&agent); }
    void remove(NavAgent& agent) { std::erase(agents_, &agent); }

private:
    std::shared_ptr<NavMesh> mesh_;
    std::vector<NavAgent*> agents_;
};

} // namespace eng
