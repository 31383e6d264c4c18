#pragma once
#include "engine/core/Component.hpp"

namespace game {

// A body part of a dog (its collider, on the "Player" layer). In the overview a tap on it picks
// its dog; with a dog already picked, a tap on the head or a paw pets the picked dog. Taps in the
// first two seconds of the scene pick nobody, while the room settles.
class TouchBody : public eng::Clonable<TouchBody> {
public:
    enum class TouchType { Heard = 0, LeftFoot = 1, RightFoot = 2, Other = 3 };

    bool _is_can_touch = false;
    int player_tag = 0; // the scene's roster index; the dog's own profile decides at a tap
    TouchType CurrentType = TouchType::Other;

    void onStart() override;
    void Click();

    // The roster index of the dog this part belongs to now: its profile's tag, which follows the
    // dog when the roster is rebuilt; the scene's value when the part has no profile above it.
    int OwnerTag() const;

private:
    eng::Routine allowTouch();
};

} // namespace game
