#include "game/minigames/memory/GameMemeoyController.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "engine/input/InputScript.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/ui/UiLabel.hpp"
#include "game/ads/AdsTestScene.hpp"
#include "game/ads/AdsTypes.hpp"
#include "game/frame/GameSaveManager.hpp"
#include "game/minigames/MiniGameFrame.hpp"
#include "game/minigames/memory/CardProperties.hpp"
#include "game/scenes/GameMemoryScene.hpp"

namespace game {
namespace {

using eng::AdShowResult;

// The memory scene as built for the game, beside the fake advert SDKs, with a seeded shuffle.
struct MemoryScene : test::AdsTestScene {
    explicit MemoryScene(bool fast = true) {
        startAds();
        w->scenes().add("GameMemory", buildGameMemoryScene);
        w->random().seed(7);
        w.loadNow("GameMemory");
        if (fast) {
            // Quicker deals keep long games short; turns keep their own pace.
            game().dealTime = 40;
        }
        w.step();
        settle();
    }

    GameMemeoyController& game() { return *w->findObjectOfType<GameMemeoyController>(); }
    int balance() { return Singleton<GameSaveManager>::Instance()->getCurrentCoin(); }
    std::vector<eng::Object*> cards() { return w->findAllWithTag("Card"); }
    static CardProperties& props(eng::Object* card) { return *card->getComponent<CardProperties>(); }

