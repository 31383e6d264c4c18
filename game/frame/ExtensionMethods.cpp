/*
 * Maps a number linearly from one range to another, without clamping.
 */
#include "game/frame/ExtensionMethods.hpp"

namespace game {

float ExtensionMethods::Remap(float value, float from1, float to1, float from2, float to2) {
    return (value - from1) / (to1 - from1) * (to2 - from2) + from2;
}

} // namespace game
