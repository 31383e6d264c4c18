#pragma once
#include <array>

#include "engine/core/Math.hpp"

namespace eng {
class Object;
class World;
} // namespace eng

namespace game {

// The game's one dog, built from code in eight looks. The model is a child "Model" of the dog's
// object with its feet on the object's origin, facing the object's forward (+Z). Neck, head,
// ears, tail and legs are separate child objects pivoting at their joints, so animation can turn
// them:
//
//   Model/Body, Model/Neck, Model/Head (with EarL, EarR), Model/Tail, Model/LegFL, LegFR, LegBL, LegBR
//
// The neck, ears and tail are shared by every dog with the same shape of them, each dog's
// colours given through its renderers' material swatches (so all eight necks are one draw).
// Build also gives the dog its animator (the shared dog graph) and the pose that follows it.
class DogModel {
public:
    enum class Pattern { Solid, Chest, Spots, Mask, Socks, Saddle, Patches };
    enum class Ears { Pointy, Floppy, Round, Long };
    enum class Tail { Straight, Curly, Bushy, Stub };

    struct Look {
        eng::Color coat;
        eng::Color marking; // spots, socks, saddle, patches, mask
        eng::Color belly;
        eng::Color collar;
        Pattern pattern = Pattern::Solid;
        Ears ears = Ears::Floppy;
        Tail tail = Tail::Straight;
        float size = 1.0f;       // overall scale
        float legLength = 0.22f; // hip to paw, before scaling
        float snout = 1.0f;      // muzzle length factor
    };

    static constexpr int kLookCount = 8;
    static constexpr float kBodyRadius = 0.15f; // the poses lean on it too
    // The look of dog `index` ("DogA" is 0); an index out of range gives the first look.
    static const Look& look(int index);

    // Builds the model under `dog` and returns the "Model" object.
    static eng::Object& Build(eng::World& world, eng::Object& dog, const Look& look);
    static eng::Object& Build(eng::World& world, eng::Object& dog, int lookIndex) {
        return Build(world, dog, look(lookIndex));
    }

    // Height of the top of the head above the feet, for placing things over a dog.
    static float HeadTop(const Look& look);
};

} // namespace game
