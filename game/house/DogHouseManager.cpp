/*
 * Turns the kennel doors and forwards decoration requests to the kennel opened last. KennelDoor
 * events reach OpenDoor or CloseDoor, and both use turnDoor, which moves the stored angle and then
 * runs an end step: a bark after opening, music resumed after closing. OpenDoor sets
 * current_doghouse_tag and CloseDoor puts it back to -1; CurrentHouse turns that tag into the
 * target of the buy, select and price calls. With no kennel open, those calls change nothing and
 * answer false or 0.
 */
#include "game/house/DogHouseManager.hpp"

#include "engine/core/Object.hpp"
#include "engine/core/World.hpp"
#include "game/frame/AudioManager.hpp"
#include "game/frame/ScreenRequests.hpp"
#include "game/house/DogHouse.hpp"

namespace game {

eng::Ref<DogHouseManager> DogHouseManager::instance;

namespace {

eng::Object* leaf(eng::Object* kennel, const char* side) {
    eng::Object* frame = kennel ? kennel->findChild("DogHouseDoor") : nullptr;
    return frame ? frame->findChild(side) : nullptr;
}

// Pitch and roll are set to 0, so a leaf must be built with yaw alone or it would jump on its
// first turn.
void setYaw(eng::Object* o, float yaw) {
    if (o) o->transform().setLocalEulerAngles({0, yaw, 0});
}

} // namespace

void DogHouseManager::onCreate() { instance = this; }

void DogHouseManager::onDestroy() {
    // A newer manager may already have taken the slot; the check keeps the old one from clearing
    // it.
    if (instance == this) instance = nullptr;
}

void DogHouseManager::onEnable() {
    links_.join(ScreenRequests::KennelDoor, [this](int tag, bool open) {
        if (open)
            OpenDoor(tag);
        else
            CloseDoor(tag);
    });
}

void DogHouseManager::onDisable() { links_.leaveAll(); }

DogHouse* DogHouseManager::house(int house_tag) const {
    if (house_tag < 0 || house_tag >= static_cast<int>(_alldoghouse.size())) return nullptr;
    eng::Object* kennel = _alldoghouse[static_cast<std::size_t>(house_tag)].get();
    return kennel ? kennel->getComponent<DogHouse>() : nullptr;
}

// Grows doors_ to the kennel count when needed and reads the shut yaws once, before the first
// turn; reading them again mid-turn would take a half-open leaf for a shut one. The pointer leads
// into doors_, so a later resize can invalidate it.
DogHouseManager::Door* DogHouseManager::door(int house_tag) {
    if (house_tag < 0 || house_tag >= static_cast<int>(_alldoghouse.size())) return nullptr;
    if (doors_.size() < _alldoghouse.size()) doors_.resize(_alldoghouse.size());
    Door& d = doors_[static_cast<std::size_t>(house_tag)];
    if (!d.known) {
        // The leaves' shut pose is how the scene built them.
        eng::Object* kennel = _alldoghouse[static_cast<std::size_t>(house_tag)].get();
        if (eng::Object* l = leaf(kennel, "Left")) d.leftShut = l->transform().localEulerAngles().y;
        if (eng::Object* r = leaf(kennel, "Right")) d.rightShut = r->transform().localEulerAngles().y;
        d.known = true;
    }
    return &d;
}

float DogHouseManager::DoorOpening(int house_tag) const {
    if (house_tag < 0 || house_tag >= static_cast<int>(doors_.size())) return 0;
    // Halfway through the turn this is 90 / 180 = 0.5. Doors not used yet have no entry and fall
    // under the 0 above.
    return doors_[static_cast<std::size_t>(house_tag)].angle / kDoorTurn;
}

// A door still moving the other way is stopped where it is and turns back from there.
void DogHouseManager::turnDoor(int house_tag, float toAngle, std::function<void()> done) {
    Door* d = door(house_tag);
    if (!d) return;
    // The old tween must stop before a new one starts, or both would set the same leaves. d->angle
    // keeps the last value reached: a door closed at 60 degrees runs from 60 to 0, still over the
    // full kDoorSeconds.
    d->motion.kill();
    eng::Object* kennel = _alldoghouse[static_cast<std::size_t>(house_tag)].get();
    eng::Object* left = leaf(kennel, "Left");
    eng::Object* right = leaf(kennel, "Right");
    // Without both leaves the door jumps to its end angle and the end step runs at once, so the
    // bark or the music still follows.
    if (!left || !right) {
        d->angle = toAngle;
        if (done) done();
        return;
    }
    const float leftShut = d->leftShut, rightShut = d->rightShut;
    const eng::Ref<eng::Object> leftRef(left), rightRef(right);
    const eng::Ref<DogHouseManager> self(this);
    d->motion = eng::tween::valueTo(*right, d->angle, toAngle, kDoorSeconds,
                                    [self, house_tag, leftRef, rightRef, leftShut, rightShut](float a) {
                                        // The leaves turn in mirror image: with both shut at yaw
                                        // 0, an angle of 90 puts the left at 90 and the right at
                                        // -90.
                                        setYaw(leftRef.get(), leftShut + a);
                                        setYaw(rightRef.get(), rightShut - a);
                                        // The entry is found again by tag at each step, since a
                                        // Door pointer held across the turn could dangle after a
                                        // resize.
                                        if (DogHouseManager* m = self.get())
                                            m->doors_[static_cast<std::size_t>(house_tag)].angle = a;
                                    },
                                    {.ease = eng::Ease::InOutQuad, .onComplete = std::move(done)});
}

void DogHouseManager::OpenDoor(int house_tag) {
    if (!door(house_tag)) return;
    // Set before the turn begins, so decoration requests reach this kennel while its door is still
    // moving.
    current_doghouse_tag = house_tag;
    AudioManager::PauseMusic();
    if (opendoor) AudioManager::PlaySound(opendoor);
    const eng::Ref<DogHouseManager> self(this);
    // The turn can outlast the manager, so the end step holds a Ref and runs only if the manager
    // is still live.
    turnDoor(house_tag, kDoorTurn,
             [self, house_tag] { eng::ifLive(self, [&](DogHouseManager& m) { m.OpenDoorEnd(house_tag); }); });
}

void DogHouseManager::OpenDoorEnd(int house_tag) {
    // A kennel without an entry in dogclip opens silently.
    if (house_tag < 0 || house_tag >= static_cast<int>(dogclip.size())) return;
    if (const eng::AudioClipPtr& bark = dogclip[static_cast<std::size_t>(house_tag)]) AudioManager::PlaySound(bark);
}

void DogHouseManager::CloseDoor(int house_tag) {
    // Cleared ahead of the door check, so even an unknown tag ends the current selection.
    current_doghouse_tag = -1;
    if (!door(house_tag)) return;
    if (closedoor) AudioManager::PlaySound(closedoor);
    const eng::Ref<DogHouseManager> self(this);
    turnDoor(house_tag, 0, [self] { eng::ifLive(self, [](DogHouseManager& m) { m.CloseDoorEnd(); }); });
}

void DogHouseManager::CloseDoorEnd() { AudioManager::ResumeMusic(); }

void DogHouseManager::ChangeDogHouseDecoration(int kindnum, int v) {
    if (DogHouse* h = CurrentHouse()) h->ChangeDogHouseDecoration(kindnum, v);
}

void DogHouseManager::BuyDogHouseDecoration(int kindnum, int v) {
    if (DogHouse* h = CurrentHouse()) h->BuyDogHouseDecoration(kindnum, v);
}

void DogHouseManager::SetIsBuy(int kindnum, int v) {
    if (DogHouse* h = CurrentHouse()) h->SetIsBuy(kindnum, v);
}

bool DogHouseManager::GetIsBuy(int kindnum, int v) const {
    const DogHouse* h = CurrentHouse();
    return h && h->GetIsBuy(kindnum, v);
}

void DogHouseManager::SetIsSelect(int kindnum, int v) {
    if (DogHouse* h = CurrentHouse()) h->SetIsSelect(kindnum, v);
}

bool DogHouseManager::GetIsSelect(int kindnum, int v) const {
    const DogHouse* h = CurrentHouse();
    return h && h->GetIsSelect(kindnum, v);
}

int DogHouseManager::GetPrice(int kindnum, int v) const {
    const DogHouse* h = CurrentHouse();
    return h ? h->GetDecorationPrice(kindnum, v) : 0;
}

} // namespace game
