/*
 * Runs a pairs card game deck after deck, from dealing to paying out. CreateDeck lays out the
 * cards and starts dealRoutine, which flies them to their places; after that onUpdate passes a
 * fresh press through TakePress to UncoverCard, and the uncoverCard routine turns the card. The
 * turn of a move's second card judges the move, then deals the next deck, ends the game or lets
 * play go on. isDealing, isUncovering, is_gameover and uncoveredCards together decide whether a
 * press counts. The exit dialog, coin payment and leaving go through MiniGameFrame.
 */
#include "game/minigames/memory/GameMemeoyController.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>

#include "engine/audio/AudioSource.hpp"
#include "engine/core/World.hpp"
#include "engine/input/Input.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/Physics.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/tween/Tween.hpp"
#include "engine/ui/SpriteAtlas.hpp"
#include "engine/ui/UiLabel.hpp"
#include "engine/ui/UiProgressBar.hpp"
#include "engine/ui/UiSystem.hpp"
#include "game/ads/MobileAdsManager.hpp"
#include "game/minigames/MiniGameFrame.hpp"
#include "game/minigames/memory/CardProperties.hpp"

namespace game {

namespace {
// Cards, targets and shadows are found again by these tags, so other objects in the world must not
// carry them.
constexpr const char* kCardTag = "Card";
constexpr const char* kDestinationTag = "Destination";
constexpr const char* kShadowTag = "CardShadow";

// A turn crosses edge-on at 90 degrees (face up) or 270 (face down): from there the other side shows.
bool pastEdge(float angle) { return (angle >= 90 && angle < 180) || (angle >= 270 && angle < 360); }
} // namespace

// Copies the setup but not the play in progress: score, picked cards and running routines are left
// out and start from their defaults. A new setting must be added to this list too, or clones lose
// it.
GameMemeoyController::GameMemeoyController(const GameMemeoyController& other)
    : eng::Clonable<GameMemeoyController>(other), spriteCardsBack(other.spriteCardsBack),
      spriteCardsFront(other.spriteCardsFront), spriteCardShadow(other.spriteCardShadow),
      uncoverTime(other.uncoverTime), dealTime(other.dealTime), checkPairTime(other.checkPairTime),
      cardsPadding(other.cardsPadding), pairCount(other.pairCount), shadow(other.shadow),
      shadowOffsetX(other.shadowOffsetX), shadowOffsetY(other.shadowOffsetY),
      dealingStartPosition(other.dealingStartPosition), soundDealCard(other.soundDealCard),
      soundButtonClick(other.soundButtonClick), soundUncoverCard(other.soundUncoverCard),
      soundFoundPair(other.soundFoundPair), soundNoPair(other.soundNoPair), label_socre(other.label_socre),
      label_bestscore(other.label_bestscore), label_coin(other.label_coin), slider_step(other.slider_step),
      label_step(other.label_step), gamemain(other.gamemain), gameover(other.gameover), gameisexit(other.gameisexit),
      gameads(other.gameads), label_youscore(other.label_youscore), label_youcoin(other.label_youcoin),
      label_youbestScore(other.label_youbestScore), frame(other.frame) {}

// Smallest number whose square holds all the cards: 12 cards give 4, since 3 * 3 is too few. It is
// at least 1, so CreateDeck can divide by it.
int GameMemeoyController::CardsPerColumn(int cardCount) {
    int rows = 1;
    while (rows * rows < cardCount) ++rows;
    return rows;
}

// ---------------------------------------------------------------- lifecycle

void GameMemeoyController::onCreate() {
    if (!frame) frame = object().getComponent<MiniGameFrame>();
    if (!frame) frame = &object().addComponent<MiniGameFrame>();
    eng::ifLive(frame, [this](MiniGameFrame& f) {
        f.exitDialog = gameisexit;
        // The callbacks hold a Ref instead of a bare this, so a call that comes after the
        // controller is gone does nothing.
        const eng::Ref<GameMemeoyController> self(this);
        f.onBackKey = [self] { eng::ifLive(self, [](GameMemeoyController& g) { g.ButtonIsExitGame(); }); };
        f.onRewardedContinue = [self] { eng::ifLive(self, [](GameMemeoyController& g) { g.ContinueAfterVideo(); }); };
    });
}

void GameMemeoyController::onStart() {
    audio_ = getComponent<eng::AudioSource>();
    // Must be in place before InitData, because dealing the first deck already plays sounds.
    if (!audio_) audio_ = &object().addComponent<eng::AudioSource>();
    InitData();
}

void GameMemeoyController::InitData() {
    coin = 0;
    // Reset together with coin, as GameOver pays the difference between the two.
    coinPaid_ = 0;
    score = 0;
    step = 0;
    maxstep = 0;
    bestscore = world().prefs().getInt(kBestScoreKey, 0);
    is_gameover = false;
    SetPanel(gamemain, true);
    SetPanel(gameover, false);
    SetPanel(gameads, false);
    eng::ifLive(frame, [](MiniGameFrame& f) { f.HideExitDialog(); });
    WriteScoreLabels();
    // pairCount and level_add are not reset above, so a restart goes on from the deck size
    // reached.
    CreateDeck();
}

void GameMemeoyController::RestartGame() {
    Play(soundButtonClick);
    InitData();
}

void GameMemeoyController::DealCards() { CreateDeck(); }

// ---------------------------------------------------------------- dealing

void GameMemeoyController::CreateDeck() {
    // level_add counts the decks dealt at the current pairCount. When the quota is used up the
    // deck grows by one pair, and the increment below makes this deck the first of the new size.
    if (level_add >= kDecksPerPairCount) {
        level_add = 0;
        pairCount = std::min(pairCount + 1, kMaxPairs);
    }
    ++level_add;
    // At least one pair keeps maxstep above zero, whatever pairCount was set to from outside.
    pairCount = std::clamp(pairCount, 1, kMaxPairs);

    // Two moves for each pair: 6 pairs give 12 moves.
    maxstep = step = 2 * pairCount;
    WriteStep();

    // Whatever the last deck still had running goes with it.
    for (eng::RoutineId id : turnRoutines_) stopRoutine(id);
    turnRoutines_.clear();
    if (dealRoutine_) stopRoutine(dealRoutine_);
    // Stopped turns never reach the line that counts them down, so the count and its flag are
    // reset here; otherwise presses would stay blocked.
    turnsRunning_ = 0;
    isUncovering = false;

    isDealing = true;
    // Destroyed at once, because the tag searches that follow would otherwise still find the old
    // cards. The routines have to be stopped first, as dealRoutine holds plain pointers to these
    // objects.
    for (const char* name : {"DeckParent", "Temp"})
        if (eng::Object* old = world().find(name)) world().destroyNow(*old);
    for (auto& card : selectedCards) card = nullptr;
    uncoveredCards = 0;
    totalMoves = 0;

    const int backs = static_cast<int>(spriteCardsBack.size());
    // With no backs set there is nothing to draw from, so the index stays 0 and the sprite name
    // empty.
    chosenCardsBack = backs > 0 ? world().random().range(0, backs) : 0;
    const std::string back = backs > 0 ? spriteCardsBack[static_cast<std::size_t>(chosenCardsBack)] : std::string();
    // Shuffling indices and keeping the first pairCount of them gives each pair a different face.
    // If there are fewer faces than pairs, the later pairs get an empty sprite name.
    std::vector<int> faces(spriteCardsFront.size());
    std::iota(faces.begin(), faces.end(), 0);
    Extensions::Shuffle(faces, world().random());
    faces.resize(std::min(faces.size(), static_cast<std::size_t>(pairCount)));
    chosenCardsFront = faces;

    // Each pair number goes in twice before the shuffle: 3 pairs start as 0, 0, 1, 1, 2, 2.
    std::vector<int> pairs;
    for (int p = 0; p < pairCount; ++p) pairs.insert(pairs.end(), {p, p});
    Extensions::Shuffle(pairs, world().random());

    // The back's size sets the grid; its art is drawn at twice the size and shown at half scale.
    cardSize_ = {100, 140};
    // Without an atlas, or when the back is not in it, the 100 by 140 size stands.
    if (const eng::SpriteAtlas* atlas = world().service<eng::SpriteAtlas>())
        if (const auto* region = atlas->find(back))
            cardSize_ = {std::floor(region->w * 0.5f), std::floor(region->h * 0.5f)};
    const float w = cardSize_.x, h = cardSize_.y;
    const eng::Vec2 art{2 * w, 2 * h};

    eng::Object& deckParent = world().createObject("DeckParent");
    eng::Object& temp = world().createObject("Temp");

    const int n = 2 * pairCount;
    const int perColumn = CardsPerColumn(n);
    eng::Vec2 lo{std::numeric_limits<float>::max()}, hi{std::numeric_limits<float>::lowest()};
    std::vector<eng::Object*> targets;
    for (int i = 0; i < n; ++i) {
        // Columns are filled one after the other: with 4 to a column, card 5 lands in column 1 at
        // place 1.
        const int column = i / perColumn, k = i % perColumn;
        const float x = static_cast<float>(column) * (w + static_cast<float>(cardsPadding));
        const float y = static_cast<float>(k) * (h + static_cast<float>(cardsPadding));

        eng::Object& card = world().createObject("Card", &deckParent);
        card.setTag(kCardTag);
        card.transform().setPosition(dealingStartPosition);
        auto addSide = [&](const char* name, const std::string& sprite, int order, bool mirrored) {
            eng::Object& side = world().createObject(name, &card);
            side.transform().localScale = eng::Vec3(0.5f);
            auto& r = side.addComponent<eng::SpriteRenderer>();
            r.sprite = sprite;
            r.size = art;
            r.sortingOrder = order;
            // The face is seen from behind once the card has turned, so it is drawn mirrored.
            r.flipX = mirrored;
        };
        const int pair = pairs[static_cast<std::size_t>(i)];
        const std::string face = pair < static_cast<int>(chosenCardsFront.size())
                                     ? spriteCardsFront[static_cast<std::size_t>(chosenCardsFront[pair])]
                                     : std::string();
        // The signs put the back on top of the face. uncoverCard swaps the sides by negating both
        // orders, so they must stay opposite and above the shadow's -2.
        addSide("CardFront", face, -1, true);
        addSide("CardBack", back, 1, false);
        auto& box = card.addComponent<eng::BoxCollider>();
        // Only the two sides are drawn at half scale, not the card itself, so the box takes the
        // card's size without doubling.
        box.size = {w, h, 2};
        card.addComponent<CardProperties>().pair = pair;

        // Targets hang under Temp, so fitting the deck later moves and scales them all in one go.
        eng::Object& target = world().createObject("Destination", &temp);
        target.setTag(kDestinationTag);
        target.transform().localPosition = {x, y, 0};
        targets.push_back(&target);

        if (shadow) {
            // The shadow is not a child of its card, so it has to be moved and turned separately.
            eng::Object& s = world().createObject("CardShadow", &deckParent);
            s.setTag(kShadowTag);
            s.transform().setPosition(dealingStartPosition);
            s.transform().localScale = eng::Vec3(0.5f);
            auto& r = s.addComponent<eng::SpriteRenderer>();
            r.sprite = spriteCardShadow;
            r.size = art;
            r.sortingOrder = -2;
        }
        lo = glm::min(lo, eng::Vec2(x - w, y - h));
        hi = glm::max(hi, eng::Vec2(x + w + shadowOffsetX, y + h + shadowOffsetY));
    }

    // Fit the deck to the table.
    float tableScale = 1;
    if (eng::Object* table = world().find("Table")) tableScale = table->transform().localScale.x;
    // Only the width sets the scale. With 12 cards 100 wide, padding 10 and no shadow offset, the
    // last column is at 220, hi.x is 320 and the divisor is 330.
    const float s = tableScale / (hi.x + static_cast<float>(cardsPadding));
    // In that example lo.x is -100, so the centre is 110, the middle of the columns at 0, 110 and
    // 220.
    const eng::Vec2 centre = 0.5f * (lo + hi);
    temp.transform().localPosition = {-s * centre.x, -s * centre.y, 0};
    temp.transform().localScale = eng::Vec3(s);
    deckParent.transform().localScale = eng::Vec3(s);
    // Scaled like the deck, since dealRoutine and FindShadow add these offsets to world positions.
    shadOffsetX = s * shadowOffsetX;
    shadOffsetY = s * shadowOffsetY;

    Play(soundButtonClick);
    // The id is kept so that CreateDeck can stop a deal that is still running.
    dealRoutine_ = startRoutine(dealRoutine());
}

// Flies the cards out one by one. Card, target and shadow are matched by index, which relies on
// the tag searches returning them in the order CreateDeck made them.
eng::Routine GameMemeoyController::dealRoutine() {
    const std::vector<eng::Object*> cards = world().findAllWithTag(kCardTag);
    const std::vector<eng::Object*> targets = world().findAllWithTag(kDestinationTag);
    const std::vector<eng::Object*> shadows = world().findAllWithTag(kShadowTag);
    const eng::Vec3 offset{shadOffsetX, shadOffsetY, 0};
    for (std::size_t i = 0; i < cards.size() && i < targets.size(); ++i) {
        const eng::Ref<eng::Object> card(cards[i]);
        const eng::Ref<eng::Object> shade(i < shadows.size() ? shadows[i] : nullptr);
        // Read as a world position, so it already includes the fit applied to Temp.
        const eng::Vec3 to = targets[i]->transform().position();
        Play(soundDealCard);
        float t = 0;
        while (t < 1) {
            // dealTime is a rate, not a length: a value of 4 takes a quarter of a second for each
            // card. The cap at 1 makes the card land exactly on its target.
            t = std::min(1.0f, t + dealTime * world().time().delta());
            eng::ifLive(card,
                        [&](eng::Object& c) { c.transform().setPosition(glm::mix(dealingStartPosition, to, t)); });
            eng::ifLive(shade, [&](eng::Object& c) {
                c.transform().setPosition(glm::mix(dealingStartPosition, to + offset, t));
            });
            co_await eng::nextFrame();
        }
    }
    isDealing = false;
    dealRoutine_ = 0;
}

// ---------------------------------------------------------------- input and turning

void GameMemeoyController::onUpdate() {
    eng::Input& input = world().input();

    // One press per touch: a touch that is already down never counts again, also when it
    // began while the cards were busy.
    const bool pressed = input.pointerHeld() || input.touchCount() > 0;
    const bool fresh = pressed && !isTouching;
    isTouching = pressed;
    if (isDealing || is_gameover) return;
    if (fresh && !isUncovering && uncoveredCards < 2) TakePress();
}

void GameMemeoyController::TakePress() {
    eng::Input& input = world().input();
    const eng::Touch* touch = input.touch(0);
    const eng::Vec2 point = touch ? touch->position : input.pointerPosition();
    // A press on a button or panel must not also turn the card behind it.
    if (eng::UiSystem::of(world()).pointerOverUi(point)) return;
    eng::Camera* camera = eng::Camera::main(world());
    if (!camera) return;
    const auto hit = eng::Physics::of(world()).raycast(camera->screenPointToRay(point));
    if (!hit || !hit->collider) return;
    eng::Object& card = hit->collider->object();
    if (card.compareTag(kCardTag)) UncoverCard(card);
}

// Repeats the checks of onUpdate so that UncoverCard holds by itself. A card without
// CardProperties is refused, which is why UncoverCard can use the component without testing it.
bool GameMemeoyController::CanTurn(eng::Object& card) const {
    const CardProperties* props = card.getComponent<CardProperties>();
    return props && !props->selected && !props->solved && !isDealing && !is_gameover && !isUncovering &&
           uncoveredCards < 2;
}

void GameMemeoyController::UncoverCard(eng::Object& card) {
    if (!CanTurn(card)) return;
    card.getComponent<CardProperties>()->selected = true;
    // CanTurn keeps uncoveredCards below 2, so the index is 0 or 1. Slot and count are set before
    // the turn starts because the routine reads both to know whether it judges the move.
    selectedCards[static_cast<std::size_t>(uncoveredCards)] = &card;
    ++uncoveredCards;
    StartTurn(card, true);
}

void GameMemeoyController::StartTurn(eng::Object& card, bool uncover) {
    // Counted before the routine's first frame, so no press slips in between.
    ++turnsRunning_;
    isUncovering = true;
    turnRoutines_.push_back(startRoutine(uncoverCard(eng::Ref<eng::Object>(&card), uncover)));
}

// Finds a card's shadow by place: the nearest one to the card's position plus the shadow offset,
// within a small tolerance for rounding. Works only for a card at rest in its place, and gives
// null when shadows are off.
eng::Object* GameMemeoyController::FindShadow(const eng::Object& card) const {
    const eng::Vec3 at = card.transform().position() + eng::Vec3(shadOffsetX, shadOffsetY, 0);
    eng::Object* best = nullptr;
    float bestDistance = 1e-3f + 1e-4f * std::abs(shadOffsetX);
    for (eng::Object* s : world().findAllWithTag(kShadowTag)) {
        const float d = glm::length(s->transform().position() - at);
        if (d <= bestDistance) {
            best = s;
            bestDistance = d;
        }
    }
    return best;
}

// Turns one card and, if it is the second of a move, settles the whole move. Turning face down
// uses the same routine with uncover false and skips the judging.
eng::Routine GameMemeoyController::uncoverCard(eng::Ref<eng::Object> card, bool uncover) {
    Play(soundUncoverCard);
    const eng::Ref<eng::Object> shade(card ? FindShadow(*card) : nullptr);
    std::vector<eng::Ref<eng::SpriteRenderer>> sides;
    if (card)
        for (eng::Object* child : card->children())
            if (auto* r = child->getComponent<eng::SpriteRenderer>()) sides.emplace_back(r);

    std::size_t flipped = 0;
    bool showingOtherSide = false;
    auto flipNext = [&] {
        // Negating the order brings the lower side to the top and sends the other below.
        eng::ifLive(sides[flipped], [](eng::SpriteRenderer& r) { r.sortingOrder = -r.sortingOrder; });
        ++flipped;
    };
    float t = 0;
    while (t < 1 && card) {
        // A rate like dealTime: 2 means half a second for a turn.
        t = std::min(1.0f, t + uncoverTime * world().time().delta());
        // Uncovering goes from 0 to 180 degrees and covering from 180 to 360, so the card keeps
        // turning the same way.
        const float angle = uncover ? 180 * t : 180 + 180 * t;
        const eng::Quat rotation = eng::quatFromEuler({0, angle, 0});
        card->transform().setRotation(rotation);
        eng::ifLive(shade, [&](eng::Object& s) { s.transform().setRotation(rotation); });
        // A slow frame can jump past the edge-on range; the other side still has to show.
        if (!showingOtherSide && (pastEdge(angle) || t >= 1)) showingOtherSide = true;
        if (showingOtherSide && flipped < sides.size()) flipNext(); // one side a frame
        if (t < 1) co_await eng::nextFrame();
    }
    while (showingOtherSide && flipped < sides.size()) flipNext();

    // Only the turn of a move's second card judges the move.
    const bool judgesMove = uncover && card && uncoveredCards == 2 && selectedCards[1] == card;
    if (judgesMove) {
        // Copies, because selectedCards is emptied further down. As Refs they can also be tested
        // again after the waits, when a card may be gone.
        const eng::Ref<eng::Object> first = selectedCards[0], second = selectedCards[1];
        CardProperties* a = first ? first->getComponent<CardProperties>() : nullptr;
        CardProperties* b = second ? second->getComponent<CardProperties>() : nullptr;
        // A missing card or component counts as no match.
        if (a && b && a->pair == b->pair) {
            Play(soundFoundPair);
            a->solved = b->solved = true;
            // The found pair hops once.
            for (const auto& c : {first, second})
                eng::ifLive(c, [](eng::Object& o) {
                    eng::tween::scaleTo(o, eng::Vec3(1.12f), 0.3f,
                                        {.ease = eng::Ease::OutQuad, .loop = eng::TweenLoop::PingPong, .cycles = 2});
                });
        } else {
            Play(soundNoPair);
            // This turn is still counted during the wait, so no third card can be turned while the
            // two are on show.
            co_await eng::seconds(checkPairTime);
            // Two more turns raise the count from 1 to 3. This routine's end leaves 2, and presses
            // open again when both cards are face down.
            for (const auto& c : {first, second}) eng::ifLive(c, [this](eng::Object& o) { StartTurn(o, false); });
        }
        for (const auto& c : {first, second})
            eng::ifLive(c, [](eng::Object& o) {
                if (auto* p = o.getComponent<CardProperties>()) p->selected = false;
            });
        ++totalMoves;
        uncoveredCards = 0;
        for (auto& c : selectedCards) c = nullptr;
        // Found or not, each judged move costs one step.
        --step;
        WriteStep();
        co_await eng::seconds(0.1f);

        bool allSolved = true;
        for (eng::Object* c : world().findAllWithTag(kCardTag))
            if (const auto* p = c->getComponent<CardProperties>(); p && !p->solved) allSolved = false;
        if (allSolved) {
            // Whole-number division: 5 pairs pay 3 coins, 6 pairs pay 4.
            coin += pairCount / 2 + 1;
            score += (pairCount * 10 + 1) * (maxstep - step + 1);
            if (score > bestscore) {
                bestscore = score;
                // Saved as soon as a deck is solved, so the record does not depend on how the game
                // ends.
                world().prefs().setInt(kBestScoreKey, bestscore);
            }
            WriteScoreLabels();
            // A found pair leaves no other turn running; this routine must not stop itself.
            turnRoutines_.clear();
            CreateDeck();
            // CreateDeck has already set the turn count back to zero, so this routine must not go
            // on to the steps below.
            co_return;
        }
        // Tested after the solved check, so finding the last pair with the last move deals a new
        // deck instead of ending the game.
        if (step <= 0) GameOver();
    }
    turnsRunning_ = std::max(0, turnsRunning_ - 1);
    isUncovering = turnsRunning_ > 0;
    co_await eng::nextFrame();
}

// ---------------------------------------------------------------- game over and continue

void GameMemeoyController::GameOver() {
    is_gameover = true;
    SetPanel(gamemain, false);
    bool videoReady = false;
    eng::ifLive(MobileAdsManager::Instance, [&](MobileAdsManager& ads) { videoReady = ads.IsRewardedVideoReady(); });
    if (videoReady)
        SetPanel(gameads, true);
    else
        ShowGameOverPanel();
    // A game can end more than once (a continue, the exit dialog): each end pays only what
    // the earlier ones did not.
    int unpaid = coin - coinPaid_;
    if (unpaid > 0) eng::ifLive(frame, [&unpaid](MiniGameFrame& f) { f.PayCoins(unpaid); });
    // coin stays the running total for the labels. If 4 coins were paid and a continue brings the
    // total to 7, the next end pays 3.
    coinPaid_ = coin;
}

// Only shows results. CloseGameAds also comes here, after GameOver has dealt with the coins.
void GameMemeoyController::ShowGameOverPanel() {
    SetPanel(gameads, false);
    SetPanel(gameover, true);
    eng::setText(label_youscore, score);
    eng::setText(label_youcoin, coin);
    eng::setText(label_youbestScore, bestscore);
}

void GameMemeoyController::ShowRewardedAd() {
    Play(soundButtonClick);
    // Only asks for the video; play resumes when the frame calls onRewardedContinue, which leads
    // to ContinueAfterVideo.
    eng::ifLive(frame, [](MiniGameFrame& f) { f.ShowRewardedAd(); });
}

// Goes on with the same deck and a full set of moves; found pairs, score and coins are kept.
void GameMemeoyController::ContinueAfterVideo() {
    step = maxstep;
    WriteStep();
    is_gameover = false;
    SetPanel(gamemain, true);
    SetPanel(gameover, false);
    SetPanel(gameads, false);
}

void GameMemeoyController::CloseGameAds() {
    Play(soundButtonClick);
    ShowGameOverPanel();
}

// ---------------------------------------------------------------- leaving

void GameMemeoyController::ButtonIsExitGame() {
    if (Shown(gameover)) {
        BackTOSelectGameScene();
        return;
    }
    MiniGameFrame* f = frame.get();
    // A second press while the dialog is up must stop here, or it would save the dialog's own
    // is_gameover as the state to return to.
    if (!f || f->IsExitDialogShowing()) return;
    Play(soundButtonClick);
    gameOverBeforeDialog_ = is_gameover;
    f->ShowExitDialog();
    // Serves as a pause: onUpdate and CanTurn refuse presses while it is set, but turns already
    // running go on.
    is_gameover = true;
}

void GameMemeoyController::ButtonYes() {
    Play(soundButtonClick);
    eng::ifLive(frame, [](MiniGameFrame& f) { f.HideExitDialog(); });
    // Yes ends the game rather than the scene, so the coins are paid and the usual end panels
    // appear.
    GameOver();
}

void GameMemeoyController::ButtonNo() {
    Play(soundButtonClick);
    eng::ifLive(frame, [](MiniGameFrame& f) { f.HideExitDialog(); });
    // A game that had already run out of moves stays over.
    is_gameover = gameOverBeforeDialog_;
}

void GameMemeoyController::BackTOSelectGameScene() {
    MiniGameFrame* f = frame.get();
    // A second tap while the scene is already closing must not call Leave again.
    if (!f || f->IsLeaving()) return;
    Play(soundButtonClick);
    f->Leave();
}

// ---------------------------------------------------------------- small helpers

void GameMemeoyController::WriteScoreLabels() {
    eng::setText(label_socre, score);
    eng::setText(label_bestscore, bestscore);
    eng::setText(label_youbestScore, bestscore);
    eng::setText(label_coin, coin);
}

void GameMemeoyController::WriteStep() {
    eng::setText(label_step, step);
    // 9 moves left of 12 fill the bar to 0.75; the test keeps a maxstep of zero from dividing.
    const float fraction = maxstep > 0 ? static_cast<float>(step) / static_cast<float>(maxstep) : 0.0f;
    eng::ifLive(slider_step, [fraction](eng::UiProgressBar& bar) { bar.value = std::clamp(fraction, 0.0f, 1.0f); });
}

void GameMemeoyController::Play(const eng::AudioClipPtr& clip) {
    if (!clip) return;
    eng::ifLive(audio_, [&](eng::AudioSource& source) { source.playOneShot(clip); });
}

void GameMemeoyController::SetPanel(const eng::Ref<eng::Object>& panel, bool shown) {
    eng::ifLive(panel, [shown](eng::Object& p) { p.setActive(shown); });
}

bool GameMemeoyController::Shown(const eng::Ref<eng::Object>& panel) const { return panel && panel->activeSelf(); }

} // namespace game
