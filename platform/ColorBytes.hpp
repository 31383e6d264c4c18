#pragma once
#include <algorithm>
#include <cmath>
#include <cstdint>

namespace platform {

// A colour channel in 0..1 as the byte the GPU's normalised vertex colours take.
// (The same as std::lround of the scaled value, without the library call: half a million of
// these go by when a scene's meshes are packed.)
inline std::uint8_t unitToByte(float v) {
    const float scaled = std::clamp(v, 0.0f, 1.0f) * 255.0f;
    return static_cast<std::uint8_t>(static_cast<double>(scaled) + 0.5);
}

// A component of a unit vector in -1..1 as the byte of a normalised signed vertex attribute.
inline std::int8_t unitToSignedByte(float v) {
    const double scaled = std::clamp(v, -1.0f, 1.0f) * 127.0f;
    return static_cast<std::int8_t>(scaled >= 0 ? scaled + 0.5 : scaled - 0.5);
}

} // namespace platform
