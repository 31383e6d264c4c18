#pragma once

namespace game {

// Weather settings, the more-apps close time and the pointer-over-interface test. No instances.
class PrefsKey {
public:
    PrefsKey() = delete;

    // Time since app start (seconds) at which the more-apps page was last closed; 0 until then.
    static float MoreCloseTime;

    // The chosen weather id.
    static int WeatherID();
    static void WeatherID(int id);

    // Stored inverted: "IsAutoWeather" holds 0 while automatic weather is on.
    static bool IsAutoWeather();
    static void IsAutoWeather(bool automatic);

    // Whether a tap belongs to the interface rather than the scene below it: for half a second
    // after the more-apps page closed, or while the first touch is over a built-in widget.
    static bool IsPointerOverInterface();
};

} // namespace game
