#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Event.hpp"
#include "game/runner/RunnerTypes.hpp"

namespace game {

class ObstacleGenerator;
class PlayerCamera;
class PlayerController;
class PlayerInfo;

// Runs a run: starts and ends it, charges the dog's energy while it runs, and lays the road,
// the power-ups, the jetpack coins and the debris ahead of the dog.
class GameController : public eng::Clonable<GameController> {
public:
    static eng::Ref<GameController> Static;
    static inline eng::Event<> ShowADD;

    // Run control.
    RunnerGameState currentGameState = RunnerGameState::SelectPlayer;
    eng::Ref<eng::Object> player;
    float lastPlayerPosition = 0;
    eng::Ref<eng::Object> mainCameraTrans;
    eng::Ref<PlayerCamera> cameraScript;
    std::vector<eng::Ref<eng::Object>> AllPlayers;
    eng::Ref<ObstacleGenerator> obstacleGen;
    bool stopObsticalIns = false;
    bool isStopCreateNewWay = false;
    int CoinMultipler = 0;
    int TotalProjectileCount = 20;
    float time_energyadd = 0;
    float StartWorldOffset = 0;

    // The course.
    int currentWorld = 0;
    std::vector<eng::Ref<eng::Object>> powerUps;
    std::vector<eng::Ref<eng::Object>> coins_FlyMode;
    eng::Ref<eng::Object> brokenBarrel, brokenPot;
    std::vector<float> lanePositions{-2.2f, 0, 2.2f};
    float NewWayDistance = 60;
    eng::Vec3 lastObjPosition{0};
    std::vector<eng::Ref<eng::Object>> World1, World2, World3, World4;
    std::vector<eng::Ref<eng::Object>> upCoins;
    float distanceToStopWorlds = 200;
    int newPowerUp = 1;
    float coinHeight = 20;
    int newWay_Index = 3;
    int selectedGroundIndex = 0;
    eng::Ref<eng::Object> CreatedObj;
    int world2_5 = 0;
    eng::Ref<eng::Object> barrel, pot;
    // The course changes world every this many units run (0: never).
    float worldChangeDistance = 900;
    // The narrow road of start world 1, in course order: the first piece is the bare start, the
    // others follow it again and again, each with its own obstacles laid out by hand.
    std::vector<eng::Ref<eng::Object>> FixedCourse;

    void onCreate() override;
    void onStart() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;
    void onUpdate() override;

    void GameReady(PlayerController* pc);
    void ON_GAME_Start();
    void ONGameEnd();
    void ON_GAME_END();
    void ChangeWorld() { currentWorld = currentWorld == 0 ? 1 : 0; }

    // Lays the first three road pieces of the chosen start world, in place of those laid before.
    void LayStartRoad();
    void CreateNewWay();
    void GenerateObstacles();
    void GeneratePowerUps();
    void GenerateCoins_FlyMode();
    void DestroyFlyCoins();
    void GenerateBrokenBarrel();
    void GenerateBrokenPots();

    // The running dog's profile, if it has one.
    PlayerInfo* runningProfile() const;

private:
    void stopTimers();
    eng::Object* pickPiece(std::vector<eng::Ref<eng::Object>>& list, int first, int endExclusive);
    bool onFixedCourse() const;
    eng::Object* fixedPiece(int n) const;
    void debris(const eng::Ref<eng::Object>& piece, bool& broken, eng::Ref<eng::Object>& last);

    std::vector<eng::Ref<eng::Object>> startRoad_;
    eng::Event<>::Token flyCoinCleanup_ = 0;
    float nextWorldChange_ = 0;
    bool reportedBadIndex_ = false;
};

} // namespace game
