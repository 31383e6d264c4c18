#pragma once
#include "engine/services/LinkOpener.hpp"

namespace eng {
class Log;
}

namespace platform {

// Web pages open in the system's browser; the desktop has no app store, so a store link is
// logged for the player's information instead.
class SdlLinkOpener final : public eng::LinkOpener {
public:
    explicit SdlLinkOpener(eng::Log& log) : log_(log) {}
    bool open(const std::string& url) override;

private:
    eng::Log& log_;
};

} // namespace platform
