#pragma once
#include "engine/audio/AudioClip.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"

namespace game {

class WayPoint;

// A vehicle roaming the road graph: it drives to its target waypoint, then on to a link picked
// by the links' shares. A dog stepping into its way stops it, with a honk, and knocks the dog
// down; it drives on 3 seconds after the last of the dog has left.
class randomPath : public eng::Clonable<randomPath> {
public:
    static constexpr float kTurnSeconds = 0.4f;
    static constexpr float kRestartSeconds = 3.0f;

    eng::Ref<WayPoint> target;
    float speed = 1; // distance per second
    eng::Transform* t = nullptr;
    bool IsCanMove = true;
    eng::Vec3 end_position{0};
    eng::Quat start_r{1, 0, 0, 0};
    eng::Quat end_r{1, 0, 0, 0};
    eng::AudioClipPtr caralerm;

    randomPath();

    void onCreate() override;
    void onUpdate() override;
    void onTriggerEnter(eng::Collider& other) override;
    void onTriggerExit(eng::Collider& other) override;

    // Turns toward `position` over kTurnSeconds, the short way round.
    void RotationNextPoint(const eng::Vec3& position);
    void CarToAlerm();
    void WaitToCanMove();

private:
    bool isPlayer(const eng::Collider& other) const;
    float turnTime_ = kTurnSeconds; // seconds into the current turn
    int playerContacts_ = 0;        // dog colliders inside the trigger
};

} // namespace game
