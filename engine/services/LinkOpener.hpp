#pragma once
#include <string>
#include <string_view>

namespace eng {

// Opens an address outside the game for the player: a web page in the browser, a store page
// where the machine has a store. Only a real window installs one; without it a link is logged.
class LinkOpener {
public:
    virtual ~LinkOpener() = default;
    // True when the address was handed to the system.
    virtual bool open(const std::string& url) = 0;
};

// The only addresses the game opens: https and store links, with nothing the system could read
// as a second argument (no spaces or control characters).
bool isOpenableLink(std::string_view url);

} // namespace eng
