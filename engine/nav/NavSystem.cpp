/*
 * Builds the world's navigation mesh from the marked surfaces and obstacles when a scene is
 * activated, and moves the registered agents after each update. Agents register through of(),
 * which adds the system on first use.
 */
#include "engine/nav/NavSystem.hpp"

#include "engine/core/World.hpp"
#include "engine/nav/NavAgent.hpp"

namespace eng {

namespace {
NavBox boxOf(const Object& o, const Vec3& size, const Vec3& center) {
    const Transform& t = o.transform();
    NavBox b;
    b.center = t.transformPoint(center);
    // Half the scaled size: size 2 at scale 3 gives 3.
    b.halfExtents = 0.5f * size * t.lossyScale();
    b.rotation = t.rotation();
    return b;
}
} // namespace

void NavSystem::rebuild(World& world) {
    NavBuildInput input;
    for (NavSurface* s : world.findObjectsOfType<NavSurface>())
        input.floors.push_back(boxOf(s->object(), s->size, s->center));
    for (NavObstacle* o : world.findObjectsOfType<NavObstacle>())
        input.obstacles.push_back(boxOf(o->object(), o->size, o->center));
    // A scene without surfaces gets no mesh, and build's warning about missing floors is not
    // logged.
    mesh_ = input.floors.empty() ? nullptr : NavMesh::build(input, settings, world.log());
}

NavSystem& NavSystem::of(World& world) {
    if (auto* nav = world.system<NavSystem>()) return *nav;
    return world.addSystem<NavSystem>();
}

void NavSystem::sceneActivated(World& world) { rebuild(world); }

void NavSystem::afterUpdate(World& world) {
    const float dt = world.time().delta();
    // By index: moving an agent may run hooks that enable or disable others.
    for (std::size_t i = 0; i < agents_.size(); ++i) agents_[i]->step(dt);
}

} // namespace eng
