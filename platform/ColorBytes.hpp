#pragma once
#include <algorithm>
#include <cmath>
#include <cstdint>

namespace platform {

// A colour channel in 0..1 as the byte the GPU's normalised vertex colours take.
inline std::uint8_t unitToByte(float v) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

} // namespace platform
