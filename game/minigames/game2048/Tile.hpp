#pragma once
#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"

namespace game::game2048 {

// One numbered tile on the board. Its look follows its value: a colour per value from the
// game's palette and the number on its face (child "Label").
class Tile : public eng::Clonable<Tile> {
public:
    int value = 0;

    void setValue(int newValue);

    // The tile's face and number colours for a value.
    static eng::Color faceColour(int value);
    static eng::Color numberColour(int value);
};

} // namespace game::game2048
