#pragma once
#include "engine/core/Event.hpp"

namespace game {

// What the game's logic asks of its screens. The dogs' behaviour and the mode controller sit
// below the screens and never include them: they raise these, and a screen joins the ones it
// answers while it is on show. With no screen joined a request does nothing, which is the game's
// rule for a panel that is not in the scene.
struct ScreenRequests {
    // A stat change floats up over the dog panel: the stat's tag (1 Energy, 2 Happy, 3 Clean,
    // 4 Agility, 5 Power) and the change.
    static inline eng::Event<int, float> StatPrompt;
    static constexpr int kEnergyStat = 1, kHappyStat = 2, kCleanStat = 3, kAgilityStat = 4, kPowerStat = 5;
    // The alarm card of the given kind (1: a dog's energy ran out).
    static inline eng::Event<int> Alarm;
    // The first-run guide card of this index is done with.
    static inline eng::Event<int> GuideDone;

    // The panels of the living room's modes, shown after a delay in seconds.
    enum class IndoorPanel { Main, Player, PlayerMove, WashRoom, VoiceState };
    static inline eng::Event<IndoorPanel, float> ShowIndoorPanel;
    // A kennel's door opens (true) or closes for the dog of this roster tag.
    static inline eng::Event<int, bool> KennelDoor;
};

} // namespace game
