#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The more-apps descriptor and the checks on everything it brings in. A descriptor comes from
// the network or from its cached copy; both pass the same reader, so a tampered cache is no
// more trusted than a download.
namespace game::moreapps {

inline constexpr std::size_t kMaxDescriptorBytes = 64 * 1024;
inline constexpr int kMaxDescriptorDepth = 8;
inline constexpr std::size_t kMaxApps = 50;
inline constexpr std::size_t kMaxTitleChars = 64; // code points, after cleaning
inline constexpr std::size_t kMaxIconBytes = 512 * 1024;
inline constexpr int kMaxIconSide = 512;

struct AppItem {
    std::string AppTitle;
    std::string IconUrl; // the icon's name on the image server, already checked by isIconName
    std::string Id;      // the store package id, already checked by isPackageId
};

struct MoreAppsDescriptor {
    int AppsCount = 0; // elements of "games" as listed, good or not
    int Version = 0;
    std::vector<AppItem> Items; // the apps that passed every check, in display order
};

// Parses a descriptor. An app with a bad icon name or package id is left out, the rest stay;
// a text that is too large, too deep, not JSON, without an integer "Version" or an array
// "games", or with more than kMaxApps apps yields nothing and a reason.
std::optional<MoreAppsDescriptor> readDescriptor(std::string_view text, std::string& error);

// [A-Za-z0-9_-] with at most one inner '.', 1 to 64 characters: safe as a file name and as a
// URL path segment.
bool isIconName(std::string_view name);
// Dotted identifiers, at least two parts, at most 150 characters.
bool isPackageId(std::string_view id);
// Drops control characters (and broken UTF-8), trims spaces, keeps at most kMaxTitleChars
// code points. Labels draw text as it stands, so nothing else needs escaping.
std::string cleanTitle(std::string_view title);

// "scheme://host[:port]" of an http(s) address, lower-cased; empty when it is not one.
std::string originOf(std::string_view url);
// The icon's address: base (ending in '/' added if missing) + the name. Nothing when base is
// not http(s) or the result would leave the base's scheme and host.
std::optional<std::string> iconUrl(std::string_view base, std::string_view iconName);

} // namespace game::moreapps
