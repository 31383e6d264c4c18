/*
 * Appends a session line to a log file when the component is created, plus a detail line in builds
 * without NDEBUG. An empty data path turns this off, and a file that cannot be opened only causes
 * a warning.
 */
#include "game/ads/AnalyticsSetup.hpp"

#include <filesystem>
#include <fstream>
#include <system_error>

#include "engine/core/World.hpp"

namespace game {

std::string AnalyticsSetup::persistentDataPath;

namespace {
#ifdef NDEBUG
constexpr bool kDetailed = false;
#else
constexpr bool kDetailed = true;
#endif

std::string stamp(const eng::DateTime& t) {
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", t.year, t.month, t.day, t.hour, t.minute,
                  t.second);
    return text;
}
} // namespace

void AnalyticsSetup::onCreate() {
    if (persistentDataPath.empty()) return;
    const std::filesystem::path path = std::filesystem::path(persistentDataPath) / kLogFile;
    std::error_code ec;
    // The size is read first because that call sets ec. For a missing file it returns the largest
    // possible value, which would pass the size test alone; !ec rules that out, and append mode
    // then creates the file.
    const bool restart = std::filesystem::file_size(path, ec) > kMaxLogBytes && !ec;
    std::ofstream log(path, restart ? std::ios::trunc : std::ios::app);
    if (!log) {
        world().log().warning("Analytics: cannot write " + path.string());
        return;
    }
    const std::string when = stamp(world().clock().now());
    log << when << " session start\n";
    if (kDetailed) {
        // Whether a key is set, never the key itself.
        log << when << " level verbose; android key " << (_androidApiKey.empty() ? "not set" : "set") << ", ios key "
            << (_iosApiKey.empty() ? "not set" : "set") << "\n";
    }
}

} // namespace game
