#pragma once
#include "engine/services/ShareSheet.hpp"

namespace eng {
class Log;
}

namespace platform {

// The desktop's share sheet: the text goes to the clipboard, ready to paste.
class SdlShareSheet final : public eng::ShareSheet {
public:
    explicit SdlShareSheet(eng::Log& log) : log_(log) {}
    bool share(const std::string& title, const std::string& text, const std::string& chooserTitle) override;

private:
    eng::Log& log_;
};

} // namespace platform
