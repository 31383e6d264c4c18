/*
 * Runs one board of a puzzle in which pairs of dots are joined by lines. The mission and level
 * come from the static run state; onEnable sizes the board and builds its cells and lines. From
 * then on onUpdate counts down the time and sends the pointer through RayCast and QueryCell to the
 * began and moved handlers, which share the indices of the current line, current cell and previous
 * cell. Release resets those to -1. A board ends when its lines are complete, which advances the
 * run and schedules the next scene, or when time runs out.
 */
#include "game/minigames/drawlines/GameManager.hpp"

#include <algorithm>

#include "engine/audio/AudioSource.hpp"
#include "engine/core/World.hpp"
#include "engine/services/AdSdkVideo.hpp"
#include "engine/ui/UiLabel.hpp"
#include "engine/ui/UiProgressBar.hpp"
#include "engine/ui/UiSystem.hpp"
#include "engine/ui/UiWidget.hpp"
#include "game/ads/AdsTypes.hpp"
#include "game/ads/MobileAdsManager.hpp"
#include "game/frame/AudioManager.hpp"
#include "game/minigames/drawlines/BlackArea.hpp"
#include "game/minigames/drawlines/GameDrawLineData.hpp"
#include "game/minigames/drawlines/LevelSolver.hpp"
#include "game/minigames/drawlines/Mission.hpp"
#include "game/minigames/drawlines/Timer2.hpp"
#include "game/minigames/drawlines/UIEvents.hpp"

