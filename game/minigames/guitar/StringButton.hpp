#pragma once
#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/input/Input.hpp"

namespace game {

// One of the five string buttons ("StringButton1".."StringButton5"): its colour and its key. Its
// children are "Paddle", "Socket", "Light", "KeyCode Label", "Flame" and "Sparks".
class StringButton : public eng::Clonable<StringButton> {
public:
    eng::Color Color{1, 1, 1, 1};
    eng::Key Key = eng::Key::Unknown;
};

} // namespace game
