// `petgame --record` writes the run's input as a script; `--script` with that file, the same
// seed and start, must end in the same save, key for key.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "engine/input/InputScript.hpp"
#include "engine/prefs/PrefsTestFiles.hpp"

namespace {

namespace fs = std::filesystem;
using eng::test::PrefsTempDir;

// Found from this source file's path, so the source tree must still be there when the test runs.
const fs::path kPlay = fs::path(__FILE__).parent_path() / ".." / "scripts" / "hub-2048.txt";

// Returns the game's exit code, or -1 when a signal ended it. Both outputs go to /dev/null, so
// there is no pipe to drain before the wait.
int runGame(const std::vector<std::string>& args) {
    const pid_t child = fork();
    if (child == 0) {
        const int devNull = open("/dev/null", O_WRONLY);
        dup2(devNull, STDOUT_FILENO);
        dup2(devNull, STDERR_FILENO);
        std::vector<char*> argv{const_cast<char*>(PETGAME_BINARY)};
        for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        execv(PETGAME_BINARY, argv.data());
        _exit(127);
    }
    int status = 0;
    return waitpid(child, &status, 0) == child && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A file that cannot be opened gives an empty string, not an error, so callers check for that
// where it matters. Binary mode keeps the bytes as they are.
std::string readText(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Every key of a save with its stored type and value, as text.
std::map<std::string, std::string> saveOf(const std::string& file) {
    std::map<std::string, std::string> values;
    sqlite3* db = nullptr;
    // Opened read-only, so a missing save is not created as an empty database. A failed open or
    // query leaves the map empty, which the test notices by the missing coin key.
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* rows = nullptr;
        // typeof keeps a number and the same digits stored as text apart: "integer:5" is not
        // "text:5".
        if (sqlite3_prepare_v2(db, "SELECT key, typeof(value), value FROM prefs", -1, &rows, nullptr) == SQLITE_OK)
            while (sqlite3_step(rows) == SQLITE_ROW) {
                auto column = [rows](int i) {
                    // SQLite gives a null pointer for a NULL value, and its text lasts only until
                    // the next step, so it is copied into a string here.
                    const auto* text = sqlite3_column_text(rows, i);
                    return text ? std::string(reinterpret_cast<const char*>(text)) : std::string();
                };
                values[column(0)] = column(1) + ":" + column(2);
            }
        // The statement has to go before the connection, because sqlite3_close refuses to close
        // while one is open. On a failed prepare rows is null, which finalize accepts.
        sqlite3_finalize(rows);
    }
    sqlite3_close(db);
    return values;
}

// The input steps of a script, as comparable text.
std::vector<std::string> inputSteps(const std::string& text) {
    std::string error;
    const auto script = eng::InputScript::parse(text, error);
    // An ASSERT cannot be used in a function that returns a value, hence the EXPECT here and the
    // early return below.
    EXPECT_TRUE(script) << error;
    std::vector<std::string> out;
    if (!script) return out;
    for (const auto& s : script->steps()) {
        // Other kinds of step are left out, so two scripts count as equal when their presses and
        // keys agree in frame, key, positions and duration.
        if (s.kind != eng::InputScript::Step::Kind::Press && s.kind != eng::InputScript::Step::Kind::Key) continue;
        std::ostringstream line;
        line << s.frame << (s.kind == eng::InputScript::Step::Kind::Key ? " key " : " press ")
             << static_cast<int>(s.key) << " " << s.from.x << "," << s.from.y << " " << s.to.x << "," << s.to.y << " "
             << s.frames;
        out.push_back(line.str());
    }
    return out;
}

TEST(RecordReplay, ARecordedPlayReplaysToTheSameSave) {
    PrefsTempDir dir;
    ASSERT_TRUE(dir.ok());
    // The kept play-through, without its screenshots (those are not input).
    const std::string play = std::regex_replace(readText(kPlay), std::regex(R"(\n\d+ screenshot \S+)"), "");
    // An empty play would replay to an equal save and prove nothing, so an unreadable file stops
    // the test here.
    ASSERT_FALSE(play.empty()) << kPlay;
    const std::string playFile = dir.file("play.txt"), recorded = dir.file("recorded.txt");
    // The temporary stream is closed at the end of this statement, so the text is on disk before
    // the game opens the file.
    std::ofstream(playFile) << play;

    // Shared by both runs. A different seed, scene or frame count in one of them could change the
    // save without any fault in the recording.
    const std::vector<std::string> start{"--headless", "--seed",           "3",        "--ads", "none",
                                         "--scene",    "Scene_LivingRoom", "--frames", "1990"};
    // Puts the shared arguments in front of a run's own; `more` is taken by value, so `start`
    // stays as it is for the next run.
    auto with = [&start](std::vector<std::string> more) {
        more.insert(more.begin(), start.begin(), start.end());
        return more;
    };
    ASSERT_EQ(runGame(with({"--data-dir", dir.file("first"), "--script", playFile, "--record", recorded})), 0);
    const std::string recording = readText(recorded);
    EXPECT_NE(recording.find("--seed 3"), std::string::npos) << "the header names the seed";
    // Checks the recording itself before it is replayed, so a step that was lost or moved shows up
    // here and not just as a different save.
    EXPECT_EQ(inputSteps(recording), inputSteps(play)) << recording;

    // A fresh data folder: replaying on top of the first save would start from its coins.
    ASSERT_EQ(runGame(with({"--data-dir", dir.file("again"), "--script", recorded})), 0);
    const auto first = saveOf(dir.file("first/prefs.sqlite"));
    const auto again = saveOf(dir.file("again/prefs.sqlite"));
    ASSERT_TRUE(first.count("CurrentCoin")) << "the play earned and saved coins";
    // at() throws for a missing key, which is why the count above is an ASSERT. The stored type is
    // part of the compared text.
    EXPECT_NE(first.at("CurrentCoin"), "integer:200");
    for (const auto& [key, value] : first) {
        auto it = again.find(key);
        EXPECT_TRUE(it != again.end() && it->second == value)
            << key << ": " << value << " then " << (it == again.end() ? "missing" : it->second);
    }
    // The loop looks up the first save's keys in the second; equal sizes rule out extra keys in
    // the second.
    EXPECT_EQ(again.size(), first.size());
}

} // namespace
