/*
 * Runs the sliding-tile game as a state machine that onUpdate steps once a frame: a fresh grid
 * gets two tiles, input or the solver picks a movement, the tiles slide, and the check that
 * follows rebuilds them, adds a tile and looks for the end. The grid changes at once in
 * performMove, while the objects on screen catch up through their animators, found by a name made
 * from their cell. Movement, success and merged_ carry one move from state to state.
 */
#include "game/minigames/game2048/Game.hpp"

#include <cmath>
#include <string>

#include "engine/core/World.hpp"
#include "engine/ui/UiButton.hpp"
#include "engine/ui/UiLabel.hpp"
#include "engine/ui/UiSystem.hpp"
#include "engine/ui/UiToggle.hpp"
#include "game/ads/AdsTypes.hpp"
#include "game/ads/MobileAdsManager.hpp"
#include "game/content/Style.hpp"
#include "game/minigames/MiniGameFrame.hpp"
#include "game/minigames/game2048/FastSolver.hpp"
#include "game/minigames/game2048/Solver.hpp"
#include "game/minigames/game2048/Tile.hpp"
#include "game/minigames/game2048/TileAnimator.hpp"

namespace game::game2048 {

namespace {
// The name ties a tile object to its cell. performMove looks tiles up by it, so it must match the
// grid before each move; rebuildTiles sees to that by making the tiles anew.
std::string tileName(int x, int y) { return std::to_string(x) + "_" + std::to_string(y); }

constexpr float kTileDepth = -0.2f;
constexpr float kCellDepth = -0.1f;
} // namespace

// Row 0 is the top row, so y is subtracted. With the default sizes the step is 1.3: cell (0, 0)
// sits at (-1.9, 2.0) and cell (3, 3) at (2.0, -1.9).
eng::Vec3 Game::cellPosition(int x, int y) const {
    return {horizontalSpacing + (tileSize + spacing) * static_cast<float>(x),
            verticalSpacing - (tileSize + spacing) * static_cast<float>(y), kTileDepth};
}

// Expects a vector of length 1. The 0.5 limit is the sine of 30 degrees, so each direction takes
// in 30 degrees on both sides of its axis: (0.28, 0.96) is up, while (0.6, 0.8) fits no branch and
// gives MoveNone.
int Game::classifySwipe(eng::Vec2 s) {
    if (s.y > 0 && s.x > -0.5f && s.x < 0.5f) return MoveUp;
    if (s.y < 0 && s.x > -0.5f && s.x < 0.5f) return MoveDown;
    if (s.x < 0 && s.y > -0.5f && s.y < 0.5f) return MoveLeft;
    if (s.x > 0 && s.y > -0.5f && s.y < 0.5f) return MoveRight;
    return MoveNone;
}

void Game::onCreate() {
    if (!frame) frame = object().getComponent<MiniGameFrame>();
    if (!frame) frame = &object().addComponent<MiniGameFrame>();
    eng::ifLive(frame, [this](MiniGameFrame& f) {
        f.exitDialog = Game_IsExit;
        f.onBackKey = [self = eng::Ref<Game>(this)] { eng::ifLive(self, [](Game& g) { g.ButtonIsExitGame(); }); };
    });
}

void Game::onStart() {
    grid = {};
    score = 0;
    coin = 0;
    best = world().prefs().getInt(kHiscoreKey, 0);
    cells.clear();
    if (const eng::Object* cellTemplate = cell.get()) {
        for (int y = 0; y < SIZE; ++y)
            for (int x = 0; x < SIZE; ++x) {
                eng::Vec3 at = cellPosition(x, y);
                at.z = kCellDepth;
                eng::Object& c = world().instantiate(*cellTemplate);
                c.transform().localPosition = at;
                cells.emplace_back(&c);
            }
    }
    solver = false;
    sliderDepth = 1;
    FastSolver::warmUp();
    gameState = GameStates::loaded;
    refreshLabels();
    eng::ifLive(MobileAdsManager::Instance,
                [](MobileAdsManager& ads) { ads.ShowBannerAds(BannerAnchor::LowerCenter); });
}

void Game::onDestroy() {
    eng::ifLive(MobileAdsManager::Instance, [](MobileAdsManager& ads) { ads.HideBannerAds(); });
}

void Game::onUpdate() {
    // Once the coins are paid on the way out, the board stands still: nothing earned now could
    // be paid any more.
    if (const MiniGameFrame* f = frame.get(); f && f->IsLeaving()) return;
    switch (gameState) {
    case GameStates::loaded:
        grid = {};
        removeTiles();
        addRandomTile();
        addRandomTile();
        gameState = GameStates::waitingForInput;
        break;
    case GameStates::waitingForInput:
        if (solver) {
            elapsed += world().time().delta();
            if (elapsed > solverInterval) {
                // Subtracting keeps the remainder, so the pace holds over uneven frames: 0.19 s
                // plus a 0.02 s frame leaves 0.01 s for the next move.
                elapsed -= solverInterval;
                const std::optional<int> d = FastSolver::bestDirection(grid, static_cast<int>(sliderDepth));
                if (d) movement = movementFor(*d);
            }
        } else {
            readPlayerInput();
        }
        if (movement >= MoveLeft && movement <= MoveDown) performMove();
        break;
    case GameStates::checkAnimation:
        if (allTilesFinished()) gameState = GameStates::check;
        break;
    case GameStates::check:
        if (success) {
            // The order matters: the rebuild draws the grid as the move left it, and only then
            // comes the new tile. The other way round the rebuild would replace the new tile and
            // lose its entry animation.
            rebuildTiles();
            addRandomTile();
            success = false;
        }
        // Cleared even after a move that changed nothing; otherwise waitingForInput would run the
        // same move again.
        movement = MoveNone;
        // Tested after the new tile, which may have filled the last empty cell.
        if (isOver(grid)) {
            world().log().info("Game Over");
            gameState = GameStates::over;
        } else {
            gameState = GameStates::waitingForInput;
        }
        break;
    case GameStates::over:
        eng::ifLive(Game_Over, [](eng::Object& o) { o.setActive(true); });
        // This state runs every frame until a restart. Raising best to the score makes the
        // preference write happen once.
        if (score > best) {
            world().prefs().setInt(kHiscoreKey, score);
            best = score;
            refreshLabels(); // the panel shows the new best at once
        }
        break;
    }
}

void Game::readPlayerInput() {
    const eng::Input& input = world().input();
    if (input.keyUp(eng::Key::Up))
        movement = MoveUp;
    else if (input.keyUp(eng::Key::Down))
        movement = MoveDown;
    else if (input.keyUp(eng::Key::Left))
        movement = MoveLeft;
    else if (input.keyUp(eng::Key::Right))
        movement = MoveRight;

    eng::UiSystem& ui = eng::UiSystem::of(world());
    auto classify = [this] {
        const eng::Vec2 d = secondPressPos - firstPressPos;
        const float length = std::sqrt(d.x * d.x + d.y * d.y);
        if (length <= 0) return; // a tap
        currentSwipe = d / length;
        movement = classifySwipe(currentSwipe);
    };
    // Presses that start on a button (the auto switch, the depth choice) are not swipes.
    if (const eng::Touch* t = input.touch(0); t && !ui.touchOverUi(*t)) {
        if (t->phase == eng::TouchPhase::Began) firstPressPos = t->position;
        if (t->phase == eng::TouchPhase::Ended) {
            secondPressPos = t->position;
            classify();
        }
    }
    if (input.pointerDown() && !ui.pointerOverUi(input.pointerPosition())) {
        firstPressPos = input.pointerPosition();
        // Remembered so that a release counts only when its press began off the UI.
        mousePressed_ = true;
    }
    if (input.pointerUp() && mousePressed_) {
        mousePressed_ = false;
        secondPressPos = input.pointerPosition();
        classify();
    }
}

void Game::performMove() {
    merged_.clear();
    Earnings earned;
    const RotationTable& rot = rotationTable();
    // The events come in the coordinates of a turned grid, so the table maps both cells back to
    // the board. Tiles still carry the names of their cells before the move, which is why the
    // source cell finds them.
    success = move(grid, movement, earned, [&](const SlideEvent& e) {
        const Cell from = rot[e.rotation][e.from.x][e.from.y];
        const Cell to = rot[e.rotation][e.to.x][e.to.y];
        if (e.merge) merged_.push_back(to);
        if (eng::Object* tile = world().find(tileName(from.x, from.y)))
            if (auto* animator = tile->getComponent<TileAnimator>())
                animator->setPosition(cellPosition(from.x, from.y), cellPosition(to.x, to.y));
    });
    score += earned.score;
    coin += earned.coin;
    if (earned.score > 0) refreshLabels();
    // Started after the whole move is known, so the sliding tiles already have their targets.
    startSlideAnimations();
    // Taken even when nothing moved: the idle tiles count as finished, and the check then clears
    // the movement.
    gameState = GameStates::checkAnimation;
}

void Game::startSlideAnimations() {
    for (eng::Object* tile : world().findAllWithTag(kTileTag))
        if (auto* animator = tile->getComponent<TileAnimator>()) animator->animatePositionChange();
}

bool Game::allTilesFinished() const {
    for (eng::Object* tile : world().findAllWithTag(kTileTag))
        if (auto* animator = tile->getComponent<TileAnimator>(); animator && !animator->isFinished()) return false;
    return true;
}

void Game::removeTiles() {
    // Hidden at once: destroying waits for the frame's end, and the rebuilt tiles are drawn before.
    for (eng::Object* tile : world().findAllWithTag(kTileTag)) {
        tile->setActive(false);
        world().destroy(*tile);
    }
}

eng::Object& Game::makeTile(int x, int y, int value) {
    eng::Object& tile = slider ? world().instantiate(*slider) : world().createObject("Tile");
    tile.setName(tileName(x, y));
    tile.setTag(kTileTag);
    tile.transform().localPosition = cellPosition(x, y);
    tile.transform().setLocalEulerAngles({0, 0, 180});
    // Source and target are the same cell, so animatePositionChange leaves the tile still until
    // performMove gives it another target.
    if (auto* animator = tile.getComponent<TileAnimator>())
        animator->setPosition(cellPosition(x, y), cellPosition(x, y));
    if (auto* t = tile.getComponent<Tile>()) t->setValue(value);
    slider1 = &tile;
    return tile;
}

void Game::rebuildTiles() {
    removeTiles();
    for (int x = 0; x < SIZE; ++x)
        for (int y = 0; y < SIZE; ++y) {
            if (grid[x][y] == 0) continue;
            eng::Object& tile = makeTile(x, y, grid[x][y]);
            for (const Cell& m : merged_)
                if (m == Cell{x, y})
                    if (auto* animator = tile.getComponent<TileAnimator>()) animator->mergeAnimation();
        }
    merged_.clear();
}

void Game::addRandomTile() {
    const std::optional<NewTile> added =
        game2048::addRandomTile(grid, world().random(), lowestNewTileValue, highestNewTileValue);
    if (!added) return;
    eng::Object& tile = makeTile(added->cell.x, added->cell.y, added->value);
    if (auto* animator = tile.getComponent<TileAnimator>()) animator->entryAnimation();
}

// The best labels read the stored preference, not the best member, so a new record must be written
// before this runs.
void Game::refreshLabels() {
    const int stored = world().prefs().getInt(kHiscoreKey, 0);
    eng::setText(_text_Score, score);
    eng::setText(_text_over_score, score);
    eng::setText(_text_coin, coin);
    eng::setText(_text_over_coin, coin);
    eng::setText(_text_Best, stored);
    eng::setText(_text_over_bestscore, stored);
}

void Game::saveBest() {
    if (score > best) {
        world().prefs().setInt(kHiscoreKey, score);
        best = score;
    }
}

// Once the end panel is up there is nothing left to confirm, so the button leaves at once; before
// that it opens the dialog.
void Game::ButtonIsExitGame() {
    const eng::Object* over = Game_Over.get();
    if (over && over->activeSelf()) {
        ExitGame();
        return;
    }
    eng::ifLive(Game_IsExit, [](eng::Object& d) { d.setActive(true); });
}

// Confirming does not leave yet. It ends the round, and the next onUpdate shows the end panel and
// stores a new best score; leaving then goes through ExitGame.
void Game::ButtonYes() {
    eng::ifLive(Game_IsExit, [](eng::Object& d) { d.setActive(false); });
    gameState = GameStates::over;
}

void Game::ButtonNo() {
    eng::ifLive(Game_IsExit, [](eng::Object& d) { d.setActive(false); });
}

void Game::ExitGame() {
    eng::ifLive(frame, [this](MiniGameFrame& f) {
        f.Leave([this, &f] {
            saveBest();
            f.PayCoins(coin);
        });
    });
}

void Game::RestartGame() {
    // Paid before the counters are cleared, or the coins would be lost.
    eng::ifLive(frame, [this](MiniGameFrame& f) { f.PayCoins(coin); });
    score = 0;
    coin = 0;
    grid = {};
    removeTiles();
    merged_.clear();
    // A restart can come in the middle of a move. A leftover movement would be played on the new
    // board without any input.
    movement = MoveNone;
    success = false;
    gameState = GameStates::loaded;
    refreshLabels();
    eng::ifLive(Game_Over, [](eng::Object& o) { o.setActive(false); });
}

void Game::SetSolver(bool on) {
    solver = on;
    elapsed = 0;
}

void Game::SetSolverDepth(int depth) {
    // Held to the three depths that have buttons: 0 becomes 1 and 7 becomes 3.
    sliderDepth = static_cast<float>(depth < 1 ? 1 : depth > 3 ? 3 : depth);
    refreshSolverControls();
}

void Game::refreshSolverControls() {
    eng::ifLive(autoToggle, [this](eng::UiToggle& t) {
        if (t.isOn() != solver) t.setIsOn(solver, false);
    });
    for (std::size_t i = 0; i < depthButtons.size(); ++i) {
        const bool chosen = static_cast<int>(i) + 1 == static_cast<int>(sliderDepth);
        eng::ifLive(depthButtons[i], [chosen](eng::UiButton& b) {
            style::applyButtonLook(b, chosen ? style::ButtonKind::Primary : style::ButtonKind::Secondary);
        });
    }
}

} // namespace game::game2048
