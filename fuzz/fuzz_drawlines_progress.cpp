// Feeds arbitrary bytes to both readers of the draw-lines progress file. Whatever a reader
// accepts must survive being written and read again unchanged.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "game/minigames/drawlines/ProgressFile.hpp"

using namespace game::drawlines;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    if (auto missions = progress::DecodeBinary(bytes)) {
        if (progress::DecodeBinary(progress::EncodeBinary(*missions)) != missions) std::abort();
    }
    if (auto missions = progress::DecodeXml(bytes)) {
        if (progress::DecodeXml(progress::EncodeXml(*missions)) != missions) std::abort();
    }
    return 0;
}
