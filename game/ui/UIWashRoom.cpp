/*
 * Runs the wash on two tags: CurrentStepTag is the step due, TargetStepTag the tool in hand, 0 for
 * none, and work counts only while they match. SettargetStep starts and stops a tool,
 * ChangeProgress turns its drags into bar progress or foam changes, and onUpdate lets
 * CheckCurrentStep close a step through finishStep. The soap creates the foam that the rinse and
 * the towel then work on, held in _paopaoalist with a done flag at the same index in
 * _paopaoalist_is. Step 5 means the wash is over until onEnable starts a new one.
 */
#include "game/ui/UIWashRoom.hpp"

#include <algorithm>
#include <cmath>

#include "engine/anim/Animator.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/core/World.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/Physics.hpp"
#include "engine/render/Camera.hpp"
#include "engine/tween/Tween.hpp"
#include "engine/ui/UiDragItem.hpp"
#include "game/dog/GameIndoorControl.hpp"
#include "game/dog/PlayerIndoorManager.hpp"
#include "game/frame/AudioManager.hpp"
#include "game/frame/GameSaveManager.hpp"
#include "game/frame/Singleton.hpp"
#include "game/ui/DragAndDropItem.hpp"

namespace game {

namespace {
constexpr float kRayLength = 50;
constexpr float kFull = 100;
constexpr const char* kTowel = "DownWashRoom4";
constexpr const char* kTowelHeld = "DownWashRoom4_1";

eng::Object* child(eng::Object* o, const char* name) {
    if (!o) return nullptr;
    for (eng::Object* c : o->children())
        if (c->name() == name) return c;
    return nullptr;
}

eng::Animator* washDogAnimator() {
    const PlayerIndoorManager* roster = PlayerIndoorManager::instance.get();
    eng::Object* model = roster ? roster->GetWashPlayer() : nullptr;
    return model ? model->getComponentInChildren<eng::Animator>() : nullptr;
}
} // namespace

void UIWashRoom::onCreate() { instance = this; }

void UIWashRoom::onDestroy() {
    if (instance == this) instance = nullptr;
}

// Each opening starts a fresh wash, so a half-done one is not resumed. The done flags and the step
// have to be set before ChangeUIItem, which works out the ticks, covers and draggable tools from
// them.
void UIWashRoom::onEnable() {
    eng::ifLive(_top_sprite, [](eng::UiImage& banner) { banner.sprite = "DownWashRoom1"; });
    clearFoam();
    progress_num = 0;
    last_progress_num = 0;
    CurrentStepTag = 1;
    TargetStepTag = 0;
    ChangeProgressNum(0);
    is_washroomA = is_washroomB = is_washroomC = is_washroomD = false;
    ChangeUIItem();
}

void UIWashRoom::onUpdate() {
    // Finishing a step moves CurrentStepTag on while TargetStepTag still names the old tool, so
    // the next step is not checked until its own tool is picked up.
    if (CurrentStepTag == TargetStepTag) CheckCurrentStep();
}

eng::Object* UIWashRoom::tool(int step) const {
    switch (step) {
    case 1: return Item_SpriteA.get();
    case 2: return Item_SpriteB.get();
    case 3: return Item_SpriteC.get();
    case 4: return Item_SpriteD.get();
    default: return nullptr;
    }
}

eng::Object* UIWashRoom::toolPart(int step, const char* name) const { return child(tool(step), name); }

// The held tool's nozzle, from the interface into the room in front of the camera; the
// pointer itself while the nozzle mark has not been laid out.
eng::Vec3 UIWashRoom::nozzle(int step, eng::Vec2 pointer) const {
    eng::Object* cube = child(toolPart(step, "Sprite"), "Cube");
    if (const auto* mark = cube ? cube->getComponent<eng::UiWidget>() : nullptr; mark && mark->laidOut()) {
        const eng::UiRect r = mark->screenBounds();
        // The bounds count y down from the top and the pointer counts it up, so the mark's centre
        // is flipped: on a screen 1000 high, a mark at y 200 with height 40 gives 1000 - 220 =
        // 780.
        pointer = {r.x + r.w * 0.5f, world().input().screenSize().y - (r.y + r.h * 0.5f)};
    }
    if (screenToWorld) return screenToWorld(pointer, kJetDepth);
    const eng::Camera* camera = eng::Camera::main(world());
    return camera ? camera->screenToWorldPoint({pointer, kJetDepth}) : eng::Vec3{0};
}

// The rinse sweeps across the screen and the towel wipes what lies under the finger, so foam
// is compared in the room camera's frame: x across the screen, y up it, z away from it. With
// no camera the room's own axes serve.
eng::Vec3 UIWashRoom::inView(eng::Vec3 p) const {
    const eng::Camera* camera = eng::Camera::main(world());
    return camera ? camera->object().transform().inverseTransformPoint(p) : p;
}

std::optional<UIWashRoom::DogHit> UIWashRoom::dogUnder(eng::Vec2 pointer) const {
    // A hook set in hitDog replaces the ray altogether. Otherwise the ray tests only the Player
    // layer, so things on other layers do not block it, and a miss or no camera gives an empty
    // result.
    if (hitDog) return hitDog(pointer);
    const eng::Camera* camera = eng::Camera::main(world());
    if (!camera) return std::nullopt;
    const auto hit = eng::Physics::of(world()).raycast(camera->screenPointToRay(pointer), kRayLength,
                                                       world().layers().mask({"Player"}));
    if (!hit) return std::nullopt;
    return DogHit{&hit->collider->object(), hit->point};
}

// The looping water and scrub sounds: one at a time, started again once it has run out.
void UIWashRoom::keepPlaying(const eng::AudioClipPtr& clip) {
    const eng::AudioSource* source = AudioManager::GetPLayAudioSource(_clip_tag);
    if (!(source && source->isPlaying()) && clip) _clip_tag = AudioManager::PlaySound(clip);
}

// Takes 1 to 4 for the tool in hand and 0 for none. The tag is stored even when it is not the step
// due: sound and animation start all the same, but ChangeProgress and onUpdate then do nothing
// with it.
void UIWashRoom::SettargetStep(int tag_num) {
    if (tag_num == 1 || tag_num == 3) {
        if (_water_clip) _clip_tag = AudioManager::PlaySound(_water_clip);
        eng::ifLive(_water_effect, [](eng::Object& jet) { jet.setActive(true); });
    } else if (tag_num == 2 || tag_num == 4) {
        if (_ca_clip) _clip_tag = AudioManager::PlaySound(_ca_clip);
    } else if (tag_num == 0) {
        eng::ifLive(_water_effect, [](eng::Object& jet) { jet.setActive(false); });
    }
    TargetStepTag = tag_num;
    eng::UiImage* towel = nullptr;
    if (eng::Object* sprite = toolPart(4, "Sprite")) towel = sprite->getComponent<eng::UiImage>();
    if (tag_num >= 1 && tag_num <= 4) {
        if (eng::Animator* a = washDogAnimator()) a->setBool("Wash", true);
        if (tag_num == 4 && towel) towel->sprite = kTowelHeld;
    } else if (tag_num == 0) {
        if (eng::Animator* a = washDogAnimator()) a->setBool("Wash", false);
        if (towel && towel->sprite != kTowel) towel->sprite = kTowel;
    }
}

void UIWashRoom::ChangeProgress(eng::Vec2 /*delta*/, eng::Vec2 pointer) {
    if (TargetStepTag != CurrentStepTag) return;
    const int step = CurrentStepTag;
    const eng::Object* jet = _water_effect.get();
    if (jet && jet->activeSelf() && (step == 1 || step == 3)) {
        const eng::Vec3 at = nozzle(step, pointer);
        eng::ifLive(_water_effect, [&](eng::Object& j) { j.transform().setPosition(at); });
        keepPlaying(_water_clip);
    }
    bool overDog = false;
    if (step == 2) {
        if (const auto hit = dogUnder(pointer)) {
            overDog = true;
            // Foam follows progress, not distance: at 10 progress a second, a blob is due about
            // every 0.2 seconds over the dog. The progress compared here does not yet include the
            // share this call adds further down.
            if (progress_num - last_progress_num >= kFoamEvery) {
                last_progress_num = progress_num;
                spawnFoam(*hit);
            }
        }
        keepPlaying(_ca_clip);
    } else if (step == 3) {
        const eng::Vec3 at = inView(nozzle(3, pointer));
        for (std::size_t i = 0; i < _paopaoalist.size(); ++i) {
            eng::Object* foam = _paopaoalist[i].get();
            if (!foam || _paopaoalist_is[i]) continue;
            // Only x counts, so the jet rinses a whole column of foam at any height or depth: with
            // the jet at x 0.30, blobs from 0.25 to 0.35 are reached.
            if (std::abs(inView(foam->transform().position()).x - at.x) <= kRinseReach) {
                _paopaoalist_is[i] = true;
                eng::tween::scaleTo(*foam, eng::Vec3{kRinsedScale}, kFoamTweenSeconds);
            }
        }
    } else if (step == 4) {
        const auto hit = dogUnder(pointer);
        const eng::Vec3 on = hit ? inView(hit->point) : eng::Vec3{0};
        for (std::size_t i = 0; i < _paopaoalist.size(); ++i) {
            eng::Object* foam = _paopaoalist[i].get();
            if (!foam) continue;
            const eng::Vec3 p = inView(foam->transform().position());
            // The target takes the blob's own depth, which leaves only the distance across the
            // view: a blob 0.06 to the side is wiped, one at 0.09 is not.
            SetVec = {on.x, on.y, p.z};
            if (glm::distance(p, SetVec) <= kTowelReach) {
                // Hidden rather than destroyed, so the blob keeps its place in both lists and the
                // share below still counts it; clearFoam destroys it later.
                foam->setActive(false);
                _paopaoalist_is[i] = true;
            }
        }
        keepPlaying(_ca_clip);
    }

    if (step == 1 || (step == 2 && overDog)) {
        // Each call adds one frame's time, so going from 0 to 100 takes 10 seconds of calls made
        // once a frame. The cap keeps the bar's value from passing 1.
        progress_num = std::min(progress_num + world().time().delta() * kProgressRate, kFull);
        ChangeProgressNum(progress_num / kFull);
    } else if (step == 3 || step == 4) {
        // With no foam on the dog there is nothing left to rinse or dry.
        const std::size_t all = _paopaoalist_is.size();
        // The share of blobs done, from 0 to 1: 12 of 48 gives 0.25. Without the casts, integer
        // division would give 0 until the last blob.
        ChangeProgressNum(all == 0 ? 1.0f : static_cast<float>(GetIsTrueCount()) / static_cast<float>(all));
    }
}

void UIWashRoom::spawnFoam(const DogHit& hit) {
    if (PaoPao.empty()) return;
    const auto pick = static_cast<std::size_t>(world().random().range(0, static_cast<int>(PaoPao.size())));
    const eng::Object* original = PaoPao[pick].get();
    if (!original) return;
    eng::Object* parent = hit.object ? hit.object->parent() : nullptr;
    eng::Object& foam = world().instantiate(*original, parent);
    foam.setActive(true);
    foam.transform().setPosition(hit.point);
    foam.transform().localScale = eng::Vec3{0};
    eng::tween::scaleTo(foam, eng::Vec3{kFoamScale}, kFoamTweenSeconds);
    // Both lists grow together, so one index names a blob and its flag. A new blob starts as not
    // yet rinsed.
    _paopaoalist.emplace_back(&foam);
    _paopaoalist_is.push_back(false);
}

void UIWashRoom::clearFoam() {
    for (const eng::Ref<eng::Object>& foam : _paopaoalist)
        if (eng::Object* f = foam.get()) world().destroy(*f);
    _paopaoalist.clear();
    _paopaoalist_is.clear();
}

int UIWashRoom::GetIsTrueCount() const {
    return static_cast<int>(std::count(_paopaoalist_is.begin(), _paopaoalist_is.end(), true));
}

void UIWashRoom::ChangeProgressNum(float num) {
    eng::ifLive(_slider, [&](eng::UiProgressBar& bar) { bar.value = num; });
}

void UIWashRoom::finishStep(int next, const char* banner) {
    CurrentStepTag = next;
    ChangeUIItem();
    if (banner) eng::ifLive(_top_sprite, [&](eng::UiImage& b) { b.sprite = banner; });
}

void UIWashRoom::CheckCurrentStep() {
    // Also true with no foam at all, as 0 equals 0, so the rinse and the towel then each finish as
    // soon as they are picked up.
    const bool allFoamDone = GetIsTrueCount() == static_cast<int>(_paopaoalist_is.size());
    switch (CurrentStepTag) {
    case 1:
        if (progress_num < kFull) return;
        if (washRoom_righ) AudioManager::PlaySound(washRoom_righ);
        progress_num = 0;
        is_washroomA = true;
        finishStep(2, "DownWashRoom2");
        return;
    case 2:
        if (progress_num < kFull) return;
        if (washRoom_righ) AudioManager::PlaySound(washRoom_righ);
        progress_num = 0;
        last_progress_num = 0;
        is_washroomB = true;
        finishStep(3, "DownWashRoom3");
        return;
    case 3:
        if (!allFoamDone) return;
        if (washRoom_righ) AudioManager::PlaySound(washRoom_righ);
        is_washroomC = true;
        finishStep(4, "DownWashRoom4");
        // The foam stays on the dog for the towel.
        std::fill(_paopaoalist_is.begin(), _paopaoalist_is.end(), false);
        return;
    case 4:
        if (!allFoamDone) return;
        is_washroomD = true;
        // Step 5 has no case in the switch, so this branch is not entered again and the reward is
        // paid once per wash.
        finishStep(5, nullptr);
        CheckRewards();
        clearFoam();
        return;
    default: return;
    }
}

void UIWashRoom::ChangeUIItem() {
    // At step 2, for instance, tool 1 has its tick, tool 2 can be dragged and tools 3 and 4 are
    // covered. At step 5 none can be dragged and all four are ticked.
    for (int step = 1; step <= 4; ++step) {
        const bool current = step == CurrentStepTag;
        if (eng::Object* sprite = toolPart(step, "Sprite")) {
            if (auto* drag = sprite->getComponent<eng::UiDragItem>()) drag->interactable = current;
            if (auto* item = sprite->getComponent<DragAndDropItem>()) item->setEnabled(current);
        }
        // A tool waits under its cover until the steps before it are done; the shower never does.
        if (CurrentStepTag <= 4)
            if (eng::Object* cover = toolPart(step, "Hide")) cover->setActive(step > 1 && step > CurrentStepTag);
        const bool done[] = {is_washroomA, is_washroomB, is_washroomC, is_washroomD};
        if (eng::Object* tick = toolPart(step, "Right")) tick->setActive(done[step - 1]);
    }
}

void UIWashRoom::payWash() {
    if (GameSaveManager* save = Singleton<GameSaveManager>::Instance())
        save->AddCurrentCoin(world().random().range(kMinCoins, kMaxCoins + 1));
}

// Paid at once, so closing the panel during the celebration loses nothing.
void UIWashRoom::CheckRewards() {
    payWash();
    startRoutine(celebrate());
}

eng::Routine UIWashRoom::celebrate() {
    if (_hecai) AudioManager::PlaySound(_hecai);
    for (const eng::Ref<eng::ParticleEmitter>* side : {&_left_effect, &_right_effect})
        eng::ifLive(*side, [](eng::ParticleEmitter& e) {
            e.object().setActive(true);
            e.play();
        });
    // The rest runs 0.8 seconds later, so the coin effect is looked up only then and passed over
    // if it has gone.
    co_await eng::seconds(kCoinsAfter);
    if (_getcoin) AudioManager::PlaySound(_getcoin);
    eng::ifLive(_coin_effect, [](eng::ParticleEmitter& e) {
        e.object().setActive(true);
        e.play();
    });
}

void UIWashRoom::ButtonBack() {
    AudioManager::PlayButtonClick();
    eng::ifLive(GameIndoorControl::instance,
                [](GameIndoorControl& c) { c.SetGamePlayerMoveModelToSelectPlayerModel(); });
}

} // namespace game
