/*
 * Shares by copying the text to the clipboard; the title only appears in the log, and false means
 * that the copy failed.
 */
#include "platform/SdlShareSheet.hpp"

#include <SDL.h>

#include "engine/core/Log.hpp"

namespace platform {

bool SdlShareSheet::share(const std::string& title, const std::string& text, const std::string& /*chooserTitle*/) {
    if (SDL_SetClipboardText(text.c_str()) != 0) {
        log_.warning(std::string("Could not copy to the clipboard: ") + SDL_GetError());
        return false;
    }
    log_.info(title + ": copied to the clipboard");
    return true;
}

} // namespace platform
