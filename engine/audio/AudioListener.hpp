#pragma once

namespace eng {

class World;

// The master volume every source is scaled by unless it ignores the listener. It belongs to the
// world's mixer; these reach it from game code that has no world at hand.
class AudioListener {
public:
    static float volume();
    static void setVolume(float volume);
    static float volume(World& world);
    static void setVolume(World& world, float volume);
};

} // namespace eng
