#pragma once
#include "engine/core/Component.hpp"

namespace eng {
struct Touch;
struct RaycastHit;
} // namespace eng

namespace game {

class PLayerIndoorAI;

// The living room's one reader of the touch screen. It follows the first finger: a swipe across
// the current dog pets it, rubbing it brushes it, and a short tap clicks whatever it hits in the
// room (a dog, a toy, a room object or the floor, in that order of layers). Taps on the
// interface never reach the room.
class GLIptController : public eng::Clonable<GLIptController> {
public:
    static constexpr float kTapLimit = 15; // pixels; a touch that moves this far is a swipe
    static constexpr float kRayLength = 50;

    static eng::Ref<GLIptController> instance;
    bool _is_drop = false;
    eng::Vec3 _begin_point{0};
    float distance = 0;
    bool beClick = false;
    bool beTouching = false;

    void onCreate() override;
    void onDestroy() override;
    // After every other update of the frame, and after the interface has seen the touch.
    void onLateUpdate() override;

    void TouchBegin(eng::Vec3 p);
    void TouchMove(eng::Vec3 p);
    void TouchEnd(eng::Vec3 p);

private:
    // The one place that asks whether a touch belongs to the interface rather than the room.
    bool overInterface(eng::Vec3 p) const;
    std::optional<eng::RaycastHit> castOn(const char* layer, eng::Vec3 p) const;
    // The current dog's own behaviour, when it is acting on its own.
    PLayerIndoorAI* currentDogAI() const;
    void dispatchTap(eng::Vec3 p);
};

} // namespace game
