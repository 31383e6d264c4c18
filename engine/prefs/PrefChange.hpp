#pragma once
#include <optional>
#include <string>
#include <variant>

namespace eng {

// A stored preference value, in the type it was written with.
using PrefValue = std::variant<int, float, std::string>;

// One write to hand to storage: a value to store, no value to delete the key, or `all` to
// delete every key.
struct PrefChange {
    std::string key;
    std::optional<PrefValue> value;
    bool all = false;
};

// The type tag kept next to each value in the table.
enum class PrefType { Int = 1, Float = 2, String = 3 };

} // namespace eng
