#pragma once
#include "engine/core/Math.hpp"

namespace eng {

// A vertical gradient behind everything a camera draws: bottom at the horizon and below,
// top straight up.
struct Sky {
    Color top = Color::rgb(0x6fb7ec);
    Color bottom = Color::rgb(0xdff1fb);
};

} // namespace eng
