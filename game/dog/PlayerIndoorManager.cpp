/*
 * Keeps the roster of owned dogs and decides who controls each one. Building the roster gives
 * every owned dog a tag, which is its index in the roster and also picks its floor slot and dirt
 * manager. Dogs are frozen while being placed and released after a short settling wait. Selecting
 * a dog hands the previous one back to its own behaviour, then gives the new one either to the
 * player or to its AI. Washing, talking, rewards and the daily reset all work from this selection
 * or these tags.
 */
#include "game/dog/PlayerIndoorManager.hpp"

#include <array>
#include <string_view>

#include "engine/core/StaticReset.hpp"
#include "engine/core/World.hpp"
#include "engine/nav/NavAgent.hpp"
#include "game/care/BaseReaction.hpp"
#include "game/care/DirtyManager.hpp"
#include "game/dog/PLayerBase.hpp"
#include "game/dog/PLayerBaseAI.hpp"
#include "game/dog/PLayerIndoorAI.hpp"
#include "game/dog/PLayerMove.hpp"
#include "game/dog/PlayerAniController.hpp"
#include "game/dog/PlayerInfo.hpp"
#include "game/frame/AudioManager.hpp"
#include "game/frame/GameSaveManager.hpp"
#include "game/frame/ObjectPoolManager.hpp"
#include "game/frame/ThirdPersonCameraRig.hpp"

