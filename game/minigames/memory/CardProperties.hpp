#pragma once
#include "engine/core/Component.hpp"

namespace game {

// Marks one memory card: which pair it belongs to, whether that pair is found, and whether the
// card is turned up in the current move.
class CardProperties : public eng::Clonable<CardProperties> {
public:
    int pair = 0;
    bool solved = false;
    bool selected = false;

    int Pair() const { return pair; }
    void Pair(int value) { pair = value; }
    bool Solved() const { return solved; }
    void Solved(bool value) { solved = value; }
    bool Selected() const { return selected; }
    void Selected(bool value) { selected = value; }
};

} // namespace game
