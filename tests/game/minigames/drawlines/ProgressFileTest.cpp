/*
 * Checks the binary and XML forms of the progress file: data must come back equal after encoding
 * and decoding, and damaged or unexpected input must give nullopt, not partial data. The rejection
 * tests start from input that decodes and change it, so a refusal can be traced to the change.
 */
#include "game/minigames/drawlines/ProgressFile.hpp"

#include <gtest/gtest.h>

namespace game::drawlines {
namespace {

// Mixes the edge cases: a mission without levels, a negative ID and all four star values.
std::vector<MissionData> sample() {
    return {{1, false, {{1, false, StarsNumber::THREE}, {2, false, StarsNumber::ONE}, {3, true, StarsNumber::ZERO}}},
            {2, true, {}},
            {-5, false, {{7, true, StarsNumber::TWO}}}};
}

TEST(DrawLinesProgressFile, BothFormsRoundTrip) {
    EXPECT_EQ(progress::DecodeBinary(progress::EncodeBinary(sample())), sample());
    EXPECT_EQ(progress::DecodeXml(progress::EncodeXml(sample())), sample());
    // An empty list is valid data and decodes to an empty vector, which differs from nullopt.
    EXPECT_EQ(progress::DecodeBinary(progress::EncodeBinary({})), std::vector<MissionData>{});
}

TEST(DrawLinesProgressFile, BinaryRejectsAnythingItDidNotWrite) {
    const std::string good = progress::EncodeBinary(sample());
    std::string badMagic = good;
    badMagic[0] = 'X';
    // Puts the extra byte between the body and its four checksum bytes, so the length and checksum
    // no longer fit the content.
    std::string extra = good.substr(0, good.size() - 4) + "Z";
    extra += good.substr(good.size() - 4); // a byte more, old checksum
    const std::string cases[] = {"", good.substr(0, 11), good.substr(0, good.size() - 1), badMagic, extra};
    for (const std::string& bytes : cases) EXPECT_EQ(progress::DecodeBinary(bytes), std::nullopt) << bytes.size();

    // A well-formed file (checksum right) with values the game never writes.
    auto resealed = [](std::string body) {
        // Appends the checksum lowest byte first. With it correct, a refusal must come from
        // checking the values themselves.
        const std::uint32_t crc = progress::Crc32(body);
        for (int i = 0; i < 4; ++i) body.push_back(static_cast<char>((crc >> (8 * i)) & 0xFF));
        return body;
    };
    std::string body = good.substr(0, good.size() - 4);
    std::string stars = body;
    // The sum is byte 26. A 9 there is outside the star values ZERO to THREE.
    stars[4 + 4 + 4 + 4 + 1 + 4 + 4 + 1] = 9; // first level's stars
    EXPECT_EQ(progress::DecodeBinary(resealed(stars)), std::nullopt);
    std::string count = body;
    count[8] = static_cast<char>(0xFF); // mission count past the cap
    EXPECT_EQ(progress::DecodeBinary(resealed(count)), std::nullopt);
    // The unchanged body, resealed, still decodes, so resealing is not what made the two cases
    // above fail.
    EXPECT_EQ(progress::DecodeBinary(resealed(body)), sample());
}

TEST(DrawLinesProgressFile, XmlReaderIsStrict) {
    auto one = [](const std::string& id, const std::string& locked) {
        return "<ArrayOfMissionData><MissionData><ID>" + id + "</ID><isLocked>" + locked +
               "</isLocked><levelsData></levelsData></MissionData></ArrayOfMissionData>";
    };
    const std::string ok = one("3", "true");
    ASSERT_TRUE(progress::DecodeXml(ok));
    std::string deep = "<ArrayOfMissionData>";
    for (int i = 0; i < 20; ++i) deep += "<a>";
    // Some entries would make sense to a lenient reader: &#51; is the character 3, and 3x starts
    // with a number. 99999999999 does not fit a 32-bit int, and the last entry adds a second root
    // element.
    const std::string rejected[] = {
        "<!DOCTYPE a [<!ENTITY e \"x\">]>" + ok,
        one("&#51;", "true"),
        "<ArrayOfMissionData><!-- note --></ArrayOfMissionData>",
        "<ArrayOfMissionData a=\"1\"></ArrayOfMissionData>",
        deep,
        ok.substr(0, ok.size() - 3),
        one("3x", "true"),
        one("99999999999", "true"),
        one("3", "yes"),
        ok + "<more/>",
    };
    for (const std::string& text : rejected) EXPECT_EQ(progress::DecodeXml(text), std::nullopt) << text;
}

} // namespace
} // namespace game::drawlines
