#pragma once
#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/render/ListSlot.hpp"

namespace eng {

// A soft dark patch on the ground under a moving thing (a dog, a ball), in place of its shadow
// in the scene's shadow map. The object's mesh renderers, its children's included, stay out of
// that map, so the map of a room whose only movers carry one is drawn once and kept, however
// much they move. The patch lies flat at the object's origin (its feet), turned with it; a thing
// that floats (a pickup) says how high, and the patch lies that far below it.
class ContactShadow : public Clonable<ContactShadow> {
public:
    Vec2 size{0.5f, 0.8f}; // across and along the object's forward, in metres
    float strength = 0.4f; // darkness at the centre, 0 to 1
    float height = 0;      // how far the origin floats above the ground, in metres

    // Listed in the RenderRegistry while enabled.
    void onEnable() override;
    void onDisable() override;

private:
    friend class RenderRegistry;
    ListSlot registrySlot_;
};

} // namespace eng
