/*
 * Hides the pickups at start, then uses a timer to offer them in list order. Each time the timer
 * runs out it restarts with a new random wait, and `currenttag` remembers whose turn is next.
 */
#include "game/care/CoinRewardManager.hpp"

#include "engine/core/World.hpp"
#include "game/frame/ObjectPoolManager.hpp"

namespace game {

namespace {
constexpr int kEffectCopies = 5;
constexpr int kShortestWait = 5;
constexpr int kLongestWait = 14;
} // namespace

void CoinRewardManager::onStart() {
    currenttag = 0;
    for (const eng::Ref<CoinReward>& reward : coinreward)
        if (reward) reward->object().setActive(false);
    if (Effect) ObjectPoolManager::New(*Effect, kEffectCopies);
}

// A hidden object gets no updates, so the timer stands still outside the overview.
void CoinRewardManager::onUpdate() {
    time_add += world().time().delta();
    if (time_add < max_time) return;
    time_add = 0;
    // The upper bound is exclusive, hence the + 1: whole waits from 5 to 14 seconds come out.
    max_time = static_cast<float>(world().random().range(kShortestWait, kLongestWait + 1));
    ShowRewardCoin();
}

void CoinRewardManager::ShowRewardCoin() {
    if (coinreward.empty()) return;
    // Brings a stale index back to the start, for example 4 when the list holds three pickups.
    if (currenttag < 0 || currenttag >= static_cast<int>(coinreward.size())) currenttag = 0;
    if (CoinReward* reward = coinreward[static_cast<std::size_t>(currenttag)].get())
        if (!reward->object().activeSelf()) reward->object().setActive(true);
    // The turn passes on even when the slot was empty or its pickup still waiting, so that round
    // offers nothing new. With three pickups the order is 0, 1, 2, 0.
    currenttag = (currenttag + 1) % static_cast<int>(coinreward.size());
}

} // namespace game
