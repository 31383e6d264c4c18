#pragma once
#include <array>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Routine.hpp"
#include "game/minigames/MiniGameFrame.hpp"
#include "game/minigames/memory/Extensions.hpp"

namespace eng {
class AudioSource;
class UiLabel;
class UiProgressBar;
} // namespace eng

namespace game {

// The memory cards: decks of face-down pairs dealt onto the table, two cards turned per move,
// two moves per pair. A solved deck pays score and coins and deals the next, one pair larger
// every three decks up to seven; running out of moves ends the game, with a rewarded video
// offered to play on with the same cards.
//
// Cards live on the XY plane and turn about Y, so the camera sees them flip in 3D. Layout units
// are the card sprite's pixels; the deck is scaled to the "Table" object.
class GameMemeoyController : public eng::Clonable<GameMemeoyController> {
public:
    static constexpr int kMaxPairs = 7;
    static constexpr int kDecksPerPairCount = 3;

    std::vector<std::string> spriteCardsBack;  // atlas sprites
    std::vector<std::string> spriteCardsFront; // at most 255
    std::string spriteCardShadow;
    float uncoverTime = 4;
    float dealTime = 4;
    float checkPairTime = 0.5f;
    int cardsPadding = 4;
    int pairCount = 2;
    bool shadow = true;
    float shadowOffsetX = 4;
    float shadowOffsetY = -4;
    float shadOffsetX = 0;
    float shadOffsetY = 0;
    int chosenCardsBack = 0;
    std::vector<int> chosenCardsFront;
    eng::Vec3 dealingStartPosition{-12800, -12800, -8};
    int totalMoves = 0;
    int uncoveredCards = 0;
    std::array<eng::Ref<eng::Object>, 2> selectedCards;
    int oldPairCount = 0;
    bool isTouching = false;
    bool isUncovering = false;
    bool isDealing = false;
    eng::AudioClipPtr soundDealCard, soundButtonClick, soundUncoverCard, soundFoundPair, soundNoPair;
    eng::Ref<eng::UiLabel> label_socre, label_bestscore, label_coin;
    eng::Ref<eng::UiProgressBar> slider_step;
    eng::Ref<eng::UiLabel> label_step;
    eng::Ref<eng::Object> gamemain, gameover, gameisexit, gameads;
    int coin = 0;
    int score = 0;
    int bestscore = 0;
    int step = 0;
    int maxstep = 0;
    int level_add = 0;
    bool is_gameover = false;
    eng::Ref<eng::UiLabel> label_youscore, label_youcoin, label_youbestScore;
    eng::Ref<MiniGameFrame> frame; // the hub's shared frame, found on this object when not set

    static constexpr const char* kBestScoreKey = "Memory_Score";

    GameMemeoyController() = default;
    GameMemeoyController(const GameMemeoyController& other);

    void RestartGame();
    void BackTOSelectGameScene();
    void ButtonIsExitGame();
    void ButtonYes();
    void ButtonNo();
    void ShowRewardedAd();
    void CloseGameAds();
    void DealCards();
    // Turns a card up as a tap on it would; ignored when a tap would be.
    void UncoverCard(eng::Object& card);

    // The rewarded video finished: play on with the same cards and a full move count.
    void ContinueAfterVideo();

    // Cards per column of a deck of n cards: ceil(sqrt(n)).
    static int CardsPerColumn(int cardCount);
    // Coins paid to the balance so far in this game.
    int CoinsPaid() const { return coinPaid_; }
    // Turn routines running now (a face-down pair can overlap the move that caused it).
    int TurnsRunning() const { return turnsRunning_; }

    void onCreate() override;
    void onStart() override;
    void onUpdate() override;

private:
    void InitData();
    void CreateDeck();
    void GameOver();
    void ShowGameOverPanel();
    void WriteScoreLabels();
    void WriteStep();
    void TakePress();
    bool CanTurn(eng::Object& card) const;
    void StartTurn(eng::Object& card, bool uncover);
    eng::Routine uncoverCard(eng::Ref<eng::Object> card, bool uncover);
    eng::Routine dealRoutine();
    eng::Object* FindShadow(const eng::Object& card) const;
    void Play(const eng::AudioClipPtr& clip);
    void SetPanel(const eng::Ref<eng::Object>& panel, bool shown);
    bool Shown(const eng::Ref<eng::Object>& panel) const;

    eng::Vec2 cardSize_{100, 140}; // the back's size in layout units
    int turnsRunning_ = 0;
    int coinPaid_ = 0;
    bool gameOverBeforeDialog_ = false;
    std::vector<eng::RoutineId> turnRoutines_;
    eng::RoutineId dealRoutine_ = 0;
    eng::Ref<eng::AudioSource> audio_;
};

} // namespace game
