#pragma once
#include "engine/core/Component.hpp"

namespace game {

// The plane's propeller: with the engine on, the blurred disc shows and spins about the
// propeller's axis (local x) at 1000 degrees a second; off, the still blades show.
class AirPlane : public eng::Clonable<AirPlane> {
public:
    static constexpr float kDegreesPerSecond = 1000;
    eng::Ref<eng::Object> prop;
    eng::Ref<eng::Object> propBlured;
    bool engenOn = true;

    void onUpdate() override;
};

} // namespace game
