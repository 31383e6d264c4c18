/*
 * Checks and cleans the text that comes with a descriptor before the page uses it. readDescriptor
 * parses the JSON under size and depth caps, refuses the whole text when its frame is wrong, and
 * drops single entries whose icon name or package id fails its test. Titles are cleaned rather
 * than refused. The address helpers build on the same icon name test, and comparing origins shows
 * whether an address still points to the same server. Nothing here keeps state between calls.
 */
#include "game/ads/MoreAppsTypes.hpp"

#include <algorithm>
#include <cctype>

#include "engine/json/CappedJson.hpp"

namespace game::moreapps {

namespace {

// Plain ASCII ranges, so unlike std::isalnum the answer does not depend on the locale.
bool isAlnum(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); }

// Length of the UTF-8 sequence starting at text[i], or 0 when it is broken.
std::size_t utf8Length(std::string_view text, std::size_t i) {
    const auto lead = static_cast<unsigned char>(text[i]);
    // The lead byte's top bits give the length: 0xC3 shifted right by 5 is 6, so two bytes. A
    // continuation byte in the lead position matches no pattern and gives 0.
    const std::size_t length = lead < 0x80           ? 1
                               : (lead >> 5) == 0x6  ? 2
                               : (lead >> 4) == 0xE  ? 3
                               : (lead >> 3) == 0x1E ? 4
                                                     : 0;
    // Also refuses a sequence cut off by the end of the text, and the leads 0xC0 and 0xC1, which
    // could only encode ASCII in an overlong form.
    if (length == 0 || i + length > text.size() || (length == 2 && lead < 0xC2)) return 0;
    for (std::size_t k = 1; k < length; ++k)
        if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return 0;
    return length;
}

// C1 controls (U+0080-U+009F) and the bidirectional overrides would confuse a label as much
// as the ASCII ones.
bool isControl(std::string_view sequence) {
    // Expects a whole sequence as measured by utf8Length, so a size other than 1 means that a
    // second byte exists.
    if (sequence.size() == 1) {
        const auto c = static_cast<unsigned char>(sequence[0]);
        return c < 0x20 || c == 0x7F;
    }
    const auto b0 = static_cast<unsigned char>(sequence[0]);
    const auto b1 = static_cast<unsigned char>(sequence[1]);
    // 0xC2 followed by 0x80 to 0x9F is U+0080 to U+009F; from 0xA0 on the characters are printable
    // or a no-break space.
    if (sequence.size() == 2) return b0 == 0xC2 && b1 < 0xA0;
    // The bytes E2 80 begin U+2000 to U+203F, so the ranges below are U+200B to U+200F and U+2028
    // to U+202E.
    if (sequence.size() == 3 && b0 == 0xE2 && b1 == 0x80) {
        const auto b2 = static_cast<unsigned char>(sequence[2]);
        return (b2 >= 0x8B && b2 <= 0x8F) || (b2 >= 0xA8 && b2 <= 0xAE); // zero-width, line breaks, overrides
    }
    return false;
}

} // namespace

bool isIconName(std::string_view name) {
    // Together with the character test this leaves no way to write "..", a hidden file or a path
    // separator. "icon.v2" passes, while "a.b.c" fails on its second dot.
    if (name.empty() || name.size() > 64 || name.front() == '.' || name.back() == '.') return false;
    int dots = 0;
    for (char c : name) {
        if (c == '.')
            ++dots;
        else if (!isAlnum(c) && c != '_' && c != '-')
            return false;
    }
    return dots <= 1;
}

bool isPackageId(std::string_view id) {
    if (id.empty() || id.size() > 150) return false;
    int parts = 0;
    std::size_t start = 0;
    // The bound is <= so that a trailing dot is seen: for "com." the second round starts at 4,
    // finds an empty part and refuses the id. For "com.game" start goes 0, 4, 9 and two parts are
    // counted.
    while (start <= id.size()) {
        const std::size_t end = std::min(id.find('.', start), id.size());
        const std::string_view part = id.substr(start, end - start);
        if (part.empty() || !std::isalpha(static_cast<unsigned char>(part[0]))) return false;
        if (!std::all_of(part.begin(), part.end(), [](char c) { return isAlnum(c) || c == '_'; })) return false;
        ++parts;
        start = end + 1;
    }
    return parts >= 2;
}

