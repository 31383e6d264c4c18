#pragma once

namespace game {

class ExtensionMethods {
public:
    ExtensionMethods() = delete;
    // value's place between from1 and to1, carried to the same place between from2 and to2.
    // An empty source range (from1 == to1) gives a value that is not finite, as the division does.
    static float Remap(float value, float from1, float to1, float from2, float to2);
};

} // namespace game
