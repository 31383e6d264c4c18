#pragma once
#include "engine/audio/AudioClip.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Event.hpp"
#include "engine/physics2d/Body2D.hpp"

namespace game::breaker {

// A power-up dropped by a block: it sinks towards the paddle and does its effect when the
// paddle catches it. Its body is a sensor, so it passes through everything else.
class PowerUpBase : public eng::Component {
public:
    float DropSpeed = 5;
    eng::AudioClipPtr Sound;
    float removeBelow = -40; // gone once it sinks this far, unless its effect still runs

    virtual void OnPickup() = 0;
    bool PickedUp() const { return pickedUp_; }

    void onEnable() override;
    void onDisable() override;
    void onUpdate() override;

protected:
    // An effect that outlasts the pickup keeps the object until it is done.
    virtual bool EffectRunning() const { return false; }

private:
    void Touched(const eng::Contact2D& contact);

    bool pickedUp_ = false;
    eng::Event<const eng::Contact2D&>::Token token_ = 0;
};

} // namespace game::breaker
