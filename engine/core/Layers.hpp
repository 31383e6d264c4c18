#pragma once
#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace eng {

using LayerMask = std::uint32_t;
inline constexpr LayerMask kAllLayers = 0xffffffffu;

// The layer name table: 32 layers, a few built in, the rest named by the game on first use.
class Layers {
public:
    static constexpr int kDefault = 0;
    static constexpr int kIgnoreRaycast = 2;
    static constexpr int kUI = 5;

    Layers();
    // Index of a named layer; an unknown name is given the next free index (8 and up).
    int index(std::string_view name);
    // -1 for an unknown name.
    int find(std::string_view name) const;
    const std::string& name(int index) const;
    LayerMask mask(std::initializer_list<std::string_view> names);
    static LayerMask bit(int index) { return index >= 0 && index < 32 ? (1u << index) : 0u; }

private:
    std::array<std::string, 32> names_;
};

} // namespace eng
