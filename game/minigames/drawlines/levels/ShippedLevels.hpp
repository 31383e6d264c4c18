#pragma once
#include <string>
#include <utility>
#include <vector>

#include "game/minigames/drawlines/LevelSolver.hpp"

namespace game::drawlines {

// One mission of the shipped content: a grid size, a look, and its levels in the order they
// are played (easiest first). Made by tools/drawlines_levelgen; do not edit by hand.
struct MissionContent {
    std::string title;
    unsigned colorHex = 0xFFFFFF;
    int rows = 5;
    int cols = 5;
    float secondsPerLevel = 20;
    std::vector<std::vector<std::pair<int, int>>> levels;
};

const std::vector<MissionContent>& ShippedMissions();

// A shipped level as a puzzle for the solver.
Puzzle ShippedPuzzle(const MissionContent& mission, std::size_t level);

} // namespace game::drawlines
