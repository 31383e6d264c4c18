#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"

namespace game::drawlines {

struct Dot {
    int index = 0; // cell, row-major from 0
};

struct Level {
    struct DotsPair {
        bool showPair = true;
        bool applyColorOnSprite = true;
        std::string sprite = "circle";       // the dot's picture
        std::string connectSprite = "check"; // drawn on the dot once its pair is connected
        eng::Color color{1, 0, 0, 1};
        eng::Color lineColor{1, 0, 0, 1};
        Dot firstDot;
        Dot secondDot;
    };
    bool showLevel = false;
    bool showPairsNumber = true;
    std::vector<DotsPair> dotsPairs;
};

// The levels of one mission, on the mission's object.
class LevelsManager : public eng::Clonable<LevelsManager> {
public:
    std::string defaultSprite = "circle";
    bool createRandomColor = true;
    static inline int rowsLimit = 12; // the largest grid offered
    static inline int colsLimit = 12;
    int numberOfCols = 5;
    int numberOfRows = 5;
    std::vector<Level> levels;
};

} // namespace game::drawlines
