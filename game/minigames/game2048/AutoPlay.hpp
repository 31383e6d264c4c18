#pragma once
#include <cstdint>
#include <map>
#include <string>

// Whole games played by the solver with the game's own rules, no screen: how strong each depth
// is. Used by `petgame --autoplay-2048 N --depth D`.
namespace game::game2048 {

struct AutoPlayReport {
    int games = 0;
    int depth = 0;
    std::map<int, int> largestTile; // largest tile reached -> games
    int medianScore = 0;
    long long moves = 0;
    double seconds = 0; // spent deciding
    double worstDecisionMs = 0;
};

AutoPlayReport autoPlay(int games, int depth, std::uint64_t seed);
std::string describe(const AutoPlayReport& report);

} // namespace game::game2048