namespace game::drawlines {

namespace {
const char* kSetupFailed =
    "Make sure you have selected a level, and there are no empty references in GameManager component";

} // namespace

// Gives null for an index off the board, including the -1 that stands for no cell, so callers test
// the pointer instead of the range. The pointer goes stale once gridCells is rebuilt.
GridCell* GameManager::cell(int index) {
    if (index < 0 || index >= static_cast<int>(gridCells.size())) return nullptr;
    return &gridCells[static_cast<std::size_t>(index)];
}

// ---- life

void GameManager::onCreate() {
    PickMission();
    if (!timer)
        if (eng::Object* o = world().find("Time"))
            if (auto* t = o->getComponent<Timer2>()) timer = *t;
    if (!effectsAudioSource)
        if (eng::Object* o = world().find("AudioSources")) {
            const auto sources = o->getComponents<eng::AudioSource>();
            // The second source on the object is the one used for effects; with fewer than two,
            // effectsAudioSource stays unset and Play makes no sound.
            if (sources.size() >= 2) effectsAudioSource = *sources[1];
        }
}

void GameManager::PickMission() {
    // Only missions the scene has can be played: an index past them plays the last one.
    int present = 0;
    // Counting stops at the first gap: with Mission-1, Mission-2 and Mission-4 present the result
    // is 2.
    if (eng::Object* parent = obj_value.get())
        while (parent->findChild("Mission-" + std::to_string(present + 1))) ++present;
    // With two missions present, index 3 becomes 1. The guard is needed because with none the
    // upper bound would be -1, below the lower one, which std::clamp does not allow.
    if (present > 0)
        GameDrawLineData::Current_Big_Level = std::clamp(GameDrawLineData::Current_Big_Level, 0, present - 1);
    // Both references are cleared before the lookup, so a failed one cannot leave an earlier
    // mission selected; CreateNewLevel then refuses to build.
    mission_ = nullptr;
    Mission::wantedMission = nullptr;
    if (eng::Object* parent = obj_value.get())
        if (eng::Object* o = parent->findChild("Mission-" + std::to_string(GameDrawLineData::Current_Big_Level + 1)))
            if (auto* m = o->getComponent<Mission>()) {
                mission_ = *m;
                Mission::wantedMission = *m;
                GameDrawLineData::Current_Big_Level_Count = m->LevelCount();
                // Both values start equal so that the progress bar begins its fraction from full.
                // A mission with zero or negative seconds leaves the component's own times in
                // force.
                if (m->secondsPerLevel > 0) time_count = current_time = m->secondsPerLevel;
            }
    // Kept as a copy because CompleteLevel moves the static number on while this board is still
    // shown.
    wantlevel_id = GameDrawLineData::Wantlevel_id;
    world().log().info(std::to_string(GameDrawLineData::Current_Big_Level) +
                       "=======InitLevel===========" + std::to_string(wantlevel_id));
}

void GameManager::onEnable() {
    WriteLabels();
    if (!grid)
        if (eng::Object* o = world().find("Grid"))
            if (auto* w = o->getComponent<eng::UiWidget>()) grid = *w;
    if (eng::Object* top = world().find("GridTopPivot"))
        gridTopPivot = {top->transform().localPosition.x, top->transform().localPosition.y};
    if (eng::Object* bottom = world().find("GridBottomPivot"))
        gridBottomPivot = {bottom->transform().localPosition.x, bottom->transform().localPosition.y};
    // A LevelsManager on the mission decides the board size; the mission's own row and column
    // numbers are the fallback.
    eng::ifLive(mission_, [](Mission& m) {
        if (const LevelsManager* levels = m.levelsManagerComponent.get()) {
            numberOfRows = levels->numberOfRows;
            numberOfColumns = levels->numberOfCols;
        } else {
            numberOfRows = m.rowsNumber;
            numberOfColumns = m.colsNumber;
        }
    });
    // The pivots are opposite corners, and y falls from top to bottom, so the raw difference is
    // negative in y. Corners (-300, 300) and (300, -300) give a size of 600 by 600.
    gridSize = glm::abs(gridBottomPivot - gridTopPivot);
    CreateNewLevel();
}

void GameManager::onStart() {
    if (auto* video = world().service<eng::AdSdkVideo>()) video->addListener(*this);
}

void GameManager::onDisable() {
    eng::ifLive(timer, [](Timer2& t) { t.Stop(); });
}

void GameManager::onDestroy() {
    // Pairs with addListener in onStart, so the video service is not left calling an object that
    // is gone.
    if (auto* video = world().service<eng::AdSdkVideo>()) video->removeListener(*this);
}

void GameManager::WriteLabels() {
    const int best = world().prefs().getInt(std::string(GameDrawLineData::kBestCupKey), 0);
    eng::setText(cup1, std::to_string(GameDrawLineData::Current_Cup));
    eng::setText(cup1_over, std::to_string(GameDrawLineData::Current_Cup));
    eng::setText(cup2_best, std::to_string(best));
    eng::setText(cup2_over, std::to_string(best));
    eng::setText(coin, std::to_string(GameDrawLineData::Current_Coin));
    eng::setText(coin_over, std::to_string(GameDrawLineData::Current_Coin));
    eng::setText(currentlevel, "Level " + std::to_string(GameDrawLineData::Wantlevel_id));
    eng::ifLive(mission_, [this](Mission& m) {
        eng::setText(missionName,
                     m.missionTitle + "  " + std::to_string(m.rowsNumber) + " x " + std::to_string(m.colsNumber));
    });
}

// ---- building

void GameManager::CreateNewLevel() {
    gridCells.clear();
    gridLines.clear();
    hasLevel = false;
    isRunning = false;
    currentLine = currentGridCell = previousGridCell = -1;
    // The order matters: SetupPairs looks up cells that BuildGrid has to create first. A failure
    // in either clears both lists, so no half-built board remains.
    if (!mission_ || !BuildGrid() || !SetupPairs()) {
        world().log().warning(kSetupFailed);
        gridCells.clear();
        gridLines.clear();
        return;
    }
    eng::ifLive(timer, [](Timer2& t) {
        t.Stop();
        t.Start();
    });
    isRunning = true;
}

bool GameManager::BuildGrid() {
    world().log().info("Building the Grid " + std::to_string(numberOfRows) + "x" + std::to_string(numberOfColumns));
    // A board without cells or without area has nothing to build (and nothing to divide by).
    if (numberOfRows <= 0 || numberOfColumns <= 0 || numberOfRows > LevelsManager::rowsLimit ||
        numberOfColumns > LevelsManager::colsLimit || gridSize.x <= 0 || gridSize.y <= 0)
        return false;
    // A board 600 wide with 6 columns gives cells 100 wide. The checks above rule out a zero
    // divisor.
    const float w = gridSize.x / static_cast<float>(numberOfColumns);
    const float h = gridSize.y / static_cast<float>(numberOfRows);
    gridCells.resize(static_cast<std::size_t>(numberOfRows) * static_cast<std::size_t>(numberOfColumns));
    for (int r = 0; r < numberOfRows; ++r)
        for (int c = 0; c < numberOfColumns; ++c) {
            // Cells are numbered row by row from 0: with 5 columns, row 2 and column 3 give 13.
            // The level's dot pairs and the solver's paths use the same numbers.
            const int index = r * numberOfColumns + c;
            GridCell& g = gridCells[static_cast<std::size_t>(index)];
            g = GridCell{};
            g.index = index;
            // Half a cell is added to reach the centre: with the top pivot at x -300 and cells 100
            // wide, column 0 is centred at -250. Rows go down by subtracting from y.
            g.position = {gridTopPivot.x + w * static_cast<float>(c) + w / 2,
                          gridTopPivot.y - h * static_cast<float>(r) - h / 2, 0};
            g.scale = {w, h};
            g.DefineAdjacents(r, c, numberOfRows, numberOfColumns);
        }
    return true;
}

// Claims two cells and one line for each dot pair of the wanted level. One bad pair fails the
// whole set-up, and CreateNewLevel then throws away what was already claimed.
bool GameManager::SetupPairs() {
    world().log().info("Setting up the Cells Pairs");
    const LevelsManager* levels = mission_->levelsManagerComponent.get();
    if (!levels || wantlevel_id < 1 || wantlevel_id > static_cast<int>(levels->levels.size())) {
        world().log().info("level is undefined");
        return false;
    }
    // Level numbers start at 1 and the vector at 0; the range was checked above.
    currentLevel = levels->levels[static_cast<std::size_t>(wantlevel_id - 1)];
    const auto& pairs = currentLevel.dotsPairs;
    // Pair k takes colour k, so there must be at least as many colours as pairs.
    if (color_cell.size() < pairs.size()) return false;
    gridLines.assign(pairs.size(), Line{});
    float s = 1;
    for (std::size_t k = 0; k < pairs.size(); ++k) {
        const int a = pairs[k].firstDot.index, b = pairs[k].secondDot.index;
        GridCell* first = cell(a);
        GridCell* second = cell(b);
        // Rejects a dot off the board, a pair that uses one cell twice, and a cell already claimed
        // by an earlier pair, which shows as no longer empty.
        if (!first || !second || a == b || !first->isEmpty || !second->isEmpty) return false;
        const eng::Color color = color_cell[k];
        for (GridCell* dot : {first, second}) {
            dot->gridLineIndex = dot->elementPairIndex = static_cast<int>(k);
            dot->isEmpty = false;
            dot->topBackgroundColor = color;
        }
        // Each dot aims at the other, so a line can be started from either end.
        first->tragetIndex = b;
        second->tragetIndex = a;
        // The division and the last factor cancel out, which leaves the longer side times
        // cellContentScaleFactor. For a 100 by 80 cell that is 1.25 times the factor times 80, or
        // 100 times the factor.
        s = std::max(first->scale.x, first->scale.y) / std::min(first->scale.x, first->scale.y) *
            cellContentScaleFactor * std::min(first->scale.x, first->scale.y);
        Line& line = gridLines[k];
        line.name = "Line " + std::to_string(a) + "-" + std::to_string(b);
        line.SetWidth(s * gridLineWidthFactor);
        line.SetColor(color);
        line.index = static_cast<int>(k);
    }
    // The value of s comes from the last pair, but all cells share one size, so any pair would
    // give the same. Without pairs it stays 1.
    draggingScale = s * draggingElementScaleFactor;
    eng::Color markerColor{1, 1, 1, 1};
    eng::ifLive(mission_, [&](Mission& m) { markerColor = m.missionColor; });
    draggingColor = markerColor.withAlpha(draggingElementAlpha);
    drawDraggingElement = false;
    draggingEffectPlaying = false;
    hasLevel = true;
    return true;
}

// ---- every frame

void GameManager::onUpdate() {
    // Handled before the early return below, so the button is also switched off once the board has
    // stopped.
    eng::ifLive(hintButton, [this](eng::UiButton& b) {
        const MobileAdsManager* ads = MobileAdsManager::Instance.get();
        b.interactable = isRunning && !videoAdShowing && ads && ads->IsRewardedVideoReady();
    });
    if (!isRunning || gridCells.empty() || gridLines.empty()) return;
    if (is_rune) {
        time_add += world().time().delta();
        // The time left drops in steps of one second, at most one step per frame. With 45 of 60
        // seconds left the bar shows 0.75; a time_count of zero gives 0 instead of a division by
        // zero.
        if (time_add >= 1) {
            time_add = 0;
            current_time -= 1;
            const float fraction = time_count > 0 ? std::max(0.0f, current_time / time_count) : 0.0f;
            eng::ifLive(progress, [fraction](eng::UiProgressBar& bar) { bar.value = fraction; });
            if (current_time <= 0) {
                ShowGameOver();
                // The board is over, so this frame's pointer input must not start or extend a
                // line.
                return;
            }
        }
    }
    const eng::Input& input = world().input();
    // A press on a dialog over the board is the dialog's.
    auto* ui = world().system<eng::UiSystem>();
    if (input.pointerDown() && !(ui && ui->pointerOverUi(input.pointerPosition())))
        RayCast(input.pointerPosition(), ClickKind::Began);
    else if (input.pointerUp())
        Release(currentLine);
    // On the frame of a press this runs right after the began query with the same position; the
    // moved handler then finds the current and previous cell equal and returns. A release clears
    // clickMoving first, so no further cell is added.
    if (clickMoving) RayCast(input.pointerPosition(), ClickKind::Moved);
    if (drawDraggingElement) draggingPosition = PointerToBoard(input.pointerPosition());
}

// Release drops the unfinished line while completed ones stay visible. With isRunning off, later
// presses are ignored, and a video that ends afterwards does not restart the countdown.
void GameManager::ShowGameOver() {
    is_rune = false;
    eng::ifLive(timer, [](Timer2& t) { t.Stop(); });
    Release(currentLine);
    isRunning = false;
    eng::ifLive(over_obj, [](eng::Object& o) { o.setActive(true); });
    eng::setText(coin_over, std::to_string(GameDrawLineData::Current_Coin));
}

// ---- pointer

eng::Vec2 GameManager::PointerToBoard(eng::Vec2 pointer) const {
    const eng::UiWidget* area = grid.get();
    if (!area || !area->laidOut()) return pointer;
    const eng::Vec2 screen{pointer.x, world().input().screenSize().y - pointer.y};
    const eng::Vec2 local = area->screenToLocal(screen);
    return {local.x, -local.y};
}

// Edges count as inside, so a point on a shared edge goes to the cell with the lower index, which
// is tested first. Gives -1 outside the board.
int GameManager::CellAt(eng::Vec2 p) const {
    for (const GridCell& g : gridCells)
        if (std::abs(p.x - g.position.x) <= g.scale.x / 2 && std::abs(p.y - g.position.y) <= g.scale.y / 2)
            return g.index;
    return -1;
}

void GameManager::RayCast(eng::Vec2 pointer, ClickKind kind) { QueryCell(CellAt(PointerToBoard(pointer)), kind); }

void GameManager::QueryCell(int cellIndex, ClickKind kind) {
    if (!isRunning || !cell(cellIndex)) return;
    currentGridCell = cellIndex;
    // A move leaves previousGridCell alone: it holds the last cell accepted into the path, and the
    // handler measures the new cell against it. A press below sets both to the same cell.
    if (kind == ClickKind::Moved) {
        drawDraggingElement = true;
        GridCellClickMoved();
        return;
    }
    previousGridCell = cellIndex;
    drawDraggingElement = true;
    draggingEffectPlaying = true;
    GridCellClickBegan();
}

// A press has three outcomes: a free cell without a dot is ignored, a cell on a completed line
// clears that line, and a free dot starts a new path.
void GameManager::GridCellClickBegan() {
    eng::Log& log = world().log();
    GridCell* c = cell(currentGridCell);
    if (!c) return;
    if (c->isEmpty && !c->currentlyUsed) {
        log.info("Current grid cell of index " + std::to_string(c->index) +
                 " is Ignored [Reason : Empty,Not Currently Used]");
        return;
    }
    if (c->currentlyUsed) {
        if (c->gridLineIndex < 0 || c->gridLineIndex >= static_cast<int>(gridLines.size())) return;
        Line& line = gridLines[static_cast<std::size_t>(c->gridLineIndex)];
        if (line.completedLine) {
            log.info("Reset Grid cells of the Line Path of the index " + std::to_string(line.index));
            // The mark must go first, because Release leaves the path of a completed line alone.
            line.completedLine = false;
            Release(line.index);
        }
        return;
    }
    draggingColor = c->topBackgroundColor.withAlpha(gridCellTopBackgroundAlpha);
    clickMoving = true;
    c->currentlyUsed = true;
    // The line belongs to the dot that was pressed; SetupPairs stored its index there.
    if (currentLine < 0) currentLine = c->gridLineIndex;
    if (currentLine < 0 || currentLine >= static_cast<int>(gridLines.size())) return;
    Line& line = gridLines[static_cast<std::size_t>(currentLine)];
    log.info("New GridCell of Index " + std::to_string(c->index) + " added to the Line Path of index " +
             std::to_string(line.index));
    line.path.push_back(c->index);
    line.AddPoint({c->position.x, c->position.y, gridLineZPosition});
}

void GameManager::GridCellClickMoved() {
    eng::Log& log = world().log();
    if (currentLine < 0 || currentLine >= static_cast<int>(gridLines.size())) {
        log.info("Current Line is undefined");
        return;
    }
    GridCell* c = cell(currentGridCell);
    if (!c) {
        log.info("Current GridCell is undefined");
        return;
    }
    GridCell* p = cell(previousGridCell);
    if (!p) {
        log.info("Previous GridCell is undefined");
        return;
    }
    if (c == p) return;
    // The step is measured from the last accepted cell, so when a quick drag jumps over cells, the
    // line waits until the pointer comes back beside its end.
    if (!p->OneOfAdjacents(c->index)) {
        log.info("Current grid cell of index " + std::to_string(c->index) +
                 " is Ignored [Reason : Not Adjacent Of Previous GridCell " + std::to_string(p->index));
        return;
    }
    if (c->currentlyUsed) {
        if (c->gridLineIndex < 0 || c->gridLineIndex >= static_cast<int>(gridLines.size())) return;
        // Going back onto the line's own path shortens it. The end moves to the cell under the
        // pointer, and the next step is measured from there.
        if (c->gridLineIndex == p->gridLineIndex) {
            Line& own = gridLines[static_cast<std::size_t>(p->gridLineIndex)];
            own.RemoveElements(c->index, gridCells);
            previousGridCell = c->index;
            log.info("Remove some Elements from the Line Path of index " + std::to_string(own.index));
            return;
        }
        log.info("Clear the Line Path of index " + std::to_string(c->gridLineIndex));
        // Running into another line clears that line, completed or not, so its cell can be tested
        // below as a free one.
        gridLines[static_cast<std::size_t>(c->gridLineIndex)].ClearPath(gridCells);
    }
    const bool isTarget = c->index == p->tragetIndex;
    // A cell with a dot may be entered only as the target of this line; dots of other pairs block
    // the way.
    if (!c->isEmpty && !isTarget) {
        log.info("Current grid cell of index " + std::to_string(c->index) +
                 " is Ignored [Reason : Not the wanted Traget]");
        return;
    }
    const int lineIndex = p->gridLineIndex;
    if (lineIndex < 0 || lineIndex >= static_cast<int>(gridLines.size())) return;
    Line& line = gridLines[static_cast<std::size_t>(lineIndex)];
    c->currentlyUsed = true;
    c->gridLineIndex = lineIndex;
    // Empty cells inherit the target as the path grows: from dot 0 aiming at 7, cells 1 and 2 also
    // aim at 7, so the next step needs to look only at the cell before it. A dot keeps its own
    // target, which a later line from that end relies on.
    if (c->isEmpty) c->tragetIndex = p->tragetIndex;
    c->topBackgroundColor = p->topBackgroundColor;
    log.info("New GridCell of Index " + std::to_string(c->index) + " added to the Line Path of index " +
             std::to_string(line.index));
    line.path.push_back(c->index);
    line.AddPoint({c->position.x, c->position.y, gridLineZPosition});
    // A cell that is not empty can only be the target here, so an empty one means the drag goes on
    // from it.
    if (c->isEmpty || !isTarget) {
        Play(waterBubbleSFX);
        previousGridCell = c->index;
        return;
    }
    ConnectLine(line, *p);
    // Passing -1 ends the drag without naming a line to clear. The completion check follows once
    // ConnectLine has marked this line.
    Release(-1);
    CheckLevelComplete();
}

// Marks a filled path as complete and colours its cells; both dragging and the hint end here. The
// path must already hold its cells, and the previous cell serves only as the source of the colour.
void GameManager::ConnectLine(Line& line, const GridCell& previous) {
    world().log().info("Two GridCells connected [GridCell " + std::to_string(line.GetFirstPathElement()) +
                       " with GridCell " + std::to_string(line.GetLastPathElement()) + "]");
    line.completedLine = true;
    for (int index : line.path)
        if (GridCell* g = cell(index)) {
            g->backgroundColor = previous.topBackgroundColor.withAlpha(gridCellTopBackgroundAlpha);
            g->backgroundEnabled = true;
        }
    if (GridCell* first = cell(line.GetFirstPathElement())) first->showsConnectSprite = true;
    if (GridCell* last = cell(line.GetLastPathElement())) last->showsConnectSprite = true;
    lastConnectedLine = line.index;
    lastConnectedAt = world().time().realtime();
    Play(connectedSFX);
}

// Ends a drag and clears the given line unless it is complete. With -1 or another index out of
// range it just resets the drag state, so it can be called when nothing is being drawn.
void GameManager::Release(int line) {
    drawDraggingElement = false;
    draggingEffectPlaying = false;
    clickMoving = false;
    if (line >= 0 && line < static_cast<int>(gridLines.size())) {
        Line& l = gridLines[static_cast<std::size_t>(line)];
        if (!l.completedLine) l.ClearPath(gridCells);
    }
    currentLine = -1;
    currentGridCell = previousGridCell = -1;
}

void GameManager::RefreshGrid() {
    eng::ifLive(AudioManager::instance, [](AudioManager& a) { a.PlayButtonClick(); });
    eng::ifLive(timer, [](Timer2& t) { t.Stop(); });
    Release(currentLine);
    // Release has dealt with the unfinished line; completed ones need clearing here. This method
    // does not refill current_time, so starting over does not win back countdown seconds.
    for (Line& line : gridLines)
        if (line.completedLine) line.ClearPath(gridCells);
    eng::ifLive(timer, [](Timer2& t) { t.Start(); });
}

void GameManager::CheckLevelComplete() {
    if (gridLines.empty()) return;
    // The board is won when all lines are complete; cells left uncovered are not considered.
    for (const Line& line : gridLines)
        if (!line.completedLine) return;
    eng::ifLive(timer, [](Timer2& t) { t.Stop(); });
    // Switched off before the run advances, so neither input nor a hint can complete the same
    // board again and be credited twice.
    isRunning = false;
    GameDrawLineData::CompleteLevel(world().prefs());
    // Read after CompleteLevel, which may just have stored a new best.
    const int best = world().prefs().getInt(std::string(GameDrawLineData::kBestCupKey), 0);
    eng::setText(cup1, std::to_string(GameDrawLineData::Current_Cup));
    eng::setText(cup2_best, std::to_string(best));
    eng::setText(coin, std::to_string(GameDrawLineData::Current_Coin));
    float fade = 0;
    if (auto* black = world().findObjectOfType<BlackArea>()) {
        black->Show();
        fade = black->delaySeconds + black->fadeSeconds;
    }
    // The next board loads once the fade has covered this one.
    eng::ifLive(UIEvents::instance, [fade](UIEvents& events) { events.invoke("LoadNextScene", fade + 0.15f); });
    world().log().info("You completed level " + std::to_string(wantlevel_id));
}

void GameManager::Play(const eng::AudioClipPtr& clip) {
    if (!clip) return;
    eng::ifLive(effectsAudioSource, [&](eng::AudioSource& source) { source.playOneShot(clip, 1); });
}

// ---- hint

void GameManager::ShowRewardedAd() {
    eng::ifLive(AudioManager::instance, [](AudioManager& a) { a.PlayButtonClick(); });
    if (!isRunning || videoAdShowing) return;
    MobileAdsManager* ads = MobileAdsManager::Instance.get();
    auto* video = world().service<eng::AdSdkVideo>();
    if (!ads || !video || !ads->IsRewardedVideoReady()) return;
    // The flag, the placement and the stopped countdown are set before show, so a result that
    // arrives during that call already finds them.
    videoAdShowing = true;
    requestedPlacement_ = kRewardedVideoPlacement;
    is_rune = false; // the countdown waits for the video
    video->show(requestedPlacement_);
}

void GameManager::OnVideoAdFinished(const std::string& placementId, eng::AdShowResult showResult) {
    if (requestedPlacement_.empty() || placementId != requestedPlacement_) return; // someone else's video
    requestedPlacement_.clear();
    if (showResult == eng::AdShowResult::Failed) world().log().warning(kVideoFailedWarning);
    // Only a video watched to the end earns the hint; any other result just lets play go on.
    const bool paid = showResult == eng::AdShowResult::Finished && videoAdShowing;
    videoAdShowing = false;
    // The countdown resumes only if the board is still in play.
    if (isRunning) is_rune = true;
    if (paid) DrawHintLine();
}

// Solves the level from its dots and draws one line of the answer per call: the first pair not yet
// completed along the solver's path. A completed line that takes another route is redrawn too, as
// it may block the rest. Returns false when nothing was left to draw or no solution was found.
bool GameManager::DrawHintLine() {
    if (!isRunning || !hasLevel) return false;
    Puzzle puzzle{numberOfRows, numberOfColumns, {}};
    // Pairs are handed over in the level's order, so path k of the answer belongs to line k.
    for (const auto& pair : currentLevel.dotsPairs)
        puzzle.pairs.emplace_back(pair.firstDot.index, pair.secondDot.index);
    const SolveResult solved = SolvePuzzle(puzzle, true, 1, 5'000'000);
    if (solved.solutions < 1) return false;
    for (std::size_t k = 0; k < gridLines.size() && k < solved.paths.size(); ++k) {
        Line& line = gridLines[k];
        const std::vector<int>& answer = solved.paths[k];
        if (line.completedLine && line.path == answer) continue;
        // Ends a drag in progress, so its unfinished line is gone before the answer's cells are
        // claimed.
        Release(currentLine);
        // Whatever lies on the answer's cells makes way, this pair's own line included.
        for (int index : answer)
            if (GridCell* g = cell(index); g && g->currentlyUsed && g->gridLineIndex >= 0)
                gridLines[static_cast<std::size_t>(g->gridLineIndex)].ClearPath(gridCells);
        line.ClearPath(gridCells);
        GridCell* start = cell(answer.front());
        if (!start) return false;
        for (int index : answer) {
            GridCell* g = cell(index);
            if (!g) return false;
            g->currentlyUsed = true;
            g->gridLineIndex = static_cast<int>(k);
            // The cells between the dots take the start's target, just as in a drag, while the end
            // dot keeps its own. Cutting the line back later therefore leaves cells that can be
            // drawn on from.
            if (g->isEmpty) g->tragetIndex = start->tragetIndex;
            g->topBackgroundColor = start->topBackgroundColor;
            line.path.push_back(index);
            line.AddPoint({g->position.x, g->position.y, gridLineZPosition});
        }
        ConnectLine(line, *start);
        // The hint may have drawn the last missing line, which ends the board as a drag would.
        CheckLevelComplete();
        return true;
    }
    return false;
}

} // namespace game::drawlines
