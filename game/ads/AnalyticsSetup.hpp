#pragma once
#include <string>

#include "engine/core/Component.hpp"

namespace game {

// Starts the game's analytics, which on the desktop is a log file in the data folder
// ("analytics.log"): one line per session start and, in debug builds only, the detail of
// what was set up. Keys and ids never go into it.
class AnalyticsSetup : public eng::Clonable<AnalyticsSetup> {
public:
    static std::string persistentDataPath; // set by the program; empty: no log file

    std::string _iosApiKey;
    std::string _androidApiKey;

    void onCreate() override;

    static constexpr const char* kLogFile = "analytics.log";
    static constexpr std::size_t kMaxLogBytes = 256 * 1024; // then the log starts over
};

} // namespace game
