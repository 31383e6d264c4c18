/*
 * Runs one round from the paused start to the payout. Each frame turns a tap into a new heading
 * for the vehicle, then moves the camera to it and extends the road once its end comes near. Score
 * and game-over events arrive by name through ReceiveCall. Pausing and levelling up both work
 * through the world's time scale: gameSpeed holds the running value, and zero means stopped. A
 * finished run passes through GameOverAfter, which chooses between an advert, a continue offer and
 * the plain result.
 */
#include "game/minigames/zigzag/ZIRGameController.hpp"

#include <cmath>

#include "engine/audio/AudioSource.hpp"
#include "engine/core/World.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/TextRenderer.hpp"
#include "engine/tween/Tween.hpp"
#include "engine/ui/UiLabel.hpp"
#include "engine/ui/UiSystem.hpp"
#include "game/ads/AdsTypes.hpp"
#include "game/ads/MobileAdsManager.hpp"
#include "game/frame/GameSaveManager.hpp"
#include "game/minigames/LittleGameData.hpp"
#include "game/minigames/MiniGameFrame.hpp"
#include "game/minigames/zigzag/ZIRPlayer.hpp"

namespace game {

namespace {
bool showing(const eng::Ref<eng::Object>& o) {
    const eng::Object* x = o.get();
    return x && x->activeSelf();
}
} // namespace

std::string ZIRGameController::HighScoreKey() const { return world().activeSceneName() + "_HighScore"; }

// Null for an index outside the list, a dead reference or a hidden vehicle. A crashed vehicle is
// hidden, so taps, camera following and road building all stop until it is shown again.
eng::Object* ZIRGameController::ShownPlayer() const {
    if (currentPlayer < 0 || currentPlayer >= static_cast<int>(playerObjects.size())) return nullptr;
    eng::Object* p = playerObjects[static_cast<std::size_t>(currentPlayer)].get();
    return p && p->activeSelf() ? p : nullptr;
}

void ZIRGameController::onStart() {
    // This runs before the saved best is read, which is harmless to that record: score and
    // highScore are both 0 here, so nothing is written to the prefs.
    ChangeScore(0); // a score event like any other: the run starts with a coin
    eng::setActive(gameresultCanvas, false);
    highScore = world().prefs().getInt(HighScoreKey(), 0);
    refreshLabels();
    itemDropList.clear();
    // Builds a weighted draw by repetition: drops with chances 3 and 1 give four entries, so the
    // first is picked three times in four. A chance of 0 leaves the item out.
    for (const ItemDrop& drop : itemDrops)
        for (int i = 0; i < drop.dropChance; ++i) itemDropList.push_back(drop.droppedObject);
    for (std::size_t i = 0; i < playerObjects.size(); ++i)
        eng::setActive(playerObjects[i], static_cast<int>(i) == currentPlayer);
    if (eng::Object* p = ShownPlayer()) playerPos = playerPrevPos = p->transform().position();
    if (!cameraObject) cameraObject = world().findWithTag("MainCamera");
    createSection(precreateRoads);
    Pause();
}

void ZIRGameController::onDestroy() {
    // Token 0 means no subscription is open. One still open must be taken off the ads manager,
    // which is reached through a global instance rather than owned here.
    if (interstitialToken_)
        if (MobileAdsManager* ads = MobileAdsManager::Instance.get())
            ads->InterstitialClosed.remove(interstitialToken_);
}

void ZIRGameController::refreshLabels() {
    eng::setText(label_score, score);
    eng::setText(label_bestscore, highScore);
    eng::setText(label_coin, coin);
    eng::setText(youbestcoin, highScore);
}

void ZIRGameController::ChangeScore(int n) {
    score += n;
    ++coin;
    if (score > highScore) {
        highScore = score;
        world().prefs().setInt(HighScoreKey(), highScore);
    }
    refreshLabels();
    increaseCount += n;
    // The remainder carries over: at 490, a gain of 20 makes 510, which raises the speed once and
    // leaves 10. One call gives at most one step, so a gain of 1000 from zero leaves 500 for the
    // next call to use. A threshold of 0 turns levelling off.
    if (levelUpEveryScore > 0 && increaseCount >= levelUpEveryScore) {
        increaseCount -= levelUpEveryScore;
        gameSpeed += levelUpSpeedIncrease;
        world().time().setTimeScale(gameSpeed);
        showLevelUp();
    }
}

// Also called by the first Unpause, so a run opens with one of these messages. The text grows from
// a fifth of its size to full size, and onLateUpdate keeps it at the vehicle.
void ZIRGameController::showLevelUp() {
    eng::ifLive(messageObject, [this](eng::Object& m) {
        m.transform().localScale = eng::Vec3{0.2f};
        eng::tween::scaleTo(m, eng::Vec3{1}, 0.35f);
        if (!levelUpMessages.empty())
            if (eng::Object* text = m.findChild("Base/Text"))
                if (auto* t = text->getComponent<eng::TextRenderer>())
                    t->text = levelUpMessages[static_cast<std::size_t>(
                        world().random().range(0, static_cast<int>(levelUpMessages.size())))];
    });
    playSound(soundLevelUp);
}

void ZIRGameController::playSound(const eng::AudioClipPtr& clip) {
    if (!clip) return;
    if (eng::Object* s = world().findWithTag(soundSourceTag))
        if (auto* a = s->getComponent<eng::AudioSource>()) a->playOneShot(clip);
}

eng::Object& ZIRGameController::spawn(const eng::Object& tmpl, eng::Vec3 position, float yaw) {
    return world().instantiate(tmpl, position, eng::quatFromEuler({0, yaw, 0}));
}

// Each pass lays either one turn or one straight stretch, and previousWasATurn makes them
// alternate. With size 2 and a two-piece stretch, an empty road gets a turn at (0,0,2), straights
// at (2,0,2) and (4,0,2), then a turn back to forward at (6,0,2).
void ZIRGameController::createSection(int count) {
    for (int c = 0; c < count; ++c) {
        const eng::Vec3 last = nextRoadSection ? nextRoadSection.get()->transform().position() : eng::Vec3{0};
        const float size = static_cast<float>(defaultRoadSize);
        if (!previousWasATurn && roadTurn) {
            eng::Object* piece = nullptr;
            if (roadDirection == 0) {
                // The turn piece still lies along the old direction, so roadDirection changes only
                // after it is placed; the stretch that follows reads the new value.
                piece = &spawn(*roadTurn.get(), last + eng::Vec3{0, 0, size}, 0);
                roadDirection = 90;
            } else {
                piece = &spawn(*roadTurn.get(), last + eng::Vec3{size, 0, 0}, 180);
                roadDirection = 0;
            }
            nextRoadSection = piece;
            previousWasATurn = true;
            continue;
        }
        if (roadStraight) {
            // With the default range 0 to 5, rounding can give 0. The stretch is then empty and
            // the next pass lays another turn directly after the last one.
            const int n =
                static_cast<int>(std::lround(world().random().range(roadSectionLength.x, roadSectionLength.y)));
            // Drawn once per stretch, not per piece, so the pickups along one stretch form a
            // straight line.
            const float sideways = world().random().range(-itemDropOffset, itemDropOffset);
            const eng::Vec3 step = roadDirection == 0 ? eng::Vec3{0, 0, size} : eng::Vec3{size, 0, 0};
            for (int i = 0; i < n; ++i) {
                // Read anew for each piece, because nextRoadSection moves to the piece just laid;
                // that is what chains the stretch together.
                const eng::Vec3 at =
                    nextRoadSection.get() ? nextRoadSection.get()->transform().position() + step : step;
                eng::Object& piece = spawn(*roadStraight.get(), at, roadDirection == 90 ? 90.0f : 0.0f);
                nextRoadSection = &piece;
                const eng::Vec3 right = piece.transform().right();
                if (!itemDropList.empty()) {
                    const auto& drop = itemDropList[static_cast<std::size_t>(
                        world().random().range(0, static_cast<int>(itemDropList.size())))];
                    if (const eng::Object* d = drop.get()) spawn(*d, at + right * sideways, 0);
                }
                if (!groundDetails.empty()) {
                    const auto& detail = groundDetails[static_cast<std::size_t>(
                        world().random().range(0, static_cast<int>(groundDetails.size())))];
                    if (const eng::Object* d = detail.get()) {
                        float away = world().random().range(size, size + detailsOffset);
                        // A piece turned by 90 degrees has its right side toward -z, so the sign
                        // flip puts the decorations on the +z side of that stretch. With size 2
                        // and detailsOffset 4 they stand 2 to 6 units from the piece's centre.
                        if (roadDirection == 90) away = -away;
                        const float groundY = groundObject ? groundObject.get()->transform().position().y : 0.0f;
                        spawn(*d, at + eng::Vec3{0, groundY, 0} + right * away, world().random().range(0.0f, 360.0f));
                    }
                }
            }
        }
        previousWasATurn = false;
    }
}

void ZIRGameController::onUpdate() {
    eng::ifLive(groundObject, [this](eng::Object& ground) {
        const eng::Object* cam = cameraObject.get();
        if (!cam) return;
        const eng::Vec3 c = cam->transform().position();
        eng::Vec3 g = ground.transform().position();
        // The ground follows the camera in x and z, so a finite plane serves an endless road. The
        // texture offset changes with the same position, so the pattern shifts as the camera
        // travels: x = 10 gives -4.
        ground.transform().setPosition({c.x, g.y, c.z});
        if (auto* r = ground.getComponent<eng::MeshRenderer>()) r->material.textureOffset = {-0.4f * c.x, -0.4f * c.z};
    });
    // The tap area is the whole screen except the buttons on it; Space does the same.
    const eng::Input& input = world().input();
    // Several touches beginning in one frame, or a touch together with Space, still make a single
    // turn.
    bool tapped = input.keyDown(eng::Key::Space);
    for (const eng::Touch& t : input.touches())
        if (t.phase == eng::TouchPhase::Began && !eng::UiSystem::of(world()).touchOverUi(t)) tapped = true;
    if (tapped) TurnPlayer();
}

void ZIRGameController::onLateUpdate() {
    eng::Object* p = ShownPlayer();
    if (!p) return;
    const eng::Vec3 at = p->transform().position();
    // At most one section is added per frame. If it turns out empty, the road's end has not moved
    // and the next frame adds another.
    if (const eng::Object* road = nextRoadSection.get())
        if (glm::distance(at, road->transform().position()) < kNewStretchDistance) createSection(1);
    playerPrevPos = playerPos;
    playerPos = at;
    eng::ifLive(cameraObject, [&](eng::Object& cam) {
        const eng::Vec3 c = cam.transform().position();
        cam.transform().setPosition({at.x, c.y, at.z});
    });
    eng::ifLive(messageObject, [&](eng::Object& m) { m.transform().setPosition(at); });
}

// Advances before reading, so with {0, 90} and index 0 the first call gives 90 and the next gives
// 0. Taps and the continue share this state, so a continue also uses up a heading.
float ZIRGameController::nextHeading() {
    if (turnDirections.empty()) {
        turnDirection = turnDirection == 0 ? 90.0f : 0.0f;
        return turnDirection;
    }
    turnDirectionIndex = (turnDirectionIndex + 1) % static_cast<int>(turnDirections.size());
    turnDirection = turnDirections[static_cast<std::size_t>(turnDirectionIndex)];
    return turnDirection;
}

void ZIRGameController::TurnPlayer() {
    if (!gameStart || isPaused) return;
    eng::Object* p = ShownPlayer();
    if (!p) return;
    const float heading = nextHeading();
    SendCall(*p, "SetTurn", heading);
}

void ZIRGameController::Pause() {
    isPaused = true;
    world().time().setTimeScale(0);
    eng::setActive(pauseCanvas, true);
    eng::setActive(gameCanvas, false);
    eng::setActive(canvesgame, false);
    eng::setActive(adsCanvase, false);
}

void ZIRGameController::Unpause() {
    isPaused = false;
    // Restores gameSpeed rather than 1, so the level-ups earned before the pause still count.
    world().time().setTimeScale(gameSpeed);
    eng::setActive(pauseCanvas, false);
    eng::setActive(gameCanvas, true);
    eng::setActive(canvesgame, true);
    if (!gameStart) {
        gameStart = true;
        showLevelUp();
    }
}

void ZIRGameController::GameOver(float delay) {
    // The pending flag covers the delay and isGameOver the time after it, so repeated crash
    // reports start only one ending.
    if (gameOverPending_ || isGameOver) return;
    gameOverPending_ = true;
    startRoutine(GameOverAfter(delay));
}

void ZIRGameController::showResult() {
    eng::setActive(gameresultCanvas, true);
    eng::setActive(gameCanvas, false);
}

eng::Routine ZIRGameController::GameOverAfter(float delay) {
    if (delay > 0) co_await eng::seconds(delay);
    gameOverPending_ = false;
    isGameOver = true;
    eng::setActive(canvesgame, false);
    MobileAdsManager* ads = MobileAdsManager::Instance.get();
    // A reference to a counter kept outside this object, so the increments below outlast the run.
    // At 0 an interstitial is tried and at 2 a rewarded offer; if the advert is not ready, the
    // result appears and the counter stays, so the next game over tries again. Other values show
    // the result and move on.
    int& rotation = LittleGameData::Game_Car_Ads_Num;
    if (rotation == 0) {
        if (ads && ads->IsInterstitialReady()) {
            // Subscribed before the advert is shown, so its closing cannot be missed. The handler
            // holds a Ref instead of a bare this, does nothing if the controller is gone, and
            // unsubscribes itself so that it answers one closing only.
            interstitialToken_ = ads->InterstitialClosed.add([ref = eng::Ref<ZIRGameController>(this)] {
                eng::ifLive(ref, [](ZIRGameController& g) {
                    if (MobileAdsManager* a = MobileAdsManager::Instance.get())
                        a->InterstitialClosed.remove(g.interstitialToken_);
                    g.interstitialToken_ = 0;
                    g.showResult();
                });
            });
            ads->ShowInterstitial();
            ++rotation;
        } else {
            showResult();
        }
    } else if (rotation == 2) {
        if (ads && ads->IsRewardedVideoReady()) {
            eng::setActive(adsCanvase, true);
            eng::setActive(gameCanvas, false);
            ++rotation;
            Pause();
            eng::setActive(adsCanvase, true); // Pause hides it; the offer is what this pause is for
            eng::setActive(pauseCanvas, false);
            world().time().setTimeScale(0);
        } else {
            showResult();
        }
    } else {
        showResult();
        ++rotation;
    }
    eng::setText(youscore, score);
    eng::setText(youcoin, coin);
    eng::setText(youbestcoin, highScore);
    playSound(soundGameOver);
}

void ZIRGameController::ShowRewardedAd() {
    eng::ifLive(frame, [](MiniGameFrame& f) { f.ShowRewardedAd(); });
}

void ZIRGameController::ContinueAfterVideo() {
    const float heading = nextHeading();
    // Looks the vehicle up by index because ShownPlayer would return null for one hidden by its
    // crash.
    if (currentPlayer >= 0 && currentPlayer < static_cast<int>(playerObjects.size()))
        eng::ifLive(playerObjects[static_cast<std::size_t>(currentPlayer)], [heading](eng::Object& p) {
            p.setActive(true);
            SendCall(p, "SetRestartposition", heading);
        });
    if (eng::Object* crash = world().findWithTag("PLayerCrash")) world().destroy(*crash);
    // Clearing this lets GameOver act again for the continued run. Score, coins and speed are
    // kept, and the closing Pause leaves the player to resume through Unpause.
    isGameOver = false;
    eng::setActive(gameresultCanvas, false);
    Pause();
}

void ZIRGameController::VedioAdsClose() {
    eng::setActive(adsCanvase, false);
    showResult();
}

// With the result already on screen there is nothing left to confirm, so this leaves at once;
// otherwise the question is shown over a paused game.
void ZIRGameController::ButtonIsExitGame() {
    if (showing(gameresultCanvas)) {
        ExitLittleGame();
        return;
    }
    eng::setActive(gameisexitCanvas, true);
    Pause();
}

void ZIRGameController::ButtonYes() {
    eng::setActive(gameisexitCanvas, false);
    eng::setActive(pauseCanvas, false);
    // The time scale is still 0 from the pause, and a zero delay skips the timed wait in
    // GameOverAfter.
    GameOver(0);
}

void ZIRGameController::ButtonNo() {
    Unpause();
    eng::setActive(gameisexitCanvas, false);
}

void ZIRGameController::ExitLittleGame() {
    eng::ifLive(frame, [this](MiniGameFrame& f) {
        // The scale may be 0 or a raised gameSpeed at this point, and the hub must run at normal
        // speed.
        world().time().setTimeScale(1);
        f.LeaveDirectlyTo(MiniGameFrame::kHubScene, [this, &f] { f.PayCoins(coin); });
    });
}

void ZIRGameController::GameMainRestart() {
    eng::ifLive(frame, [this](MiniGameFrame& f) {
        f.LeaveDirectlyTo(world().activeSceneName(), [this, &f] { f.PayCoins(coin); });
    });
}

// Entry point for calls sent by name, such as those of road blocks or the vehicle's death. The
// parameter is a score, cut to a whole number (10.9 counts as 10), or a delay in seconds. False
// tells the sender that the name is unknown here.
bool ZIRGameController::ReceiveCall(std::string_view functionName, float parameter) {
    if (functionName == "ChangeScore")
        ChangeScore(static_cast<int>(parameter));
    else if (functionName == "GameOver")
        GameOver(parameter);
    else
        return false;
    return true;
}

} // namespace game
