#pragma once
#include <string>
#include <vector>

#include "engine/audio/AudioClip.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/services/AdSdkVideoListener.hpp"
#include "engine/ui/UiButton.hpp"
#include "engine/ui/UiLabel.hpp"
#include "engine/ui/UiProgressBar.hpp"
#include "engine/ui/UiWidget.hpp"
#include "game/minigames/drawlines/GridCell.hpp"
#include "game/minigames/drawlines/LevelsManager.hpp"
#include "game/minigames/drawlines/Line.hpp"
#include "game/minigames/drawlines/Timer2.hpp"

namespace game::drawlines {

class Mission;

// The draw-lines board: builds the grid for the level of the run, takes the drags that draw
// lines, tells when every pair is connected and runs the level's countdown. Cells and lines
// are plain data (GridCell, Line); the board view draws them.
class GameManager : public eng::Clonable<GameManager>, public eng::AdSdkVideoListener {
public:
    enum class ClickKind { Began, Moved };

    float gridCellTopBackgroundAlpha = 0.5f;
    float gridLineZPosition = -2;
    float gridLineWidthFactor = 0.5f;
    float cellContentScaleFactor = 0.7f;
    float cellContentZPosition = -5;
    float draggingElementAlpha = 0.47f;
    float draggingElementScaleFactor = 1;

    // The grid area: the object "Grid" (a widget the pointer is mapped through) and the two
    // corner objects "GridTopPivot" and "GridBottomPivot" under it, in board units (y up).
    eng::Ref<eng::UiWidget> grid;
    eng::Vec2 gridTopPivot{0};
    eng::Vec2 gridBottomPivot{0};
    eng::Vec2 gridSize{0};

    static inline std::vector<GridCell> gridCells;
    static inline std::vector<Line> gridLines;
    static inline int numberOfRows = 0;
    static inline int numberOfColumns = 0;
    static inline Level currentLevel;
    static inline bool hasLevel = false;

    eng::AudioClipPtr waterBubbleSFX, levelLockedSFX, connectedSFX;
    eng::Ref<eng::AudioSource> effectsAudioSource;

    int currentLine = -1; // index in gridLines of the line being drawn
    int currentGridCell = -1;
    int previousGridCell = -1;

    // The marker that follows the finger, in board units.
    bool drawDraggingElement = false;
    eng::Vec2 draggingPosition{0};
    eng::Color draggingColor{1, 1, 1, 0.47f};
    float draggingScale = 1;
    bool draggingEffectPlaying = false;

    bool clickMoving = false;
    bool isRunning = false;

    eng::Ref<Timer2> timer;
    eng::Ref<eng::Object> obj_value; // parent of "Mission-1" to "Mission-4"
    eng::Ref<eng::UiLabel> cup1, coin, cup2_best, currentlevel;
    eng::Ref<eng::UiLabel> cup1_over, coin_over, cup2_over;
    eng::Ref<eng::UiLabel> missionName; // the mission played, when set
    int wantlevel_id = 1;
    std::vector<eng::Color> color_cell;
    eng::Ref<eng::Object> over_obj;
    float time_count = 20;
    float current_time = 20;
    eng::Ref<eng::UiProgressBar> progress;
    bool is_rune = true;
    float time_add = 0;

    // The pair last connected and when (real seconds), for the connect effect.
    int lastConnectedLine = -1;
    double lastConnectedAt = -1;

    // The hint, paid with a rewarded video; its button is live only while a video is ready.
    bool videoAdShowing = false;
    eng::Ref<eng::UiButton> hintButton;

    void CreateNewLevel();
    void RefreshGrid();
    void CheckLevelComplete();
    // The pointer at `pointer` (input pixels, y up) as a drag step.
    void RayCast(eng::Vec2 pointer, ClickKind kind);
    // The same for the cell with this index (-1: the pointer is over no cell).
    void QueryCell(int cellIndex, ClickKind kind);
    void GridCellClickBegan();
    void GridCellClickMoved();
    void Release(int line);
    // Time is up (or the player gave up): the board stops and the game-over panel shows.
    void ShowGameOver();

    void ShowRewardedAd();
    void OnVideoAdFinished(const std::string& placementId, eng::AdShowResult showResult);
    void onVideoAdFinished(const std::string& placementId, eng::AdShowResult result) override {
        OnVideoAdFinished(placementId, result);
    }
    // Draws one line of the board's only filling; false when there is nothing left to show.
    bool DrawHintLine();

    // The cell under a point in board units, or -1.
    int CellAt(eng::Vec2 boardPoint) const;
    eng::Vec2 PointerToBoard(eng::Vec2 pointer) const;
    Mission* currentMission() const { return mission_.get(); }

    void onCreate() override;
    void onEnable() override;
    void onStart() override;
    void onUpdate() override;
    void onDisable() override;
    void onDestroy() override;

private:
    void PickMission();
    bool BuildGrid();
    bool SetupPairs();
    void ConnectLine(Line& line, const GridCell& previous);
    void Play(const eng::AudioClipPtr& clip);
    void WriteLabels();
    GridCell* cell(int index);

    eng::Ref<Mission> mission_;
    std::string requestedPlacement_; // the video this board asked for
};

} // namespace game::drawlines
