#include "engine/services/LinkOpener.hpp"

#include <gtest/gtest.h>

namespace eng {
namespace {

TEST(LinkOpener, OnlyWholeHttpsAndStoreAddressesAreOpenable) {
    const struct {
        const char* url;
        bool openable;
    } cases[] = {
        {"https://example.org/games", true},
        {"market://details?id=com.example.game", true},
        {"https://", false},           // a scheme and nothing else
        {"http://example.org", false}, // not encrypted
        {"file:///etc/passwd", false}, // a local file
        {"javascript:alert(1)", false},
        {"HTTPS://example.org", false},          // schemes are matched as written
        {"https://example.org/a b", false},      // a space would split it for the system
        {"https://example.org/\n--flag", false}, // a control character
        {"https://example.org/\x7f", false},
    };
    for (const auto& c : cases) EXPECT_EQ(isOpenableLink(c.url), c.openable) << c.url;
}

} // namespace
} // namespace eng
