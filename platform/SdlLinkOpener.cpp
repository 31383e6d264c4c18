/*
 * Opens https links through SDL and returns true only if SDL accepted the request; each other
 * outcome is logged and returns false.
 */
#include "platform/SdlLinkOpener.hpp"

#include <SDL.h>

#include "engine/core/Log.hpp"

namespace platform {

bool SdlLinkOpener::open(const std::string& url) {
    if (!eng::isOpenableLink(url)) {
        log_.warning("Refused to open the address " + url);
        return false;
    }
    // Links that passed the check above but are not https end here.
    if (!url.starts_with("https://")) {
        log_.info("This machine has no app store for " + url);
        return false;
    }
    if (SDL_OpenURL(url.c_str()) != 0) {
        log_.warning(std::string("Could not open ") + url + ": " + SDL_GetError());
        return false;
    }
    return true;
}

} // namespace platform
