/*
 * Checks that parseCappedJson enforces its caps on size and depth, and otherwise agrees with the
 * plain nlohmann parser. One table tries texts at a cap, just past it and malformed; a separate
 * test compares a whole document.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/json/CappedJson.hpp"

namespace eng {
namespace {

// Depth counts the brackets and not the number inside: nested(2) is "[[1]]".
std::string nested(int depth) { return std::string(depth, '[') + "1" + std::string(depth, ']'); }

struct Case {
    const char* name;
    std::string text;
    JsonLimits limits;
    JsonError error;
};

class CappedJsonLimits : public ::testing::TestWithParam<Case> {};

TEST_P(CappedJsonLimits, AcceptsUpToTheLimitAndRefusesPastIt) {
    const Case& c = GetParam();
    const ParsedJson parsed = parseCappedJson(c.text, c.limits);
    EXPECT_EQ(parsed.error, c.error) << parsed.detail;
    EXPECT_EQ(static_cast<bool>(parsed), c.error == JsonError::None);
    // detail is filled exactly when parsing fails, so a caller can log it without checking the
    // kind of error.
    EXPECT_EQ(parsed.detail.empty(), c.error == JsonError::None);
}

// "[1]" padded with spaces to exactly 16 bytes.
const std::string kSixteen = "[1]             ";

// Limits are bytes, then depth; {} takes the defaults, whose depth is 8. The 17 braces break both
// caps and the syntax, and TooLarge shows that size is checked first. nested(200000) has 400001
// bytes, under the 1048576 allowed, so depth alone refuses it.
INSTANTIATE_TEST_SUITE_P(
    CappedJson, CappedJsonLimits,
    ::testing::Values(Case{"SizeAtTheCap", kSixteen, {16, 8}, JsonError::None},
                      Case{"SizeOneOver", kSixteen + " ", {16, 8}, JsonError::TooLarge},
                      Case{"OverSizeEvenIfBroken", std::string(17, '{'), {16, 8}, JsonError::TooLarge},
                      Case{"DepthAtTheCap", nested(8), {}, JsonError::None},
                      Case{"DepthOneOver", nested(9), {}, JsonError::TooDeep},
                      Case{"ObjectsCountToo", R"({"a":{"b":{"c":[{}]}}})", {1024, 3}, JsonError::TooDeep},
                      Case{"FarTooDeepDoesNotRecurse", nested(200000), {1 << 20, 8}, JsonError::TooDeep},
                      Case{"BareValue", "42", {}, JsonError::None}, Case{"Empty", "", {}, JsonError::Malformed},
                      Case{"Truncated", R"({"apps":[{"title":"x")", {}, JsonError::Malformed},
                      Case{"TrailingGarbage", "[1] [2]", {}, JsonError::Malformed},
                      Case{"BadUtf8", "[\"\xff\"]", {}, JsonError::Malformed},
                      Case{"Comment", "[1] // no", {}, JsonError::Malformed}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CappedJson, BuildsTheSameDocumentAsThePlainParser) {
    // Covers an escape, a negative number, an exponent, the largest unsigned 64-bit integer and a
    // repeated key, where the last value wins.
    const std::string text = R"({"apps":[{"title":"Blocks","pkg":"com.example.blocks","size":[512,512]},
        {"title":"Run \u00e9","n":-3,"f":2.5e3,"ok":true,"none":null,"big":18446744073709551615}],
        "apps2":[[],{}],"dup":1,"dup":2})";
    const ParsedJson parsed = parseCappedJson(text);
    ASSERT_TRUE(parsed) << parsed.detail;
    EXPECT_EQ(*parsed.value, nlohmann::json::parse(text));
    EXPECT_EQ((*parsed.value)["dup"], 2);
    EXPECT_EQ((*parsed.value)["apps"][1]["title"], "Run \u00e9");
}

} // namespace
} // namespace eng
