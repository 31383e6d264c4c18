#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The draw-lines progress records and their two file forms. Plain code with no engine in it,
// so the readers can be fuzzed on their own. Readers accept only what the writers produce
// (within the caps below); anything else is unreadable and gives nothing.
namespace game::drawlines {

enum class StarsNumber : std::uint8_t { ZERO = 0, ONE = 1, TWO = 2, THREE = 3 };

struct LevelData {
    int ID = 0;
    bool isLocked = true;
    StarsNumber starsNumber = StarsNumber::ZERO;
    friend bool operator==(const LevelData&, const LevelData&) = default;
};

struct MissionData {
    int ID = 0;
    bool isLocked = true;
    std::vector<LevelData> levelsData;
    // The level with this ID, or null.
    LevelData* FindLevelDataById(int id);
    friend bool operator==(const MissionData&, const MissionData&) = default;
};

namespace progress {
inline constexpr std::size_t kMaxFileBytes = 1 << 20;
inline constexpr std::size_t kMaxMissions = 64;
inline constexpr std::size_t kMaxLevels = 1000;
inline constexpr int kMaxXmlDepth = 8;
inline constexpr std::uint16_t kBinaryVersion = 1;

// ".bin": "DLPG", u16 version, u16 0, u32 missions, then per mission i32 ID, u8 locked,
// u32 levels, per level i32 ID, u8 locked, u8 stars; all little-endian; then a CRC-32 of
// everything before it.
std::string EncodeBinary(const std::vector<MissionData>& missions);
std::optional<std::vector<MissionData>> DecodeBinary(std::string_view bytes);

// ".xml": one element per record field, no attributes.
std::string EncodeXml(const std::vector<MissionData>& missions);
std::optional<std::vector<MissionData>> DecodeXml(std::string_view text);

std::uint32_t Crc32(std::string_view bytes);
} // namespace progress

} // namespace game::drawlines
