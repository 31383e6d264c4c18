#pragma once
#include "engine/core/Event.hpp"

namespace game {

// Hooks the run's screens raise for services that may join them; nothing in the game joins yet.
struct AceEvents {
    static inline eng::Event<> showVideo;
    static inline eng::Event<> CheckIfVideoAvailable;
    static inline eng::Event<> silentScoreUpload;
};

} // namespace game