namespace game {

eng::Ref<PlayerIndoorManager> PlayerIndoorManager::instance;
std::string PlayerIndoorManager::CurrentPlayerName;
int PlayerIndoorManager::current_list_tag = 0;
// The name and tag are static and outlive a single manager, so they are reset separately from the
// instance.
static const eng::StaticReset resetSelectedDog{[] {
    PlayerIndoorManager::CurrentPlayerName.clear();
    PlayerIndoorManager::current_list_tag = 0;
}};

namespace {
// Dogs stand still this long after being placed, before they move again.
constexpr float kSettleSeconds = 0.2f;
constexpr int kRewardCoins = 2;
const eng::Vec3 kRewardLift{0, 1.2f, 0};
// The washroom models, one per dog, in this order.
constexpr std::array<std::string_view, 8> kWashOrder{"DogA", "DogB", "DogC", "DogD", "DogE", "DogF", "DogG", "DogH"};

// The profile, even for a dog whose object has not been active yet.

template <class T>
void turn(PLayerBase& dog, bool enabled) {
    if (T* c = dog.getComponent<T>()) c->setEnabled(enabled);
}

// A dog moved while its agent was off must not walk on along the old path.
void enableAgent(PLayerBase& dog) {
    if (auto* agent = dog.getComponent<eng::NavAgent>()) {
        agent->setEnabled(true);
        agent->warp(dog.transform().position());
    }
}

// Stops the dog from moving by any of its three means. Disabling PLayerMove also releases the
// camera rig, through PLayerMoveBase::onDisable. Whoever freezes a dog has to hand control back
// later.
void freeze(PLayerBase& dog) {
    turn<eng::NavAgent>(dog, false);
    turn<PLayerMove>(dog, false);
    turn<PLayerIndoorAI>(dog, false);
}

template <class T>
T* at(const std::vector<eng::Ref<T>>& list, int index) {
    // Null for a tag of -1, an index past the end or an object that is gone, so callers test only
    // the result.
    return index >= 0 && index < static_cast<int>(list.size()) ? list[static_cast<std::size_t>(index)].get() : nullptr;
}
} // namespace

void PlayerIndoorManager::onCreate() { instance = this; }

void PlayerIndoorManager::onStart() {
    InitPlayerVisible();
    CurrentPlayerName.clear();
}

void PlayerIndoorManager::onDestroy() {
    // A newer manager may already have taken the place; it must not be cleared by the old one.
    if (instance == this) instance = nullptr;
}

void PlayerIndoorManager::InitPlayerVisible() {
    _player_move_snap.clear();
    if (_player_move.empty()) return;
    for (const eng::Ref<PLayerBase>& ref : _player_move) {
        PLayerBase* dog = ref.get();
        if (!dog) continue;
        PlayerInfo* info = dog->profile();
        const bool owned = info && info->IsBuy();
        dog->object().setActive(owned);
        if (owned) {
            // Owned dogs close ranks: if the first and third of three are owned, their tags are 0
            // and 1, the second gets -1, and the third dog stands in slot 1.
            _player_move_snap.emplace_back(dog);
        } else if (info) {
            info->SetPlayerTag(-1);
        }
    }
    for (int i = 0; i < GetPlayerLength(); ++i) {
        PLayerBase& dog = *_player_move_snap[static_cast<std::size_t>(i)];
        dog.profile()->SetPlayerTag(i);
        freeze(dog);
        // Moved while its agent is off; enableAgent later warps the agent here. A dog with no slot
        // stays where it is.
        if (eng::Object* slot = at(_playerposition, i)) dog.transform().setPosition(slot->transform().position());
    }
    // The dog shop rebuilds the roster under a current dog; its slot may have changed.
    if (PLayerBase* current = _current_player.get())
        if (const int tag = current->profile()->GetPlayerTag(); tag >= 0) current_list_tag = tag;
    // A rebuild during the settling wait restarts it, so the dogs are released once, after the
    // last placement.
    stopRoutine(settleRoutine_);
    settleRoutine_ = startRoutine(settleRoster());
}

eng::Routine PlayerIndoorManager::settleRoster() {
    co_await eng::seconds(kSettleSeconds);
    for (const eng::Ref<PLayerBase>& ref : _player_move_snap)
        if (PLayerBase* dog = ref.get()) {
            enableAgent(*dog);
            // Switched on after the agent is back at the dog's position, because the AI walks with
            // the agent.
            turn<PLayerIndoorAI>(*dog, true);
        }
}

void PlayerIndoorManager::giveBackOwnBehaviour(PLayerBase& dog) {
    dog.profile()->SetIsSelect(false);
    // Steering ends before the agent and the AI come on, so two of them never move the dog at
    // once.
    turn<PLayerMove>(dog, false);
    // Steering switched the agent off; a dog acting on its own walks with it.
    enableAgent(dog);
    turn<PLayerIndoorAI>(dog, true);
}

void PlayerIndoorManager::SetCurrentPLayer(int player_tag, bool is_move_model) {
    // A tag of -1 deselects. current_list_tag keeps its last value, so ShowReward still has a slot
    // to use.
    if (player_tag == -1) {
        if (PLayerBase* dog = _current_player.get()) {
            dog->profile()->SetIsSelect(false);
            turn<PLayerIndoorAI>(*dog, true);
        }
        _current_player = nullptr;
        CurrentPlayerName.clear();
        return;
    }
    PLayerBase* dog = at(_player_move_snap, player_tag);
    // An unknown tag leaves the present selection untouched.
    if (!dog) return;
    // Only one dog is current; the one before goes back to acting on its own.
    if (PLayerBase* previous = _current_player.get(); previous && previous != dog) giveBackOwnBehaviour(*previous);
    current_list_tag = player_tag;
    _current_player = dog;
    PlayerInfo& info = *dog->profile();
    CurrentPlayerName = info.PlayerName;
    info.SetIsSelect(true);
    // Acts on _current_player, so it has to follow the assignment above.
    SetCurrentPlayerScriptsEnable(is_move_model, false);
    eng::ifLive(_camera, [&](ThirdPersonCameraRig& rig) { rig.SetAnchor(&dog->object()); });
}

void PlayerIndoorManager::applyControl(PLayerBase& dog, bool is_move_model) {
    turn<PLayerMove>(dog, is_move_model);
    turn<PLayerIndoorAI>(dog, !is_move_model);
    // Enabling the AI keeps the state it was in before, so it is sent to idle explicitly.
    if (!is_move_model)
        if (auto* ai = dog.getComponent<PLayerIndoorAI>()) ai->ChangeToIdle();
}

void PlayerIndoorManager::SetCurrentPlayerScriptsEnable(bool is_move_model, bool is_resetpos) {
    PLayerBase* dog = _current_player.get();
    if (!dog) return;
    if (!is_resetpos) {
        applyControl(*dog, is_move_model);
        return;
    }
    // Frozen for the whole move back to the slot; resetToSlot gives control back once the dog has
    // settled.
    freeze(*dog);
    startRoutine(resetToSlot(_current_player, is_move_model));
}

eng::Routine PlayerIndoorManager::resetToSlot(eng::Ref<PLayerBase> dog, bool is_move_model) {
    if (PLayerBase* d = dog.get()) {
        if (eng::Object* slot = at(_playerposition, current_list_tag))
            d->transform().setPosition(slot->transform().position());
        d->transform().setEulerAngles({0, kSlotYaw, 0});
    }
    co_await eng::seconds(kSettleSeconds);
    // The dog may have gone during the wait, so it is looked up again. The agent comes first,
    // because PLayerMove switches it off again when the player takes over.
    eng::ifLive(dog, [&](PLayerBase& d) {
        enableAgent(d);
        applyControl(d, is_move_model);
    });
}

void PlayerIndoorManager::SetCurrentPlayerWashRoomPosition() { startRoutine(showWashModel()); }

eng::Routine PlayerIndoorManager::showWashModel() {
    co_await eng::seconds(kSettleSeconds);
    for (const eng::Ref<eng::Object>& model : _player_wash)
        eng::ifLive(model, [](eng::Object& m) {
            if (m.activeSelf()) m.setActive(false);
        });
    // Read after the wait, so a selection changed meanwhile decides which model appears. With no
    // dog selected, all models stay hidden.
    PLayerBase* dog = _current_player.get();
    if (!dog) co_return;
    const std::string& name = dog->profile()->PlayerName;
    for (int i = 0; i < static_cast<int>(kWashOrder.size()); ++i) {
        // The position of the name is the index of its model: DogC is found at 2 and shows
        // _player_wash[2].
        if (kWashOrder[static_cast<std::size_t>(i)] != name) continue;
        if (eng::Object* model = at(_player_wash, i)) {
            model->setActive(true);
            _current_index = i;
        }
        co_return;
    }
}

eng::Object* PlayerIndoorManager::GetWashPlayer() const { return at(_player_wash, _current_index); }

void PlayerIndoorManager::SetCurrentPlayerToVoiceState() {
    PLayerBase* dog = _current_player.get();
    if (!dog) return;
    _animation_control = dog->m_Animation;
    freeze(*dog);
}

void PlayerIndoorManager::SetPLayerReaction(BaseReaction* reaction, bool /*is_run*/) {
    PLayerBase* dog = _current_player.get();
    if (!dog || !reaction) return;
    auto* behaviour = dog->getComponent<PLayerBaseAI>();
    // Only a dog acting on its own takes a reaction; a steered or frozen one ignores it.
    if (behaviour && behaviour->enabled()) reaction->SetPLayerReaction(*behaviour);
}

// Returns the roster dog with this tag, whether or not it is selected, and null if its object is
// inactive.
PLayerBase* PlayerIndoorManager::GetCurrentPlayer(int tag) const {
    PLayerBase* dog = at(_player_move_snap, tag);
    return dog && dog->object().activeSelf() ? dog : nullptr;
}

// Starts a new day for the whole roster: the care flags are cleared, and the day and energy are
// passed as changes, not as new values. Dogs that are not owned are not in the roster and are
// skipped.
void PlayerIndoorManager::ChangeAllPlayerData() {
    for (int i = 0; i < GetPlayerLength(); ++i) {
        PLayerBase* dog = _player_move_snap[static_cast<std::size_t>(i)].get();
        if (!dog) continue;
        PlayerInfo& info = *dog->profile();
        info.SetIsBirstles(false);
        info.SetIsFood(false);
        info.SetIsWater(false);
        info.SetIsCleanFloor(false);
        info.SetDay(+1);
        info.SetEnergy(+1000);
        if (DirtyManager* dirt = at(_all_dirtymanager, i)) dirt->ResetData();
    }
}

void PlayerIndoorManager::SetCurrentPlayerRunOrWalk(bool is_run) {
    // The choice is stored on this dog's PLayerMove, so it stays with the dog and does not carry
    // over to the next one selected.
    if (PLayerBase* dog = _current_player.get())
        if (auto* move = dog->getComponent<PLayerMove>()) move->SetIsCanRun(is_run);
}

void PlayerIndoorManager::ShowReward() {
    AudioManager::PlayButtonGetCoin();
    // The effect appears over the slot, not over wherever the dog has walked to. The coins are
    // added even when there is no slot.
    if (eng::Object* slot = at(_playerposition, current_list_tag))
        ObjectPoolManager::Spawn(rewardeffect.get(), slot->transform().position() + kRewardLift,
                                 slot->transform().rotation());
    if (GameSaveManager* save = Singleton<GameSaveManager>::Instance()) save->AddCurrentCoin(kRewardCoins);
}

} // namespace game
