#pragma once
#include "engine/core/Component.hpp"

namespace game {

// On a road piece or an obstacle group: its colliders take part in physics only while it is near
// the dog. Contacts and rays only ever matter there, and the collision module tests every trigger
// against every collider, so the course far ahead and behind stays out of it. A group with moving
// obstacles keeps its colliders: its cars and rockets come a long way towards the dog.
class ColliderWindow : public eng::Clonable<ColliderWindow> {
public:
    float ahead = 45;
    float behind = 15;
    float halfLength = 0;   // a road piece reaches this far either side of its origin
    float extraLength = 16; // a group reaches this far past its "End"

    void onStart() override;
    void onUpdate() override;

private:
    void setColliders(bool on);
    bool on_ = true;
    bool always_ = false;
    float from_ = 0, to_ = 0; // the reach, relative to the origin
};

} // namespace game
