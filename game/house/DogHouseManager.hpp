#pragma once
#include <vector>

#include "engine/audio/AudioClip.hpp"
#include "engine/core/Component.hpp"
#include "engine/tween/Tween.hpp"
#include "game/frame/EventLinks.hpp"

namespace game {

class DogHouse;

// The living room's kennels, indexed by their dog's tag. It opens the selected dog's kennel
// door (the dog barks once it is open), closes it when the dog is let go, and passes the
// decoration panel's requests to the open kennel.
class DogHouseManager : public eng::Clonable<DogHouseManager> {
public:
    static eng::Ref<DogHouseManager> instance;
    static constexpr float kDoorSeconds = 1.5f;
    static constexpr float kDoorTurn = 180.0f;

    // Each kennel carries a DogHouse and a child "DogHouseDoor" with the leaves "Left" and "Right".
    std::vector<eng::Ref<eng::Object>> _alldoghouse;
    std::vector<eng::AudioClipPtr> dogclip; // one bark per kennel
    eng::AudioClipPtr opendoor;
    int current_doghouse_tag = -1;
    eng::AudioClipPtr closedoor;

    void onCreate() override;
    void onDestroy() override;
    void onEnable() override;
    void onDisable() override;

    void OpenDoor(int house_tag);
    // The bark of the kennel that was opened, whatever has been selected since.
    void OpenDoorEnd(int house_tag);
    void CloseDoor(int house_tag);
    void CloseDoorEnd();

    void ChangeDogHouseDecoration(int kindnum, int v);
    void BuyDogHouseDecoration(int kindnum, int v);
    void SetIsBuy(int kindnum, int v);
    bool GetIsBuy(int kindnum, int v) const;
    void SetIsSelect(int kindnum, int v);
    bool GetIsSelect(int kindnum, int v) const;
    int GetPrice(int kindnum, int v) const;

    // The open kennel, or null.
    DogHouse* CurrentHouse() const { return house(current_doghouse_tag); }
    DogHouse* house(int house_tag) const;
    // How far the kennel's door is open, 0 (shut) to 1; 0 for an unknown kennel.
    float DoorOpening(int house_tag) const;

private:
    struct Door {
        float angle = 0; // degrees each leaf has turned from shut
        float leftShut = 0, rightShut = 0;
        bool known = false;
        eng::TweenHandle motion;
    };
    Door* door(int house_tag);
    void turnDoor(int house_tag, float toAngle, std::function<void()> done);

    std::vector<Door> doors_;
    EventLinks links_;
};

} // namespace game
