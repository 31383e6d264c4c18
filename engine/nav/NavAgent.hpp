#pragma once
#include <vector>

#include "engine/core/Component.hpp"

namespace eng {

// Walks its object along the straight path of a navigation query. Moved by the NavSystem
// after the frame's updates; keeps the object on the mesh.
class NavAgent : public Clonable<NavAgent> {
public:
    float speed = 3.5f;
    float angularSpeed = 360.0f; // degrees per second, when updatesRotation
    float stoppingDistance = 0.0f;
    bool updatesRotation = true;
    bool isStopped = false;

    // False when there is no mesh or no path; the agent then stands still.
    bool setDestination(const Vec3& target);
    void stop();
    void resume() { isStopped = false; }
    void resetPath();
    // Puts the agent at a point on the mesh without walking.
    bool warp(const Vec3& position);

    bool hasPath() const { return !corners_.empty(); }
    Vec3 destination() const { return destination_; }
    float remainingDistance() const;
    // The velocity the agent wants this frame (zero when stopped or arrived).
    Vec3 desiredVelocity() const { return desiredVelocity_; }
    const std::vector<Vec3>& pathCorners() const { return corners_; }

    // An enabled agent on an active object is moved by the World's NavSystem.
    void onEnable() final;
    void onDisable() final;
    // Called by the NavSystem.
    void step(float dt);

private:
    std::vector<Vec3> corners_; // remaining corners; corners_.back() is the destination
    Vec3 destination_{0};
    Vec3 desiredVelocity_{0};
};

} // namespace eng
