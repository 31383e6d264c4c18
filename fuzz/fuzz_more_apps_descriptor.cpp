// libFuzzer target: the more-games descriptor reader. Whatever the text, every app it lets
// through has a title with no control characters, a package id and an icon name that pass their
// own checks, an icon file that stays in the data folder and an icon address on the base's host.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "game/ads/MoreAppsFiles.hpp"
#include "game/ads/MoreAppsTypes.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace game::moreapps;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;
    const auto descriptor = readDescriptor(text, error);
    if (!descriptor) {
        if (error.empty()) __builtin_trap();
        return 0;
    }
    if (size > kMaxDescriptorBytes || descriptor->Items.size() > kMaxApps) __builtin_trap();
    for (const AppItem& app : descriptor->Items) {
        if (!isIconName(app.IconUrl) || !isPackageId(app.Id)) __builtin_trap();
        if (cleanTitle(app.AppTitle) != app.AppTitle) __builtin_trap(); // cleaning is settled
        for (unsigned char c : app.AppTitle)
            if (c < 0x20 || c == 0x7F) __builtin_trap();
        const auto file = iconFile("/data/petgame", app.IconUrl);
        if (!file || file->parent_path() != "/data/petgame") __builtin_trap();
        const auto url = iconUrl("https://img.example/icons", app.IconUrl);
        if (!url || originOf(*url) != "https://img.example") __builtin_trap();
    }
    return 0;
}
