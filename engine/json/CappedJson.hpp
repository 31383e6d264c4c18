#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace eng {

// Bounds for JSON that comes from outside (downloads, cached copies of them).
struct JsonLimits {
    std::size_t maxBytes = 64 * 1024;
    int maxDepth = 8; // nested objects and arrays; a bare value has depth 0
};

enum class JsonError { None, TooLarge, TooDeep, Malformed };

struct ParsedJson {
    std::optional<nlohmann::json> value; // set only when the whole text parsed within the limits
    JsonError error = JsonError::None;
    std::string detail; // for the log

    explicit operator bool() const { return value.has_value(); }
};

// The one way outside JSON is read: the size is checked before parsing, the depth while
// parsing (a deep text is abandoned at the first level too many, never recursed into), and
// nothing is thrown.
ParsedJson parseCappedJson(std::string_view text, const JsonLimits& limits = {}) noexcept;

} // namespace eng
