/*
 * Compares both propeller objects with engenOn every frame, switches them only on a difference,
 * and turns the blurred one by frame time.
 */
#include "game/world/AirPlane.hpp"

#include "engine/core/World.hpp"

namespace game {

void AirPlane::onUpdate() {
    eng::ifLive(prop, [&](eng::Object& p) {
        if (p.activeSelf() == engenOn) p.setActive(!engenOn);
    });
    eng::ifLive(propBlured, [&](eng::Object& p) {
        if (p.activeSelf() != engenOn) p.setActive(engenOn);
        if (engenOn) p.transform().rotate({kDegreesPerSecond * world().time().delta(), 0, 0});
    });
}

} // namespace game
