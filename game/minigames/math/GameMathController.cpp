/*
 * Runs a timed arithmetic quiz. StartPlay resets the game and asks the first question, onUpdate
 * drains the time bar, and CheckAnswer refills or cuts it before the next question. An empty bar
 * or a confirmed exit leads to GameOver, which pays the coins once. isPlaying gates both the bar
 * and the answers, while inMenu decides what the exit button does.
 */
#include "game/minigames/math/GameMathController.hpp"

#include <algorithm>

#include "engine/audio/AudioSource.hpp"
#include "engine/core/World.hpp"
#include "engine/input/Input.hpp"
#include "engine/services/LinkOpener.hpp"
#include "engine/ui/UiButton.hpp"
#include "engine/ui/UiLabel.hpp"
#include "engine/ui/UiProgressBar.hpp"
#include "game/ads/MobileAdsManager.hpp"
#include "game/minigames/MiniGameFrame.hpp"
#include "game/minigames/math/SoundController.hpp"

namespace game {

namespace {
bool shown(const eng::Ref<eng::Object>& panel) { return panel && panel->activeSelf(); }
template <class Fn>
void withSound(Fn&& fn) {
    eng::ifLive(SoundController::sound, fn);
}
} // namespace

void GameMathController::onCreate() {
    if (!frame) frame = object().getComponent<MiniGameFrame>();
    if (!frame) frame = &object().addComponent<MiniGameFrame>();
    eng::ifLive(frame, [this](MiniGameFrame& f) {
        f.exitDialog = isexitWindow;
        // Holds a Ref instead of a bare this, so a back key arriving after the controller is gone
        // does nothing.
        f.onBackKey = [self = eng::Ref<GameMathController>(this)] {
            eng::ifLive(self, [](GameMathController& g) { g.ButtonIsExitGame(); });
        };
    });
}

void GameMathController::onStart() {
    inMenu = true;
    ShowOnly(menuWindow);
}

void GameMathController::onDestroy() {
    // The token is nonzero while an interstitial is awaited; dropping the handler here keeps it
    // from outliving the controller.
    if (closedToken_)
        eng::ifLive(MobileAdsManager::Instance,
                    [this](MobileAdsManager& ads) { ads.InterstitialClosed.remove(closedToken_); });
}

void GameMathController::ShowOnly(const eng::Ref<eng::Object>& panel) {
    for (const auto* p : {&menuWindow, &gameWindow, &failWindow, &isexitWindow}) eng::setActive(*p, *p == panel);
}

void GameMathController::StartPlay() {
    ShowOnly(gameWindow);
    isPlaying = true;
    inMenu = false;
    SetBar(1);
    score = 0;
    currentLevel = 1;
    bestScore = world().prefs().getInt(kBestScoreKey, 0);
    WriteBest();
    coin = 0;
    // Opens the new game for payment; left set, GameOver would pay nothing.
    paidThisGame_ = false;
    eng::setText(scoreValue, score);
    eng::setText(coinValue, coin);
    Generate();
}

void GameMathController::Generate() {
    question_ = MathQuiz::Generate(currentLevel, world().random());
    trueID = question_.trueID;
    tempAnswers.assign(question_.wrong.begin(), question_.wrong.end());
    eng::ifLive(expression, [this](eng::UiLabel& l) { l.text = question_.text; });
    std::array<eng::Color, 4> colours = randomColors;
    // Shuffling a copy gives each answer slot a different entry of randomColors and leaves the
    // configured order alone.
    std::vector<eng::Color> order(colours.begin(), colours.end());
    world().random().shuffle(order);
    for (std::size_t i = 0; i < answers.size() && i < 4; ++i)
        eng::ifLive(answers[i], [&](eng::UiLabel& l) {
            l.text = MathQuiz::FormatNumber(question_.slots[i]);
            l.fontSize = static_cast<float>(MathQuiz::AnswerFontSize(l.text.size()));
            if (eng::Object* parent = l.object().parent())
                if (auto* button = parent->getComponent<eng::UiButton>()) {
                    button->color = order[i];
                    // The pressed shade is 15% of the way to black: a channel of 0.8 becomes 0.68.
                    button->pressedColor = eng::lerp(order[i], eng::Color{0, 0, 0, 1}, 0.15f);
                }
        });
}

void GameMathController::onUpdate() {
    if (!isPlaying) return;
    const float dt = world().time().delta();
    // The bar is a fraction from 0 to 1, so a full one lasts kSecondsToEmpty if no answer changes
    // it.
    SetBar(bar_ - dt / MathQuiz::kSecondsToEmpty);
    if (bar_ <= 0) {
        GameOver();
        return;
    }
    // The ticks come faster as the bar runs out.
    timer += dt;
    // A full bar ticks about every 1.06 seconds, and one at 0.2 about every 0.26.
    if (timer > bar_ + 0.06f) {
        if (auto* tick = getComponent<eng::AudioSource>()) tick->play();
        timer = 0;
    }
}

void GameMathController::CheckAnswer(int asnwerID) {
    if (!isPlaying) return;
    const float now = world().time().time();
    // A correct answer given too soon after the previous one counts as wrong and costs time, which
    // makes rapid guessing useless. Each attempt restarts the interval, wrong ones included.
    const bool right = asnwerID == trueID && now - lastTime > MathQuiz::kMinSecondsBetweenAnswers;
    lastTime = now;
    if (!right) {
        // The question stays up after a wrong answer. If this empties the bar, the next onUpdate
        // ends the game.
        SetBar(bar_ - MathQuiz::kWrongAnswerCost);
        withSound([](SoundController& s) { s.playWrong(); });
        return;
    }
    SetBar(bar_ + MathQuiz::RightAnswerGain(currentLevel));
    // Uses the level the question was asked at, since the level rises further down: 30 points at
    // level 3.
    score += 10 * currentLevel;
    ++coin;
    eng::setText(scoreValue, score);
    eng::setText(coinValue, coin);
    // Equalling the best counts as well. It is saved at once, so leaving mid-game does not lose
    // it.
    if (score >= bestScore) {
        bestScore = score;
        world().prefs().setInt(kBestScoreKey, bestScore);
        withSound([](SoundController& s) { s.playbestScore(); });
        WriteBest();
    }
    // One answer raises the level by at most one, and Generate comes afterwards so the next
    // question uses the new level.
    if (score >= MathQuiz::LevelThreshold(currentLevel)) {
        ++currentLevel;
        withSound([](SoundController& s) { s.playlevelUp(); });
    }
    Generate();
}

void GameMathController::GameOver() {
    isPlaying = false;
    ShowOnly(failWindow);
    eng::setText(ResultScoreValue, score);
    eng::setText(ResultCoinValue, coin);
    WriteBest();
    // One payment per game, however the game ended.
    if (!paidThisGame_) {
        paidThisGame_ = true;
        eng::ifLive(frame, [this](MiniGameFrame& f) { f.PayCoins(coin); });
        withSound([](SoundController& s) { s.playGameOver(); });
    }
}

void GameMathController::gotoMenu() {
    isPlaying = false;
    inMenu = true;
    ShowOnly(menuWindow);
}

// From the menu this goes straight to the hub, and from the result it leaves by way of an
// interstitial if one is ready. In a running game it asks first.
void GameMathController::ButtonIsExitGame() {
    if (inMenu) {
        LoadHub();
        return;
    }
    if (shown(failWindow)) {
        BackTOSelectGameScene();
        return;
    }
    // Stops the bar and the ticks and makes CheckAnswer ignore taps while the dialog is open.
    isPlaying = false;
    eng::ifLive(frame, [](MiniGameFrame& f) { f.ShowExitDialog(); });
}

void GameMathController::ButtonYes() {
    eng::ifLive(frame, [](MiniGameFrame& f) { f.HideExitDialog(); });
    GameOver();
}

void GameMathController::ButtonNo() {
    eng::ifLive(frame, [](MiniGameFrame& f) { f.HideExitDialog(); });
    // A game that has already been paid out must not start running again.
    if (!paidThisGame_) isPlaying = true;
}

void GameMathController::BackTOSelectGameScene() {
    // A second press while the interstitial is up would add another handler and overwrite
    // closedToken_.
    if (leaving_) return;
    leaving_ = true;
    MobileAdsManager* ads = MobileAdsManager::Instance.get();
    if (!ads || !ads->IsInterstitialReady()) {
        LoadHub();
        return;
    }
    // Registered before the interstitial is shown so that its closing cannot be missed. The
    // handler removes itself and clears the token, leaving onDestroy nothing to remove.
    closedToken_ = ads->InterstitialClosed.add([self = eng::Ref<GameMathController>(this)] {
        eng::ifLive(self, [](GameMathController& game) {
            eng::ifLive(MobileAdsManager::Instance,
                        [&](MobileAdsManager& a) { a.InterstitialClosed.remove(game.closedToken_); });
            game.closedToken_ = 0;
            game.LoadHub();
        });
    });
    ads->ShowInterstitial();
}

void GameMathController::LoadHub() { world().loadScene(kHubScene); }

bool GameMathController::IsOpenableUrl(const std::string& url) { return eng::isOpenableLink(url); }

void GameMathController::goToUrl(const std::string& url) {
    // Addresses that fail the check are logged and never reach the LinkOpener.
    if (!IsOpenableUrl(url)) {
        world().log().warning("Refused to open the address " + url);
        return;
    }
    world().log().info("Opening " + url);
    if (auto* links = world().service<eng::LinkOpener>()) links->open(url);
}

void GameMathController::SetBar(float value) {
    // Clamped so a gain cannot bank time beyond a full bar: 0.95 plus 0.2 stays at 1.
    bar_ = std::clamp(value, 0.0f, 1.0f);
    eng::ifLive(slider, [this](eng::UiProgressBar& bar) { bar.value = bar_; });
}

void GameMathController::WriteBest() {
    eng::setText(bestScoreValue, bestScore);
    eng::setText(ResultHigthScoreValue, bestScore);
}

} // namespace game
