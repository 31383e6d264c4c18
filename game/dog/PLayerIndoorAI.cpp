/*
 * Drives a dog that acts on its own: it idles, picks a reaction from its slot's group, walks to
 * the target it is given and lets the reaction decide what follows. The ChangeTo methods enter a
 * state and start its animation, the Check methods run per frame and keep the mood icon current,
 * and the End methods disarm the state before starting what comes next. Delayed follow-ups compare
 * the state serial, so a dog that has moved on is left alone. Swipes count only while idle,
 * rubbing only while being brushed.
 */
#include "game/dog/PLayerIndoorAI.hpp"

#include <cmath>

#include "engine/core/World.hpp"
#include "engine/nav/NavAgent.hpp"
#include "engine/physics/CharacterController.hpp"
#include "engine/render/Camera.hpp"
#include "engine/tween/Tween.hpp"
#include "engine/ui/UiCanvas.hpp"
#include "engine/ui/UiImage.hpp"
#include "game/care/BaseReaction.hpp"
#include "game/care/UIBirstles.hpp"
#include "game/dog/Petting.hpp"
#include "game/dog/PlayerAniController.hpp"
#include "game/dog/PlayerIndoorManager.hpp"
#include "game/dog/PlayerInfo.hpp"
#include "game/frame/AudioManager.hpp"
#include "game/frame/GameSaveManager.hpp"
#include "game/frame/ScreenRequests.hpp"
#include "game/frame/Singleton.hpp"

