#pragma once
#include <algorithm>
#include <cmath>
#include <cstdint>

namespace platform {

// A colour channel in 0..1 as the byte the GPU's normalised vertex colours take.
inline std::uint8_t unitToByte(float v) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

// A component of a unit vector in -1..1 as the byte of a normalised signed vertex attribute.
inline std::int8_t unitToSignedByte(float v) {
    return static_cast<std::int8_t>(std::lround(std::clamp(v, -1.0f, 1.0f) * 127.0f));
}

} // namespace platform