std::string cleanTitle(std::string_view title) {
    std::string out;
    std::size_t codePoints = 0;
    // The limit counts code points and not bytes, so a sequence is never cut in the middle.
    for (std::size_t i = 0; i < title.size() && codePoints < kMaxTitleChars;) {
        const std::size_t length = utf8Length(title, i);
        if (length == 0) {
            // Skips a single byte, so reading picks up again at the next valid lead byte.
            ++i;
            continue;
        }
        const std::string_view sequence = title.substr(i, length);
        i += length;
        if (isControl(sequence)) continue;
        // Drops leading spaces and all but the first of a run; with the trim after the loop, "  A
        // B " becomes "A B".
        if (sequence == " " && (out.empty() || out.back() == ' ')) continue;
        out += sequence;
        ++codePoints;
    }
    while (!out.empty() && out.back() == ' ') out.pop_back();
    return out;
}

// Gives the scheme and host in lower case, or an empty string for anything but http and https. A
// port stays part of the host, so the same host with and without a written port counts as two
// origins.
std::string originOf(std::string_view url) {
    const std::size_t colon = url.find("://");
    if (colon == std::string_view::npos) return {};
    std::string scheme(url.substr(0, colon));
    std::transform(scheme.begin(), scheme.end(), scheme.begin(), [](unsigned char c) { return std::tolower(c); });
    if (scheme != "http" && scheme != "https") return {};
    const std::string_view rest = url.substr(colon + 3);
    std::string host(rest.substr(0, rest.find_first_of("/?#")));
    // A user part would let "https://good.example@evil.example" pass as good.
    if (host.empty() || host.find('@') != std::string::npos || host.find('\\') != std::string::npos) return {};
    std::transform(host.begin(), host.end(), host.begin(), [](unsigned char c) { return std::tolower(c); });
    return scheme + "://" + host;
}

std::optional<std::string> iconUrl(std::string_view base, std::string_view iconName) {
    if (!isIconName(iconName)) return std::nullopt;
    const std::string origin = originOf(base);
    // After a '?' or '#' the icon name would land in the query or fragment and not in the path.
    if (origin.empty() || base.find_first_of("?#") != std::string_view::npos) return std::nullopt;
    std::string url(base);
    // A base that is only scheme and host needs this slash too, or the name would become part of
    // the host. back() is valid because a base with an origin is not empty.
    if (url.back() != '/') url += '/';
    // The name's characters need no percent-encoding: the check leaves only unreserved ones.
    url += iconName;
    if (originOf(url) != origin) return std::nullopt;
    return url;
}

std::optional<MoreAppsDescriptor> readDescriptor(std::string_view text, std::string& error) {
    const eng::ParsedJson parsed = eng::parseCappedJson(text, {kMaxDescriptorBytes, kMaxDescriptorDepth});
    if (!parsed) {
        error = parsed.detail;
        return std::nullopt;
    }
    const nlohmann::json& root = *parsed.value;
    if (!root.is_object()) {
        error = "not an object";
        return std::nullopt;
    }
    const auto version = root.find("Version");
    // A value such as 7.0 is a floating-point number in JSON terms here and is refused.
    if (version == root.end() || !version->is_number_integer()) {
        error = "\"Version\" is not a whole number";
        return std::nullopt;
    }
    const auto games = root.find("games");
    if (games == root.end() || !games->is_array()) {
        error = "\"games\" is not a list";
        return std::nullopt;
    }
    if (games->size() > kMaxApps) {
        error = "more than " + std::to_string(kMaxApps) + " apps";
        return std::nullopt;
    }
    const auto number = version->get<std::int64_t>();
    // An unsigned value too large for int64 turns negative in the conversion and is caught by the
    // first test. The upper bound makes the cast to int below lossless.
    if (number < 0 || number > 1'000'000'000) {
        error = "\"Version\" out of range";
        return std::nullopt;
    }
    MoreAppsDescriptor descriptor;
    descriptor.Version = static_cast<int>(number);
    // Counts the entries as listed, including those skipped below, so it can be larger than
    // Items.size().
    descriptor.AppsCount = static_cast<int>(games->size());
    for (const nlohmann::json& game : *games) {
        if (!game.is_object()) continue;
        // A missing field and one of the wrong type both give an empty string. For the icon and
        // package this fails the tests below; an empty title is let through.
        const auto field = [&game](const char* key) -> std::string {
            const auto it = game.find(key);
            return it != game.end() && it->is_string() ? it->get<std::string>() : std::string{};
        };
        AppItem item{cleanTitle(field("name")), field("icon"), field("pkg")};
        if (!isIconName(item.IconUrl) || !isPackageId(item.Id)) continue;
        descriptor.Items.push_back(std::move(item));
    }
    return descriptor;
}

} // namespace game::moreapps