namespace game {

namespace {
constexpr float kWalkSpeed = 1.2f;
constexpr float kRunSpeed = 2.5f;
constexpr float kArriveDistance = 0.1f;
constexpr float kTurnRate = 15;
constexpr float kFaceSeconds = 1.2f;
constexpr float kAfterMeal = 0.3f;
constexpr float kAfterStandUp = 2.0f;
constexpr float kAfterWash = 0.3f;
constexpr float kMoodEvery = 3.0f;
constexpr float kMoodLift = 0.8f;
constexpr float kSwipeMin = 15;
// Points per second while the finger moves, so reaching kBrushFull takes about 10 seconds of
// rubbing.
constexpr float kBrushRate = 10;
constexpr float kBrushCreditStep = 5;
constexpr float kBrushFull = 100;
constexpr int kPromptClean = 3;

// Height is left out, so a target point above or below the dog's origin can still count as
// reached.
float floorDistance(const eng::Vec3& a, const eng::Vec3& b) { return std::hypot(a.x - b.x, a.z - b.z); }

// The camera on screen, looked up once a frame for all the dogs (the look-up walks the scene).
eng::Camera* mainCameraThisFrame(eng::World& world) {
    static eng::Ref<eng::Camera> camera;
    static std::uint64_t frame = ~0ull;
    static const eng::World* seenIn = nullptr;
    // Frame numbers alone could match between two worlds, so the world is compared too. A missing
    // or destroyed camera is looked up again on the next call, even within the same frame.
    if (frame != world.time().frameCount() || seenIn != &world || !camera) {
        camera = eng::Camera::main(world);
        frame = world.time().frameCount();
        seenIn = &world;
    }
    return camera.get();
}
} // namespace

void PLayerIndoorAI::onCreate() {
    PLayerBaseAI::onCreate();
    if (!_charactercontroller) _charactercontroller = getComponent<eng::CharacterController>();
}

// The agent moves the dog while this behaviour is on, so the character controller is switched off
// to keep the two from both driving it.
void PLayerIndoorAI::onEnable() {
    eng::ifLive(agent, [](eng::NavAgent& a) { a.setEnabled(true); });
    eng::ifLive(_charactercontroller, [](eng::CharacterController& c) { c.setEnabled(false); });
    eng::ifLive(playertitle, [](eng::UiImage& icon) { icon.object().setActive(true); });
}

// While steered or frozen the icon would stay where the dog was last seen.
void PLayerIndoorAI::onDisable() {
    eng::ifLive(playertitle, [](eng::UiImage& icon) { icon.object().setActive(false); });
}

void PLayerIndoorAI::onStart() {
    // The agent carries the dog; turning is done here, toward where it is heading.
    eng::ifLive(agent, [](eng::NavAgent& a) { a.updatesRotation = false; });
    eng::ifLive(playertitle, [](eng::UiImage& icon) { icon.object().setActive(true); });
    timechangetitleadd = kMoodEvery; // the first mood shows at once
    ChangeToIdle();
}

std::string PLayerIndoorAI::MoodSprite(float happy, int pick) {
    // Exactly 50 still counts as unhappy: with pick 3, 51 gives Happy3 and 50 gives HappyNo3.
    return (happy > 50 ? "Happy" : "HappyNo") + std::to_string(pick);
}

void PLayerIndoorAI::updateMoodIcon() {
    placeMoodIcon();
    timechangetitleadd += world().time().delta();
    if (timechangetitleadd < kMoodEvery) return;
    timechangetitleadd = 0;
    eng::UiImage* icon = playertitle.get();
    if (!icon || !info) return;
    const float happy = info->GetHappy();
    // The upper bound is left out, as the index pick in RandomAction also relies on, so picks run
    // from 1 to 5 for Happy and from 1 to 4 for HappyNo.
    icon->sprite = MoodSprite(happy, happy > 50 ? world().random().range(1, 6) : world().random().range(1, 5));
}

void PLayerIndoorAI::placeMoodIcon() {
    eng::UiImage* icon = playertitle.get();
    eng::Camera* camera = mainCameraThisFrame(world());
    if (!icon || !camera) return;
    // The interface's space is that of the canvas the icon lives on.
    if (!canvas_ || canvasOf_ != icon)
        for (eng::Object* o = &icon->object(); o; o = o->parent())
            if (auto* c = o->getComponent<eng::UiCanvas>()) {
                // The nearest canvas above the icon is remembered, so the parents are climbed
                // again only when the icon changes or the canvas is gone.
                canvas_ = c;
                canvasOf_ = icon;
                break;
            }
    eng::UiCanvas* canvas = canvas_.get();
    if (!canvas) return;
    const eng::Vec2 screen = world().input().screenSize();
    const eng::Vec3 p = camera->worldToScreenPoint(transform().position() + eng::Vec3{0, kMoodLift, 0}, screen);
    icon->alpha = p.z > 0 ? 1.0f : 0.0f; // behind the camera: nothing to point at
    const float scale = canvas->scaleFor(screen);
    icon->setAnchor({0, 0});
    // Pixels become canvas units, and y is flipped to count from the opposite edge. On a 1080 by
    // 1920 screen with scale 2, the point (540, 1200) lands at (270, 360).
    icon->setPosition({p.x / scale, (screen.y - p.y) / scale});
}

void PLayerIndoorAI::playIdle() {
    eng::ifLive(m_Animation, [](PlayerAniController& a) { a.MStartIdleAnimation(); });
}

eng::Routine PLayerIndoorAI::afterIfUnchanged(float seconds, void (PLayerIndoorAI::*then)()) {
    // The serial is compared rather than the state, because the dog may have left and re-entered
    // the same state during the wait. If it stood up and was sent walking within the 2 s, the
    // serial has risen and the follow-up is dropped.
    const std::uint64_t serial = stateSerial();
    co_await eng::seconds(seconds);
    if (stateSerial() == serial && enabled()) (this->*then)();
}

// ---- Idle

void PLayerIndoorAI::ChangeToIdle() {
    PLayerBaseAI::ChangeToIdle();
    playIdle();
}

// For a selected dog the base check is skipped, so its idle count stands still rather than
// starting over, and goes on from there once the dog is no longer selected.
void PLayerIndoorAI::CheckIdle() {
    if (const PlayerAniController* a = m_Animation.get(); a && a->IsAnimationPlaying()) playIdle();
    updateMoodIcon();
    // The dog the player has picked waits for the player.
    if (!(info && info->IsSelect())) PLayerBaseAI::CheckIdle();
}

void PLayerIndoorAI::CheckIdleEnd() {
    // Disarming comes first: the reaction picked next may enter a new state at once, and disarming
    // afterwards would switch off that state's check.
    PLayerBaseAI::CheckIdleEnd();
    RandomAction();
}

void PLayerIndoorAI::RandomAction() {
    const PlayerIndoorManager* roster = PlayerIndoorManager::instance.get();
    if (!roster || !info) return;
    const int slot = info->GetPlayerTag();
    // The slot is the dog's index into the reaction groups. A slot outside the list, or one
    // without a group, ends the pick and leaves the dog's state as it is.
    if (slot < 0 || slot >= static_cast<int>(roster->_player_reaction.size())) return;
    eng::Object* group = roster->_player_reaction[static_cast<std::size_t>(slot)].get();
    if (!group) return;
    // Rebuilt for each pick, so the choice is made among the reactions the group holds now.
    _player_allreaction.clear();
    for (BaseReaction* r : group->getComponentsInChildren<BaseReaction>()) _player_allreaction.emplace_back(r);
    if (_player_allreaction.empty()) return;
    const int pick = world().random().range(0, static_cast<int>(_player_allreaction.size()));
    eng::ifLive(_player_allreaction[static_cast<std::size_t>(pick)],
                [&](BaseReaction& reaction) { reaction.SetPLayerReaction(*this); });
}

// ---- Move

void PLayerIndoorAI::SetTarget(eng::Transform* to, BaseReaction* reaction, bool run) {
    // A null target keeps the previous one, while a null reaction does replace the old one and
    // makes the walk end in idle. Target, reaction and is_run are all set before ChangeToMove,
    // which reads the target and is_run straight away.
    if (to) target = &to->object();
    current_reaction = reaction;
    is_run = run;
    ChangeToMove();
}

void PLayerIndoorAI::ChangeToMove() {
    PLayerBaseAI::ChangeToMove();
    eng::ifLive(m_Animation, [&](PlayerAniController& a) { is_run ? a.MStartRun() : a.MStartWalk(); });
    eng::NavAgent* a = agent.get();
    const eng::Object* to = target.get();
    if (!a || !to) return;
    a->speed = is_run ? kRunSpeed : kWalkSpeed;
    // CheckMoveEnd stops the agent on each arrival, so it has to be resumed before it is sent
    // anywhere new.
    a->resume();
    a->setDestination(to->transform().position());
}

void PLayerIndoorAI::CheckMove() {
    updateMoodIcon();
    const eng::Object* to = target.get();
    if (!to) {
        // The target object can be destroyed during the walk; ending the move here still lets the
        // reaction or idle take over.
        CheckMoveEnd();
        return;
    }
    const eng::Vec3 at = transform().position();
    const eng::Vec3 goal = to->transform().position();
    snap_posA = {goal.x, goal.z};
    snap_posB = {at.x, at.z};
    if (floorDistance(at, goal) <= kArriveDistance) {
        CheckMoveEnd();
        return;
    }
    const eng::NavAgent* a = agent.get();
    // A point off the walkable floor (a tap under the sofa) is reached as near as the floor
    // allows; the walk ends there rather than going on on the spot.
    if (a && a->isActiveAndEnabled() && !a->hasPath()) {
        CheckMoveEnd();
        return;
    }
    const eng::Vec3 heading = a ? a->desiredVelocity() : eng::Vec3{0};
    // An agent that is hardly moving has no usable heading, so the dog keeps the way it faces. The
    // limit is on the squared speed: 1e-6 means 0.001.
    if (heading.x * heading.x + heading.z * heading.z < 1e-6f) return;
    // The yaw is measured from +z toward +x: a heading of (1, 0, 0) gives 90 degrees and (0, 0, 1)
    // gives 0.
    const float yaw = glm::degrees(std::atan2(heading.x, heading.z));
    // At 60 frames a second this is 0.25, a quarter of the remaining turn per frame. The cap at 1
    // keeps frames longer than 1/15 s from turning past the heading.
    const float t = std::min(1.0f, world().time().delta() * kTurnRate);
    transform().setRotation(glm::slerp(transform().rotation(), eng::quatFromEuler({0, yaw, 0}), t));
}

void PLayerIndoorAI::CheckMoveEnd() {
    PLayerBaseAI::CheckMoveEnd();
    eng::ifLive(agent, [](eng::NavAgent& a) { a.stop(); });
    // With a reaction set, the reaction decides the dog's next state; a walk without one simply
    // ends in idle.
    if (BaseReaction* reaction = current_reaction.get())
        reaction->PLayerReactionEnd(*this);
    else
        ChangeToIdle();
}

void PLayerIndoorAI::PLayerReactionEnd(eng::Transform* face_position) {
    if (!face_position) return;
    eng::Transform& t = transform();
    // lookAt turns the dog at once and is used only to work out the final rotation. The old
    // rotation is then put back so that the tween starts from it.
    start_r = t.rotation();
    t.lookAt(face_position->position());
    end_r = t.rotation();
    t.setRotation(start_r);
    // Stays upright: only the heading turns.
    eng::tween::rotateTo(object(), {0, eng::eulerFromQuat(end_r).y, 0}, kFaceSeconds);
}

// ---- Sit

void PLayerIndoorAI::ChangeToSit() {
    PLayerBaseAI::ChangeToSit();
    eng::ifLive(m_Animation, [](PlayerAniController& a) { a.MStartSitDown(); });
}

void PLayerIndoorAI::CheckSit() {
    updateMoodIcon();
    PLayerBaseAI::CheckSit();
}

void PLayerIndoorAI::CheckSitEnd() {
    PLayerBaseAI::CheckSitEnd();
    eng::ifLive(m_Animation, [](PlayerAniController& a) { a.MStartStandUp(); });
    // The wait leaves time for standing up before a new reaction can send the dog walking.
    startRoutine(afterIfUnchanged(kAfterStandUp, &PLayerIndoorAI::RandomAction));
}

// ---- Bristles (brushing)

void PLayerIndoorAI::ChangeToBristles() {
    PLayerBaseAI::ChangeToBristles();
    // Each brushing starts from zero; the points in britlesadd not yet credited carry over from
    // the last one.
    _current_bristles_value = 0;
    playIdle();
}

void PLayerIndoorAI::CheckBristles() {
    updateMoodIcon();
    if (_current_bristles_value >= kBrushFull) CheckBristlesEnd();
}

void PLayerIndoorAI::CheckBristlesEnd() {
    // Disarming first keeps the next frame from finding the value still full and giving the reward
    // a second time.
    PLayerBaseAI::CheckBristlesEnd();
    if (info) info->SetIsBirstles(true);
    playIdle();
    eng::ifLive(PlayerIndoorManager::instance, [](PlayerIndoorManager& r) { r.ShowReward(); });
}

// ---- Eating and drinking

void PLayerIndoorAI::ChangeToEatFood() {
    PLayerBaseAI::ChangeToEatFood();
    eng::ifLive(m_Animation, [](PlayerAniController& a) { a.MStartStartEat(); });
}

void PLayerIndoorAI::CheckEatFood() {
    updateMoodIcon();
    PLayerBaseAI::CheckEatFood();
}

void PLayerIndoorAI::CheckEatFoodEnd() {
    PLayerBaseAI::CheckEatFoodEnd();
    finishMeal(false);
}

void PLayerIndoorAI::ChangeToEatWater() {
    PLayerBaseAI::ChangeToEatWater();
    eng::ifLive(m_Animation, [](PlayerAniController& a) { a.MStartStartEat(); });
}

void PLayerIndoorAI::CheckEatWater() {
    updateMoodIcon();
    PLayerBaseAI::CheckEatWater();
}

void PLayerIndoorAI::CheckEatWaterEnd() {
    PLayerBaseAI::CheckEatWaterEnd();
    finishMeal(true);
}

// Runs once per meal: the check that calls it has just been switched off.
void PLayerIndoorAI::finishMeal(bool water) {
    eng::ifLive(m_Animation, [](PlayerAniController& a) { a.MStartEndEat(); });
    // Going back to idle waits 0.3 s, so that the idle animation does not cut off the end of the
    // meal straight away.
    startRoutine(afterIfUnchanged(kAfterMeal, &PLayerIndoorAI::ChangeToIdle));
    if (info) water ? info->SetIsWater(true) : info->SetIsFood(true);
    // One unit of the matching stock is used up at the end of the meal, so a meal broken off by
    // another state costs nothing.
    if (GameSaveManager* save = Singleton<GameSaveManager>::Instance())
        water ? save->AddCurrentWater(-1) : save->AddCurrentEat(-1);
    eng::ifLive(PlayerIndoorManager::instance, [](PlayerIndoorManager& r) { r.ShowReward(); });
}

// ---- Wash

void PLayerIndoorAI::ChangeToWash() {
    PLayerBaseAI::ChangeToWash();
    playIdle();
}

// Washing has no time limit: this check does not end it, so CheckWashEnd has to be called from
// outside the state's own frame check.
void PLayerIndoorAI::CheckWash() { updateMoodIcon(); }

void PLayerIndoorAI::CheckWashEnd() {
    PLayerBaseAI::CheckWashEnd();
    startRoutine(afterIfUnchanged(kAfterWash, &PLayerIndoorAI::RandomAction));
}

// ---- Touch

void PLayerIndoorAI::TouchMoveBegin(eng::Vec3 p) { _move_begin = p; }

void PLayerIndoorAI::TouchMoveEnd(eng::Vec3 p) {
    if (_current_state != PlayerState::Idle || !info) return;
    const eng::Vec3 d = p - _move_begin;
    // Short movements and a dog without energy are turned away before any animation, sound or
    // petting happens.
    if (glm::length(eng::Vec2{d.x, d.y}) <= kSwipeMin || info->GetEnergy() <= 0) return;
    PlayerAniController* a = m_Animation.get();
    const eng::AudioClipPtr* clip = nullptr;
    // The longer axis decides, and a tie counts as vertical: (30, -12) is a stroke to the right,
    // while (10, -40) takes the back animation and clip.
    if (std::abs(d.x) > std::abs(d.y)) {
        if (d.x > 0) {
            if (a) a->MStartHitRight();
            clip = &rightclip;
        } else {
            if (a) a->MStartHitLeft();
            clip = &leftclip;
        }
    } else if (d.y > 0) {
        if (a) a->MStartHitFront();
        clip = &frontclip;
    } else {
        if (a) a->MStartHitBack();
        clip = &backclip;
    }
    if (*clip) AudioManager::PlaySound(*clip);
    PetDog(*this, *info);
}

void PLayerIndoorAI::TouchMoveBody(eng::Vec3 p) {
    if (_current_state != PlayerState::Bristles) return;
    // A finger resting on one spot earns nothing, since the same point twice in a row is ignored.
    if (p == _position_move_last) return;
    _position_move_last = p;
    // The gain depends on time, not on distance: a 0.02 s frame with movement gives 0.2 points,
    // however far the finger went.
    const float gain = world().time().delta() * kBrushRate;
    britlesadd += gain;
    // The cap keeps the progress shown below from passing 1.
    _current_bristles_value = std::min(_current_bristles_value + gain, kBrushFull);
    if (britlesadd >= kBrushCreditStep) {
        // Cleanliness is credited in steps of about 5 points, roughly every half second of
        // rubbing, so the prompt is not raised on every move. The whole sum is handed over,
        // including any part above 5, before it returns to zero.
        if (info) info->SetClean(britlesadd);
        const float credit = britlesadd;
        ScreenRequests::StatPrompt.raise(kPromptClean, credit);
        britlesadd = 0;
    }
    const float progress = _current_bristles_value / kBrushFull;
    eng::ifLive(UIBirstles::instance, [&](UIBirstles& u) { u.ChangeProgressNum(progress, p); });
}

} // namespace game
