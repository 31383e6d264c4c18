/*
 * Accepts a link by its exact, case-sensitive prefix and its characters.
 */
#include "engine/services/LinkOpener.hpp"

#include <algorithm>

namespace eng {

bool isOpenableLink(std::string_view url) {
    const auto after = [&](std::string_view scheme) { return url.size() > scheme.size() && url.starts_with(scheme); };
    if (!after("https://") && !after("market://")) return false;
    // The cast keeps bytes above 0x7F from turning negative where char is signed.
    return std::none_of(url.begin(), url.end(),
                        [](char c) { return static_cast<unsigned char>(c) <= ' ' || c == 0x7F; });
}

} // namespace eng
