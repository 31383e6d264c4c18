#pragma once
#include <cstdint>

namespace game {

// The two video placements.
inline constexpr const char* kVideoPlacement = "video";                 // skippable, a gate before a scene change
inline constexpr const char* kRewardedVideoPlacement = "rewardedVideo"; // pays when watched to the end

inline constexpr const char* kVideoFailedWarning = "The ad did not finish due to an error.";

// Where a caller wants a banner; only the two centred edges have one.
enum class BannerAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

// Which adverts the desktop build runs: the house adverts, none at all, or house adverts that
// are ready at once and end at once (scripted runs).
enum class AdMode { House, None, Instant };

// Tuning of the house-ad provider.
struct HouseAdConfig {
    float loadDelaySeconds = 2.0f;    // from a load request to the advert being ready
    float fillRate = 0.9f;            // chance that a load fills
    float videoSeconds = 15.0f;       // length of a video
    float skipAfterSeconds = 5.0f;    // a "video" may be skipped after this long
    float interstitialSeconds = 5.0f; // an interstitial may be closed after this long
    bool endAtOnce = false;           // adverts end as soon as they are shown (Instant)
    std::uint64_t seed = 1;           // fill and promotion draws, apart from the game's own random
};

} // namespace game
