/*
 * Runs a round of the brick breaker as a small state machine. onStart collects the blocks and
 * resets the counters, onUpdate waits for the launching tap and then for the balls or the blocks
 * to run out, and SwitchTo carries out what entering a state brings. Hit receivers reach the
 * manager through the static instance and the static combo, which outlives a scene. Coins are only
 * counted during play; entering Completed hands them to the frame.
 */
#include "game/minigames/breaker/GameBreakManager.hpp"

#include "engine/audio/AudioSource.hpp"
#include "engine/core/World.hpp"
#include "engine/input/Input.hpp"
#include "engine/ui/UiLabel.hpp"
#include "engine/ui/UiSystem.hpp"
#include "game/ads/MobileAdsManager.hpp"
#include "game/minigames/MiniGameFrame.hpp"
#include "game/minigames/breaker/Ball.hpp"
#include "game/minigames/breaker/Block.hpp"
#include "game/minigames/breaker/ChangeSpeed.hpp"

namespace game::breaker {

eng::Ref<GameBreakManager> GameBreakManager::instance;
bool GameBreakManager::is_touched = false;
int GameBreakManager::touch_count = 0;

void GameBreakManager::onCreate() {
    instance = this;
    // A frame set beforehand wins, then one on this object; only then is a new one added.
    if (!frame) frame = object().getComponent<MiniGameFrame>();
    if (!frame) frame = &object().addComponent<MiniGameFrame>();
    eng::ifLive(frame, [this](MiniGameFrame& f) {
        f.exitDialog = _objissure;
        // The callbacks hold a Ref instead of a bare this, so they do nothing once the manager is
        // gone.
        const eng::Ref<GameBreakManager> self(this);
        f.onBackKey = [self] { eng::ifLive(self, [](GameBreakManager& g) { g.ButtonIsExitGame(); }); };
        // A rally does not run on while the window is in the background: it waits in the dialog.
        f.onFocusLost = [self] {
            eng::ifLive(self, [](GameBreakManager& g) {
                if (g.currentState == GameState::Playing) g.ButtonIsExitGame();
            });
        };
    });
}

void GameBreakManager::onDestroy() {
    // Cleared only while it still points here, so a manager that has taken over keeps its place.
    if (instance.get() == this) instance = nullptr;
    // Nonzero only while the result waits for an interstitial to close.
    if (closedToken_)
        eng::ifLive(MobileAdsManager::Instance,
                    [this](MobileAdsManager& ads) { ads.InterstitialClosed.remove(closedToken_); });
}

void GameBreakManager::onStart() {
    // Lifts a 0 left by the exit dialog or a slow motion that was cut short.
    world().time().setTimeScale(1);
    // A slow motion cut short by leaving the last visit must not block this one's.
    ChangeSpeed::IsEffectAlreadyInProgress = false;
    allBlocks.clear();
    for (Block* b : world().findObjectsOfType<Block>()) allBlocks.emplace_back(b);
    allBalls.clear();
    for (Ball* b : world().findObjectsOfType<Ball>()) allBalls.emplace_back(b);
    currentState = GameState::NotStarted;
    eng::setActive(_objresult, false);
    eng::ifLive(frame, [](MiniGameFrame& f) { f.HideExitDialog(); });
    eng::setActive(_objmain, true);
    coin = 0;
    score = 0;
    best_score = world().prefs().getInt(kBestScoreKey, 0);
    RefreshLabels();
    SwitchTo(GameState::NotStarted);
}

void GameBreakManager::onUpdate() {
    // With the dialog up or the frame leaving, neither a tap nor an empty field changes the state.
    if (IsPaused()) return;
    const eng::Input& input = world().input();
    switch (currentState) {
    case GameState::NotStarted:
        if (input.pointerDown() && !eng::UiSystem::of(world()).pointerOverUi(input.pointerPosition())) {
            for (Ball* ball : world().findObjectsOfType<Ball>()) ball->Launch();
            // ButtonIsExitGame set the scale to 0 and ButtonNo does not raise it itself, so a
            // resumed game gets its time back here.
            world().time().setTimeScale(1);
            SwitchTo(GameState::Playing);
        }
        break;
    case GameState::Playing: {
        // Balls are looked up afresh, so extra ones keep the game alive. This comes before the
        // block check: losing the last ball in the frame that clears the field is a failure.
        if (world().findObjectsOfType<Ball>().empty()) {
            SwitchTo(GameState::Failed);
            break;
        }
        // A block that no longer exists counts as cleared, and so does an empty list.
        bool cleared = true;
        for (const auto& block : allBlocks)
            if (const Block* b = block.get(); b && !b->BlockIsDestroyed) cleared = false;
        if (cleared) SwitchTo(GameState::Completed);
        break;
    }
    case GameState::Completed:
    case GameState::Failed: break;
    }
}

// The counter is read before it advances: after a reset the hits score 5, then 1 * 5 = 5, then 10,
// then 15.
int GameBreakManager::ComboPoints() {
    const int points = is_touched ? touch_count * 5 : 5;
    touch_count += 1;
    is_touched = true;
    return points;
}

void GameBreakManager::ResetCombo() {
    touch_count = 0;
    is_touched = false;
}

void GameBreakManager::SetScore(int num) {
    score += num;
    // The record is stored as soon as it is reached, so a round given up halfway still keeps it.
    if (score >= best_score) {
        best_score = score;
        world().prefs().setInt(kBestScoreKey, best_score);
    }
    RefreshLabels();
}

void GameBreakManager::SetCoin(int num) {
    coin += num;
    RefreshLabels();
}

// The effects run on every call, even for the state already current, and each entry to Completed
// pays the coins.
void GameBreakManager::SwitchTo(GameState newState) {
    currentState = newState;
    switch (newState) {
    case GameState::Playing:
        PlayClip(StartSound);
        SetFeedback("");
        break;
    case GameState::Completed:
        PlayClip(StartSound);
        ShowResult(GameCompletedText);
        EarnCoin();
        break;
    case GameState::Failed: {
        PlayClip(FailedSound);
        MobileAdsManager* ads = MobileAdsManager::Instance.get();
        // With no ad ready the result appears at once; otherwise the state is Failed while the
        // result panel waits for the ad to close.
        if (!ads || !ads->IsInterstitialReady()) {
            ShowResult(GameFailedText);
            break;
        }
        // Subscribed before the ad is shown so that its closing cannot be missed. The handler
        // removes itself, so a later ad does not bring this result up again.
        closedToken_ = ads->InterstitialClosed.add([self = eng::Ref<GameBreakManager>(this)] {
            eng::ifLive(self, [](GameBreakManager& game) {
                eng::ifLive(MobileAdsManager::Instance,
                            [&](MobileAdsManager& a) { a.InterstitialClosed.remove(game.closedToken_); });
                // Zero tells onDestroy that there is nothing left to remove.
                game.closedToken_ = 0;
                game.ShowResult(game.GameFailedText);
            });
        });
        ads->ShowInterstitial();
        break;
    }
    case GameState::NotStarted: SetFeedback(GameNotStartedText); break;
    }
}

void GameBreakManager::ShowResult(const std::string& text) {
    SetFeedback(text);
    eng::setText(win_you_score, score);
    eng::setText(win_you_coin, coin);
    eng::setText(win_best_score, best_score);
    eng::setActive(_objmain, false);
    eng::setActive(_objresult, true);
}

void GameBreakManager::EarnCoin() {
    eng::ifLive(frame, [this](MiniGameFrame& f) { f.PayCoins(coin); });
}

// The reload builds the field anew, but the static combo carries over.
void GameBreakManager::Restart() { world().loadScene(world().activeSceneName()); }

// Asks the panel and not the state, because a failed game may still be waiting for its ad.
bool GameBreakManager::IsResultShowing() const { return _objresult && _objresult->activeSelf(); }

bool GameBreakManager::IsPaused() const {
    const MiniGameFrame* f = frame.get();
    return f && (f->IsExitDialogShowing() || f->IsLeaving());
}

void GameBreakManager::ButtonIsExitGame() {
    if (IsResultShowing()) {
        BackTOSelectGameScene();
        return;
    }
    // A game that is over but whose result is not up yet ignores the button.
    if (currentState != GameState::NotStarted && currentState != GameState::Playing) return;
    eng::ifLive(frame, [](MiniGameFrame& f) { f.ShowExitDialog(); });
    world().time().setTimeScale(0);
}

// Giving up goes through Completed, so the coins gathered so far are paid.
void GameBreakManager::ButtonYes() {
    eng::ifLive(frame, [](MiniGameFrame& f) { f.HideExitDialog(); });
    SwitchTo(GameState::Completed);
}

// Returns to NotStarted and not to Playing, so the player resumes with a fresh tap.
void GameBreakManager::ButtonNo() {
    eng::ifLive(frame, [](MiniGameFrame& f) { f.HideExitDialog(); });
    SwitchTo(GameState::NotStarted);
}

void GameBreakManager::BackTOSelectGameScene() {
    // Whatever is still unpaid stays unpaid: a failed game pays nothing, a won one has paid.
    eng::ifLive(frame, [](MiniGameFrame& f) { f.Leave(); });
}

void GameBreakManager::RefreshLabels() {
    eng::setText(label_score, score);
    eng::setText(label_best_score, best_score);
    eng::setText(label_coin, coin);
}

void GameBreakManager::SetFeedback(const std::string& text) {
    eng::ifLive(FeedbackText, [&text](eng::UiLabel& l) { l.text = text; });
}

// A missing clip or audio source means silence, not an error.
void GameBreakManager::PlayClip(const eng::AudioClipPtr& clip) {
    if (!clip) return;
    if (auto* source = getComponent<eng::AudioSource>()) source->playOneShot(clip);
}

} // namespace game::breaker
