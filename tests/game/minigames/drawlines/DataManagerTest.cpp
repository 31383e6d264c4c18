/*
 * Checks how saved line-drawing progress is combined with the missions in the scene, and what
 * happens when the save file cannot be read. A test writes a file into the board's folder, loads
 * the board, and compares DataManager's records with both the expected list and the file decoded
 * again. Board must therefore be built without loading whenever a file has to be in place first.
 * The rule and damage tests run once per table row.
 */
#include "game/minigames/drawlines/DataManager.hpp"

#include <gtest/gtest.h>

#include <fstream>

#include "game/minigames/drawlines/DrawLinesBoard.hpp"

namespace game::drawlines {
namespace {
using test::Board;

// The scene: mission 1 with three levels, mission 2 with two.
std::vector<test::MissionSpec> sceneMissions() {
    const test::Pairs p{{0, 2}, {6, 8}};
    return {{3, 3, {p, p, p}}, {3, 3, {p, p}}};
}

// What the scene yields without any progress: the first mission is open and the second locked, and
// level 1 is open in both, even in the locked mission.
std::vector<MissionData> sceneRecords() {
    return {{1, false, {{1, false, StarsNumber::ZERO}, {2, true, StarsNumber::ZERO}, {3, true, StarsNumber::ZERO}}},
            {2, true, {{1, false, StarsNumber::ZERO}, {2, true, StarsNumber::ZERO}}}};
}

std::string readAll(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

void writeAll(const std::filesystem::path& p, const std::string& bytes) { std::ofstream(p, std::ios::binary) << bytes; }

struct MergeCase {
    const char* name;
    std::vector<MissionData> file;
    std::vector<MissionData> used;
    bool rewritten;
};

class DrawLinesMerge : public ::testing::TestWithParam<MergeCase> {};

TEST_P(DrawLinesMerge, SceneAndFileMerge) {
    const MergeCase& c = GetParam();
    // The two false arguments hold back loading, so the file can be written before loadBoard reads
    // it.
    Board b(sceneMissions(), false, false);
    const auto path = b.folder / "draw-lines.bin";
    writeAll(path, progress::EncodeBinary(c.file));
    b.loadBoard();
    DataManager& data = *DataManager::instance;
    EXPECT_EQ(data.filterdMissionsData, c.used);
    EXPECT_EQ(data.needsToSaveNewData, c.rewritten);
    EXPECT_EQ(progress::DecodeBinary(readAll(path)), c.used);
}

// Progress the scene alone cannot produce: two stars on level 1 and an open level 2. The level
// count stays at three, so it still fits the scene.
MissionData starred() {
    MissionData m = sceneRecords()[0];
    m.levelsData[0].starsNumber = StarsNumber::TWO;
    m.levelsData[1].isLocked = false;
    return m;
}

// In the last row mission 1 is second in the file but first in the result: records are matched by
// ID, and the result follows the scene's order.
INSTANTIATE_TEST_SUITE_P(
    Rule, DrawLinesMerge,
    ::testing::Values(
        // Same ID and level count: the file's record is kept.
        MergeCase{"SameShapeKeepsTheFile", {starred(), sceneRecords()[1]}, {starred(), sceneRecords()[1]}, false},
        // Another level count: the scene's record replaces it and the file is written again.
        MergeCase{"OtherLevelCountTakesTheScene",
                  {{1, false, {{1, false, StarsNumber::THREE}}}, sceneRecords()[1]},
                  sceneRecords(),
                  true},
        // An ID the file lacks comes from the scene; missions only in the file are dropped.
        MergeCase{"NewIdTakesTheScene", {{7, false, {}}, starred()}, {starred(), sceneRecords()[1]}, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DrawLinesProgress, AFreshSaveFolderGetsTheScenesList) {
    Board b(sceneMissions());
    EXPECT_EQ(DataManager::instance->filterdMissionsData, sceneRecords());
    EXPECT_EQ(progress::DecodeBinary(readAll(b.folder / "draw-lines.bin")), sceneRecords());
    // No temporary file may stay behind once the save is complete.
    EXPECT_FALSE(std::filesystem::exists(b.folder / "draw-lines.bin.tmp"));
}

TEST(DrawLinesProgress, MissionButtonsFollowTheLocks) {
    Board b(sceneMissions());
    const auto missions = b.w->findObjectsOfType<Mission>();
    ASSERT_EQ(missions.size(), 2u);
    EXPECT_FALSE(missions[0]->isLocked);
    EXPECT_TRUE(missions[1]->isLocked);
}

struct DamagedCase {
    const char* name;
    DataManager::SerilizationMethod method;
    std::function<std::string(std::string)> damage; // from a good file's bytes
};

class DrawLinesDamagedFile : public ::testing::TestWithParam<DamagedCase> {};

TEST_P(DrawLinesDamagedFile, RebuildsFromTheSceneAndKeepsTheDamagedFile) {
    const DamagedCase& c = GetParam();
    const bool binary = c.method == DataManager::SerilizationMethod::BINARY;
    std::vector<MissionData> good{starred(), sceneRecords()[1]};
    const std::string bad = c.damage(binary ? progress::EncodeBinary(good) : progress::EncodeXml(good));
    // Makes sure the damage really defeats the decoder; otherwise the test would only repeat an
    // ordinary load.
    ASSERT_EQ(binary ? progress::DecodeBinary(bad) : progress::DecodeXml(bad), std::nullopt);

    Board b(sceneMissions(), false, false, c.method);
    const auto path = b.folder / (binary ? "draw-lines.bin" : "draw-lines.xml");
    writeAll(path, bad);
    b.loadBoard();
    DataManager& data = *DataManager::instance;
    EXPECT_EQ(data.filterdMissionsData, sceneRecords());
    // The unreadable bytes must be kept unchanged beside the new file, under the same name with
    // .damaged added.
    EXPECT_EQ(readAll(std::filesystem::path(path.string() + ".damaged")), bad);
    const std::string rebuilt = readAll(path);
    EXPECT_EQ(binary ? progress::DecodeBinary(rebuilt) : progress::DecodeXml(rebuilt), sceneRecords());
}

std::string truncated(const std::string& s) { return s.substr(0, s.size() / 2); }
std::string flipped(std::string s) {
    // Changes one bit and leaves the length alone, so the damage cannot be noticed by size.
    s[s.size() / 2] ^= 0x01;
    return s;
}
std::string withEntity(std::string s) {
    const std::string doctype = "<!DOCTYPE a [<!ENTITY e \"x\">]>\n";
    // The text replaced, <ID>1</ID>, is 10 characters long. Both searches rely on the encoder's
    // exact spelling: if the root tag or the ID were written differently, insert or replace would
    // throw std::out_of_range.
    s.insert(s.find("<ArrayOfMissionData>"), doctype);
    s.replace(s.find("<ID>1</ID>"), 10, "<ID>&e;</ID>");
    return s;
}

INSTANTIATE_TEST_SUITE_P(
    Files, DrawLinesDamagedFile,
    ::testing::Values(DamagedCase{"TruncatedBinary", DataManager::SerilizationMethod::BINARY, truncated},
                      DamagedCase{"WrongChecksum", DataManager::SerilizationMethod::BINARY, flipped},
                      DamagedCase{"XmlWithEntity", DataManager::SerilizationMethod::XML, withEntity}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace game::drawlines
