#pragma once
#include <array>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Ref.hpp"
#include "engine/ui/UiButton.hpp"
#include "engine/ui/UiLabel.hpp"
#include "engine/ui/UiToggle.hpp"
#include "game/minigames/MiniGameFrame.hpp"
#include "game/minigames/game2048/Board.hpp"

namespace game::game2048 {

enum class GameStates { loaded = 0, waitingForInput = 1, checkAnimation = 2, check = 3, over = 4 };

// The 4x4 sliding-tile game. The grid is the only truth: after every move the tiles on screen
// are rebuilt from it. Big merges earn coins, paid when the player leaves or restarts; the
// solver can play in the player's place, one move every solverInterval seconds.
class Game : public eng::Clonable<Game> {
public:
    static constexpr const char* kHiscoreKey = "hiscore";
    static constexpr const char* kTileTag = "Tile";

    eng::Ref<eng::Object> slider; // tile template (Tile, TileAnimator, tag "Tile")
    eng::Ref<eng::Object> cell;   // background cell template
    std::vector<eng::Ref<eng::Object>> cells;
    Grid grid{};
    int score = 0;
    int best = 0;
    int coin = 0;
    int lowestNewTileValue = 2;
    int highestNewTileValue = 4;
    float horizontalSpacing = -1.9f;
    float verticalSpacing = 2.0f;
    float tileSize = 1.0f;
    float spacing = 0.3f;
    eng::Ref<eng::Object> slider1;
    GameStates gameState = GameStates::loaded;
    int movement = MoveNone;
    bool success = false;
    eng::Vec2 firstPressPos{0}, secondPressPos{0}, currentSwipe{0};
    bool solver = false;
    float elapsed = 0;
    float solverInterval = 0.2f;
    float sliderDepth = 1;
    eng::Ref<eng::UiLabel> _text_Best, _text_coin, _text_Score;
    eng::Ref<eng::Object> Game_Over;
    eng::Ref<eng::Object> Game_IsExit;
    eng::Ref<eng::UiLabel> _text_over_coin, _text_over_score, _text_over_bestscore;
    eng::Ref<MiniGameFrame> frame; // found on this object when not set
    eng::Ref<eng::UiToggle> autoToggle;
    std::array<eng::Ref<eng::UiButton>, 3> depthButtons; // depths 1, 2, 3

    // Buttons.
    void RestartGame();
    void ButtonIsExitGame();
    void ButtonYes();
    void ButtonNo();
    void ExitGame();
    // The "auto" switch and the depth choice of the play screen.
    void SetSolver(bool on);
    void SetSolverDepth(int depth);
    void ButtonDepth1() { SetSolverDepth(1); }
    void ButtonDepth2() { SetSolverDepth(2); }
    void ButtonDepth3() { SetSolverDepth(3); }

    // A normalised swipe as a movement code; no move within 15 degrees of a diagonal.
    static int classifySwipe(eng::Vec2 swipe);
    eng::Vec3 cellPosition(int x, int y) const;

    void onCreate() override;
    void onStart() override;
    void onUpdate() override;
    void onDestroy() override;

private:
    void readPlayerInput();
    void performMove();
    void rebuildTiles();
    void addRandomTile();
    eng::Object& makeTile(int x, int y, int value);
    void removeTiles();
    void startSlideAnimations();
    bool allTilesFinished() const;
    void saveBest();
    void refreshLabels();
    void refreshSolverControls();

    bool mousePressed_ = false;
    std::vector<Cell> merged_; // cells where the last move merged, popped after the rebuild
};

} // namespace game::game2048
