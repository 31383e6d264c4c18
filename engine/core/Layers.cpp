/*
 * Maps layer names to indices 0 to 31 and builds bit masks from them. Built-in names are set on
 * construction; others take a slot when first asked for.
 */
#include "engine/core/Layers.hpp"

namespace eng {

Layers::Layers() {
    names_[0] = "Default";
    names_[1] = "TransparentFX";
    names_[2] = "Ignore Raycast";
    names_[4] = "Water";
    names_[5] = "UI";
    // The game's own layers, fixed so that masks are stable between runs.
    names_[8] = "Player";
    names_[9] = "Toy";
    names_[10] = "SceneObj";
    names_[11] = "Floor";
}

int Layers::find(std::string_view name) const {
    for (int i = 0; i < 32; ++i)
        if (names_[static_cast<std::size_t>(i)] == name) return i;
    return -1;
}

// Registers unknown names: 8 to 11 are taken, so the first new one gets 12. With no slot left it
// falls back to the default layer.
int Layers::index(std::string_view name) {
    if (int i = find(name); i >= 0) return i;
    for (int i = 8; i < 32; ++i)
        if (names_[static_cast<std::size_t>(i)].empty()) {
            names_[static_cast<std::size_t>(i)] = std::string(name);
            return i;
        }
    return kDefault;
}

const std::string& Layers::name(int index) const {
    static const std::string kNone;
    return index >= 0 && index < 32 ? names_[static_cast<std::size_t>(index)] : kNone;
}

// Player and Floor give bits 8 and 11, so 256 + 2048 = 2304. Unknown names are registered on the
// way.
LayerMask Layers::mask(std::initializer_list<std::string_view> names) {
    LayerMask m = 0;
    for (auto n : names) m |= bit(index(n));
    return m;
}

} // namespace eng
