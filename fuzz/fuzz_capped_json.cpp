// libFuzzer target: any text is either refused with a reason or parsed into the same document
// the plain parser builds, never deeper than the cap; nothing crashes or throws.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/json/CappedJson.hpp"

namespace {
int depthOf(const nlohmann::json& j) {
    if (!j.is_structured()) return 0;
    int deepest = 0;
    for (const auto& child : j) deepest = std::max(deepest, depthOf(child));
    return deepest + 1;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const eng::JsonLimits limits{2048, 8};
    const eng::ParsedJson parsed = eng::parseCappedJson(text, limits);
    if (!parsed) {
        if (parsed.error == eng::JsonError::None || parsed.detail.empty()) __builtin_trap();
        if (size <= limits.maxBytes && parsed.error == eng::JsonError::TooLarge) __builtin_trap();
        return 0;
    }
    if (size > limits.maxBytes || depthOf(*parsed.value) > limits.maxDepth) __builtin_trap();
    const auto plain = nlohmann::json::parse(text, nullptr, false);
    if (plain.is_discarded() || !(plain == *parsed.value)) __builtin_trap();
    return 0;
}
