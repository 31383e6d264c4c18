#pragma once

namespace eng {

class World;

// An engine module driven at fixed points of the frame (physics, navigation, tweens, audio,
// widgets). Systems run in the order they were added.
class System {
public:
    virtual ~System() = default;
    virtual void afterInput(World&) {}              // step 2, once input is sampled
    virtual void fixedStep(World&, float /*dt*/) {} // step 6, after onFixedUpdate
    virtual void afterUpdate(World&) {}             // step 7, after onUpdate
    virtual void tweens(World&) {}                  // step 9, before onLateUpdate
    virtual void beforeRender(World&) {}            // step 10
    virtual void endOfFrame(World&) {}              // step 12, before deferred destroys
    // A scene has just become active (step 4 or 12): the loading moment, for heavy set-up work
    // such as building a navigation mesh.
    virtual void sceneActivated(World&) {}
};

} // namespace eng
