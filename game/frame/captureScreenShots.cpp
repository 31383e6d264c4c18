/*
 * Requests one screenshot per update, named by the frame count, in a folder made at the start.
 */
#include "game/frame/captureScreenShots.hpp"

#include <cstdio>
#include <filesystem>
#include <system_error>

#include "engine/core/World.hpp"

namespace game {

std::string captureScreenShots::FileName(const std::string& folder, std::uint64_t frame) {
    char name[32];
    // Frame 7 gives "0007 shot.png". Above 9999 the number simply grows wider, and even 20 digits
    // fit the buffer.
    std::snprintf(name, sizeof name, "%04llu shot.png", static_cast<unsigned long long>(frame));
    return folder + "/" + name;
}

void captureScreenShots::onStart() {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) world().log().warning("captureScreenShots: cannot make " + folder + ": " + ec.message());
}

void captureScreenShots::onUpdate() { world().requestScreenshot(FileName(folder, world().time().frameCount())); }

} // namespace game
