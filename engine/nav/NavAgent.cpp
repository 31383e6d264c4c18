/*
 * Walks an object along the corners of a path, using up a distance budget each step.
 * setDestination fills the corner list from the current mesh, step removes corners from its front
 * as they are reached, and an empty list means there is no path. Distances are measured on the
 * ground plane, so height differences cost no extra time.
 */
#include "engine/nav/NavAgent.hpp"

#include <cmath>

#include "engine/core/World.hpp"
#include "engine/nav/NavSystem.hpp"

namespace eng {

namespace {
// Looked up for each query instead of being kept, since a rebuild replaces the mesh.
const NavMesh* currentMesh(const World& world) {
    const auto* nav = world.system<NavSystem>();
    return nav ? nav->mesh() : nullptr;
}
float flatDistance(const Vec3& a, const Vec3& b) { return glm::length(Vec2(a.x - b.x, a.z - b.z)); }
} // namespace

void NavAgent::onEnable() { NavSystem::of(world()).add(*this); }
void NavAgent::onDisable() { NavSystem::of(world()).remove(*this); }

bool NavAgent::setDestination(const Vec3& target) {
    // On failure this raw target stays as the destination, with no corners to walk.
    destination_ = target;
    corners_.clear();
    const NavMesh* mesh = currentMesh(world());
    if (!mesh) return false;
    auto path = mesh->findPath(transform().position(), target);
    if (!path || path->empty()) return false;
    // The first point is the start, where the agent already is. A path of one point keeps it, so
    // that the list is not empty after a success.
    corners_.assign(path->begin() + 1, path->end());
    if (corners_.empty()) corners_.push_back(path->front());
    destination_ = corners_.back();
    return true;
}

void NavAgent::stop() {
    // The corners are kept, so resume() carries on along the same path.
    isStopped = true;
    desiredVelocity_ = Vec3(0);
}

void NavAgent::resetPath() {
    corners_.clear();
    desiredVelocity_ = Vec3(0);
}

bool NavAgent::warp(const Vec3& position) {
    resetPath();
    const NavMesh* mesh = currentMesh(world());
    auto onMesh = mesh ? mesh->closestPoint(position) : std::nullopt;
    // Without a mesh or a near enough point the object still moves, to the raw position, and the
    // result is false.
    transform().setPosition(onMesh ? *onMesh : position);
    return onMesh.has_value();
}

float NavAgent::remainingDistance() const {
    if (corners_.empty()) return 0.0f;
    float d = flatDistance(transform().position(), corners_.front());
    for (std::size_t i = 1; i < corners_.size(); ++i) d += flatDistance(corners_[i - 1], corners_[i]);
    return d;
}

void NavAgent::step(float dt) {
    desiredVelocity_ = Vec3(0);
    if (isStopped || corners_.empty() || dt <= 0) return;
    if (remainingDistance() <= stoppingDistance) {
        corners_.clear();
        return;
    }
    Vec3 pos = transform().position();
    float budget = speed * dt;
    // One step may pass several corners: at speed 3.5 and dt 0.1 the budget is 0.35, so a corner
    // 0.2 away leaves 0.15 for the next stretch.
    while (!corners_.empty() && budget > 0) {
        const Vec3 target = corners_.front();
        const float d = flatDistance(pos, target);
        if (d <= budget) {
            pos = target;
            budget -= d;
            corners_.erase(corners_.begin());
        } else {
            // Divided by the flat distance, so the horizontal part has length 1 and y follows the
            // slope. d is above budget here, hence not zero.
            const Vec3 dir = (target - pos) / d;
            pos += dir * budget;
            desiredVelocity_ = Vec3(dir.x, 0, dir.z) * speed;
            budget = 0;
        }
    }
    if (corners_.empty()) desiredVelocity_ = Vec3(0);
    transform().setPosition(pos);

    if (updatesRotation && glm::dot(desiredVelocity_, desiredVelocity_) > 1e-6f) {
        const float targetYaw = glm::degrees(std::atan2(desiredVelocity_.x, desiredVelocity_.z));
        const float currentYaw = transform().eulerAngles().y;
        // Takes the short way round: from 170 to -170 the difference is -340, which becomes 200
        // and then a turn of +20.
        float delta = std::fmod(targetYaw - currentYaw + 540.0f, 360.0f) - 180.0f;
        const float maxTurn = angularSpeed * dt;
        delta = std::clamp(delta, -maxTurn, maxTurn);
        transform().setRotation(quatFromEuler({0, currentYaw + delta, 0}));
    }
}

} // namespace eng
