#pragma once
#include <string>

namespace eng {

// Hands a text to the player to pass on: a phone's share sheet; on the desktop, the clipboard.
// Only a real window installs one.
class ShareSheet {
public:
    virtual ~ShareSheet() = default;
    // True when the text was handed over.
    virtual bool share(const std::string& title, const std::string& text, const std::string& chooserTitle) = 0;
};

} // namespace eng