    // Runs until the deck is dealt and no card is turning.
    void settle() {
        for (int i = 0; i < 2000 && (game().isDealing || game().TurnsRunning() > 0); ++i) w.step();
    }
    // Both cards of a move, then the move's end.
    void move(eng::Object* a, eng::Object* b) {
        game().UncoverCard(*a);
        settle();
        game().UncoverCard(*b);
        settle();
    }
    std::map<int, std::vector<eng::Object*>> byPair() {
        std::map<int, std::vector<eng::Object*>> pairs;
        for (eng::Object* c : cards()) pairs[props(c).pair].push_back(c);
        return pairs;
    }
    void solveDeck() {
        for (auto& [pair, both] : byPair()) move(both[0], both[1]);
        settle();
    }
    // A move of two cards of different pairs.
    void mismatch() {
        auto pairs = byPair();
        move(pairs[0][0], pairs[1][0]);
    }
    static bool faceUp(eng::Object* card) {
        auto* front = card->findChild("CardFront")->getComponent<eng::SpriteRenderer>();
        auto* back = card->findChild("CardBack")->getComponent<eng::SpriteRenderer>();
        return front->sortingOrder > back->sortingOrder;
    }
    std::string text(const eng::Ref<eng::UiLabel>& label) { return label ? label->text : "<none>"; }
};

TEST(GameMemeoyController, DecksGrowByAPairEveryThreeDecksUpToSevenInColumnsOfCeilSqrt) {
    MemoryScene s;
    // Pairs of decks 1 to 19 of one game: one more every three decks, never more than seven.
    const int pairsOfDeck[] = {2, 2, 2, 3, 3, 3, 4, 4, 4, 5, 5, 5, 6, 6, 6, 7, 7, 7, 7};
    const std::map<int, std::vector<int>> layouts{{4, {2, 2}},     {6, {3, 3}},     {8, {3, 3, 2}},
                                                  {10, {4, 4, 2}}, {12, {4, 4, 4}}, {14, {4, 4, 4, 2}}};
    for (int deck = 1; deck <= 19; ++deck) {
        SCOPED_TRACE("deck " + std::to_string(deck));
        const int pairs = pairsOfDeck[deck - 1];
        ASSERT_EQ(static_cast<int>(s.cards().size()), 2 * pairs);
        EXPECT_EQ(s.game().maxstep, 2 * pairs);
        EXPECT_EQ(s.game().step, 2 * pairs);
        EXPECT_EQ(s.text(s.game().label_step), std::to_string(2 * pairs));

        std::map<int, int> perColumn; // rounded x -> count
        for (eng::Object* c : s.cards()) ++perColumn[static_cast<int>(std::lround(c->transform().position().x * 100))];
        std::vector<int> columns;
        for (auto& [x, count] : perColumn) columns.push_back(count);
        EXPECT_EQ(columns, layouts.at(2 * pairs));
        // Every deck uses faces of different pictures, one per pair.
        std::vector<int> faces = s.game().chosenCardsFront;
        std::sort(faces.begin(), faces.end());
        EXPECT_EQ(std::unique(faces.begin(), faces.end()), faces.end());
        EXPECT_EQ(static_cast<int>(faces.size()), pairs);
        s.solveDeck();
    }
}

TEST(GameMemeoyController, FirstDeckSolvedInTwoMovesPaysTwoCoinsAndSixtyThreePoints) {
    MemoryScene s;
    auto pairs = s.byPair();
    s.move(pairs[0][0], pairs[0][1]);
    // A found pair hops and settles back to its size.
    s.w.advance(0.2);
    EXPECT_GT(pairs[0][0]->transform().localScale.x, 1.02f);
    s.w.advance(0.6);
    EXPECT_NEAR(pairs[0][0]->transform().localScale.x, 1.0f, 1e-4f);
    s.move(pairs[1][0], pairs[1][1]);
    s.settle();
    EXPECT_EQ(s.game().coin, 2);
    EXPECT_EQ(s.game().score, 63);
    EXPECT_EQ(s.w->prefs().getInt("Memory_Score", 0), 63);
    EXPECT_EQ(s.text(s.game().label_socre), "63");
    EXPECT_EQ(s.text(s.game().label_bestscore), "63");
    EXPECT_EQ(s.text(s.game().label_coin), "2");
    // Coins reach the balance only when the game ends.
    EXPECT_EQ(s.game().CoinsPaid(), 0);
}

TEST(GameMemeoyController, ATouchTurnsOneCardAndTapsWhileBusyOrOnTurnedCardsAreIgnored) {
    MemoryScene s(false);
    eng::Camera* camera = eng::Camera::main(s.w.world());
    auto screenOf = [&](eng::Object* card) {
        const eng::Vec3 p = camera->worldToScreenPoint(card->transform().position());
        return eng::Vec2(p.x, p.y);
    };
    auto press = [&](eng::Object* card, int frames) {
        s.w->input().setPointer(screenOf(card), true);
        s.w.step(frames);
        s.w->input().setPointer(screenOf(card), false);
        s.w.step();
    };

    // While dealing, taps do nothing.
    s.game().RestartGame();
    s.w.step(2);
    ASSERT_TRUE(s.game().isDealing);
    press(s.cards()[0], 1);
    EXPECT_EQ(s.game().uncoveredCards, 0);
    s.settle();

    auto pairs = s.byPair();
    eng::Object* a = pairs[0][0];
    eng::Object* b = pairs[1][0];
    eng::Object* c = pairs[0][1];
    // One press turns one card; held on and dragged onto another card, it turns nothing more.
    s.w->input().setPointer(screenOf(a), true);
    s.w.step(30);
    s.w->input().setPointer(screenOf(b), true);
    s.w.step(5);
    s.w->input().setPointer(screenOf(b), false);
    s.w.step();
    s.settle();
    EXPECT_EQ(s.game().uncoveredCards, 1);
    EXPECT_TRUE(s.faceUp(a));
    EXPECT_FALSE(s.props(b).selected);
    // The same card again: ignored.
    press(a, 1);
    EXPECT_EQ(s.game().uncoveredCards, 1);
    EXPECT_EQ(s.game().TurnsRunning(), 0);
    // A second card starts turning; a tap on a third while it turns is ignored.
    s.w->input().setPointer(screenOf(b), true);
    s.w.step();
    s.w->input().setPointer(screenOf(b), false);
    s.w.step();
    ASSERT_EQ(s.game().uncoveredCards, 2);
    press(c, 1);
    EXPECT_FALSE(s.props(c).selected);
    s.settle();
    EXPECT_EQ(s.game().step, 3);
    EXPECT_FALSE(s.faceUp(a));
    EXPECT_FALSE(s.faceUp(b));

    // Solved cards ignore taps.
    s.move(a, c);
    ASSERT_TRUE(s.props(a).solved);
    press(a, 1);
    EXPECT_EQ(s.game().uncoveredCards, 0);
}

TEST(GameMemeoyController, AMismatchShowsBothCardsHalfASecondAndCountsTheMoveOnceWhileTheyTurnBack) {
    MemoryScene s;
    auto pairs = s.byPair();
    eng::Object* a = pairs[0][0];
    eng::Object* b = pairs[1][0];
    s.game().UncoverCard(*a);
    s.settle();
    s.game().UncoverCard(*b);
    // The second turn (a quarter second), then both stay up for the 0.5 s check.
    s.w.advance(0.25 + 0.45);
    EXPECT_TRUE(s.faceUp(a) && s.faceUp(b));
    EXPECT_EQ(s.game().step, 4);
    // The face-down turns run alongside the end of the move; no input gets in meanwhile.
    s.w.advance(0.1);
    EXPECT_EQ(s.game().TurnsRunning(), 3);
    EXPECT_EQ(s.game().step, 3);
    // The move has ended; the two cards are still turning back.
    s.w.advance(0.07);
    EXPECT_EQ(s.game().TurnsRunning(), 2);
    EXPECT_TRUE(s.game().isUncovering);
    s.game().UncoverCard(*pairs[0][1]);
    EXPECT_FALSE(s.props(pairs[0][1]).selected);
    s.settle();
    EXPECT_EQ(s.game().step, 3);
    EXPECT_EQ(s.game().totalMoves, 1);
    EXPECT_FALSE(s.faceUp(a) || s.faceUp(b));
    EXPECT_FALSE(s.props(a).selected || s.props(b).selected);
}

TEST(GameMemeoyController, EachGameOverPaysOnlyWhatWasNotPaidYetAlsoAfterAContinue) {
    MemoryScene s;
    const int start = s.balance();
    s.sdk->setReady(kRewardedVideoPlacement, true);
    s.solveDeck(); // 2 coins
    for (int i = 0; i < 4; ++i) s.mismatch();
    // The last move's mismatch ended the game once, and its cards still turned back.
    ASSERT_TRUE(s.game().is_gameover);
    EXPECT_TRUE(s.game().gameads->activeSelf());
    EXPECT_FALSE(s.game().gameover->activeSelf());
    EXPECT_EQ(s.balance(), start + 2);
    for (eng::Object* c : s.cards()) EXPECT_FALSE(s.faceUp(c));

    // Someone else's video, or another placement, does not continue this game.
    s.sdk->finish(kRewardedVideoPlacement, AdShowResult::Finished);
    EXPECT_TRUE(s.game().is_gameover);
    s.game().ShowRewardedAd();
    ASSERT_TRUE(s.game().frame->videoAdShowing);
    s.sdk->finish(kVideoPlacement, AdShowResult::Finished);
    EXPECT_TRUE(s.game().is_gameover);
    s.sdk->finish(kRewardedVideoPlacement, AdShowResult::Finished);
    EXPECT_FALSE(s.game().is_gameover);
    EXPECT_EQ(s.game().step, s.game().maxstep);
    EXPECT_TRUE(s.game().gamemain->activeSelf());

    s.solveDeck(); // the same cards: 2 more coins
    EXPECT_EQ(s.game().coin, 4);
    s.sdk->setReady(kRewardedVideoPlacement, false);
    for (int i = 0; i < 4; ++i) s.mismatch();
    ASSERT_TRUE(s.game().gameover->activeSelf());
    EXPECT_EQ(s.balance(), start + 4);
    EXPECT_EQ(s.text(s.game().label_youcoin), "4");

    // A restart starts a new game's count.
    s.game().RestartGame();
    s.settle();
    s.solveDeck();
    s.game().ButtonIsExitGame();
    s.game().ButtonYes();
    EXPECT_EQ(s.balance(), start + 6);
}

TEST(GameMemeoyController, RestartingWhileTheLastCardsTurnBackDealsAFreshDeckThatTakesTaps) {
    MemoryScene s;
    for (int i = 0; i < 3; ++i) s.mismatch();
    auto pairs = s.byPair();
    s.game().UncoverCard(*pairs[0][0]);
    s.settle();
    s.game().UncoverCard(*pairs[1][0]);
    // Game over comes 0.1 s after the two cards start turning back; restart at once.
    for (int i = 0; i < 200 && !s.game().gameover->activeSelf(); ++i) s.w.step();
    ASSERT_TRUE(s.game().gameover->activeSelf());
    ASSERT_GT(s.game().TurnsRunning(), 0);
    s.game().RestartGame();
    s.settle();
    EXPECT_EQ(s.game().TurnsRunning(), 0);
    EXPECT_FALSE(s.game().is_gameover);
    for (eng::Object* c : s.cards()) EXPECT_FALSE(s.faceUp(c));
    s.game().UncoverCard(*s.cards()[0]);
    EXPECT_EQ(s.game().uncoveredCards, 1);
    s.settle();
    EXPECT_TRUE(s.faceUp(s.cards()[0]));
}

TEST(GameMemeoyController, TheExitDialogStopsInputAndNoResumesOnlyAGameThatWasRunning) {
    MemoryScene s;
    s.w->setInputScript(std::make_shared<eng::InputScript>(eng::InputScript().key(0, eng::Key::Escape)));
    s.w.step(2);
    ASSERT_TRUE(s.game().gameisexit->activeSelf());
    s.game().UncoverCard(*s.cards()[0]);
    EXPECT_EQ(s.game().uncoveredCards, 0);
    s.game().ButtonNo();
    EXPECT_FALSE(s.game().gameisexit->activeSelf());
    s.game().UncoverCard(*s.cards()[0]);
    EXPECT_EQ(s.game().uncoveredCards, 1);
    s.settle();

    // Out of moves with the offer up, the dialog's No keeps the game over.
    s.sdk->setReady(kRewardedVideoPlacement, true);
    s.game().RestartGame();
    s.settle();
    for (int i = 0; i < 4; ++i) s.mismatch();
    ASSERT_TRUE(s.game().gameads->activeSelf());
    s.game().ButtonIsExitGame();
    s.game().ButtonNo();
    EXPECT_TRUE(s.game().is_gameover);

    // From the game-over panel the back key leaves for the hub.
    s.game().CloseGameAds();
    ASSERT_TRUE(s.game().gameover->activeSelf());
    s.sdk->setReady(kVideoPlacement, false);
    s.game().ButtonIsExitGame();
    s.game().ButtonIsExitGame();
    if (s.sdk->interstitialShows() > 0) s.sdk->closeInterstitial();
    for (int i = 0; i < 200 && s.w->activeSceneName() != "LittleGameSelector"; ++i) s.w.step();
    EXPECT_EQ(s.w->activeSceneName(), "LittleGameSelector");
    EXPECT_LE(s.sdk->interstitialShows(), 1);
}

TEST(GameMemoryScene, RunsTenSecondsWithoutAnError) {
    MemoryScene s;
    s.w.advance(10);
    EXPECT_EQ(s.w.log().count(eng::LogLevel::Error), 0);
}

} // namespace
} // namespace game
