#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Ref.hpp"
#include "game/minigames/zigzag/ZIRTypes.hpp"

namespace eng {
class UiLabel;
}

namespace game {

class MiniGameFrame;

// The zigzag road game: a vehicle drives on its own along a road that zigzags between forward
// (+z) and right (+x); each tap swaps its heading. The road is laid ahead piece by piece with
// pickups and roadside decorations; every score event is also a coin, and the whole game speeds
// up every 500 points. The run's coins are paid when the player leaves or plays again.
class ZIRGameController : public eng::Clonable<ZIRGameController>, public ZIRCallable {
public:
    static constexpr float kNewStretchDistance = 10;

    // ---- scene fields
    eng::Ref<eng::Object> cameraObject;
    std::vector<eng::Ref<eng::Object>> playerObjects;
    int currentPlayer = 0;
    eng::Ref<eng::Object> groundObject;
    std::vector<eng::Ref<eng::Object>> groundDetails;
    float detailsOffset = 4;
    std::vector<float> turnDirections = {0, 90};
    int defaultRoadSize = 2;
    eng::Ref<eng::Object> roadStraight, roadTurn;
    eng::Vec2 roadSectionLength{0, 5};
    int precreateRoads = 20;
    std::vector<ItemDrop> itemDrops;
    float itemDropOffset = 0.5f;
    float gameSpeed = 1;
    int levelUpEveryScore = 500;
    float levelUpSpeedIncrease = 0.1f;
    std::vector<std::string> levelUpMessages;
    eng::Ref<eng::Object> messageObject;
    eng::Ref<eng::Object> gameCanvas, canvesgame, pauseCanvas, gameresultCanvas, gameisexitCanvas, adsCanvase;
    eng::AudioClipPtr soundLevelUp, soundGameOver;
    std::string soundSourceTag = "GameController";
    eng::Ref<eng::UiLabel> label_score, label_bestscore, label_coin, youscore, youbestcoin, youcoin;
    eng::Ref<MiniGameFrame> frame;

    // ---- state
    eng::Vec3 playerPos{0}, playerPrevPos{0};
    eng::Ref<eng::Object> nextRoadSection;
    float turnDirection = 0;
    int turnDirectionIndex = 0;
    float roadDirection = 0;
    bool previousWasATurn = false;
    std::vector<eng::Ref<eng::Object>> itemDropList;
    int score = 0;
    int highScore = 0;
    int coin = 0;
    int increaseCount = 0;
    bool isGameOver = false;
    bool isPaused = false;
    bool gameStart = false;

    // The best score's key: this scene's name and "_HighScore".
    std::string HighScoreKey() const;

    void ChangeScore(int n);
    void createSection(int count);
    void TurnPlayer();
    void Pause();
    void Unpause();
    void GameOver(float delay);
    void ShowRewardedAd();
    void VedioAdsClose();
    void ButtonIsExitGame();
    void ButtonYes();
    void ButtonNo();
    void GameMainRestart();
    void BackTOSelectGameScene() { ExitLittleGame(); }
    void ExitLittleGame();
    // The continue after a finished rewarded video (the frame calls it).
    void ContinueAfterVideo();
    bool ReceiveCall(std::string_view functionName, float parameter) override;

    // The vehicle in use, when it is shown.
    eng::Object* ShownPlayer() const;

    void onStart() override;
    void onUpdate() override;
    void onLateUpdate() override;
    void onDestroy() override;

private:
    eng::Routine GameOverAfter(float delay);
    float nextHeading();
    void showResult();
    void showLevelUp();
    void refreshLabels();
    void playSound(const eng::AudioClipPtr& clip);
    eng::Object& spawn(const eng::Object& tmpl, eng::Vec3 position, float yaw);

    bool gameOverPending_ = false;
    eng::Event<>::Token interstitialToken_ = 0;
};

} // namespace game
