#pragma once

namespace eng {
class SpriteAtlas;
}

namespace game {

// Pictures of the weather and the time of day, drawn from code: the weather icons "sky_sun",
// "sky_fair", "sky_cloud", "sky_rain", "sky_storm", "sky_snow", "sky_blizzard", "sky_fog",
// "sky_auto", "sky_clock", "sky_moon", and the time panel's backgrounds "sky_band0" (morning)
// to "sky_band3" (night).
class SkyIcons {
public:
    static constexpr int kSize = 64;
    static void addTo(eng::SpriteAtlas& atlas);
};

} // namespace game
