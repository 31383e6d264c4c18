// Writes small stores as the game writes them, for the store fuzzer to start from: without
// them it spends its time on the file header and never reaches the pages of a real save.
// Usage: make_store_seeds FOLDER
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/core/Log.hpp"
#include "engine/prefs/SqlitePrefs.hpp"

namespace {

namespace fs = std::filesystem;

std::string readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void write(const fs::path& folder, const std::string& name, void (*fill)(eng::SqlitePrefs&)) {
    eng::Log log;
    log.setEchoToStderr(false);
    const fs::path file = folder / name;
    fs::remove(file);
    {
        auto prefs = eng::SqlitePrefs::open(file.string(), log);
        fill(*prefs);
    } // closing folds the journal into the file, as a game that quits does
    std::printf("%s: %ju bytes\n", file.c_str(), static_cast<std::uintmax_t>(fs::file_size(file)));
}

// A store whose game was killed after its last commit: the file and a journal still holding
// commits, packed as the fuzzer reads them ("wal:", the file's length, the file, the journal).
void writeKilled(const fs::path& folder, const std::string& name) {
    const fs::path work = folder / (name + ".work");
    fs::remove_all(work);
    fs::create_directories(work);
    const std::string file = (work / "prefs.sqlite").string();
    const pid_t child = fork();
    if (child == 0) {
        eng::Log log;
        log.setEchoToStderr(false);
        auto prefs = eng::SqlitePrefs::open(file, log);
        for (int i = 0; i < 40; ++i) prefs->setInt("WalkSteps" + std::to_string(i), i);
        prefs->setString("PlayerName", "DogB");
        prefs->flush();
        _exit(0); // no close, so no checkpoint: the commits stay in the journal
    }
    int status = 0;
    waitpid(child, &status, 0);
    const std::string bytes = readAll(file), journal = readAll(file + "-wal");
    std::string packed = "wal:";
    for (int i = 0; i < 4; ++i) packed += static_cast<char>((bytes.size() >> (8 * i)) & 0xFF);
    std::ofstream(folder / name, std::ios::binary) << packed << bytes << journal;
    fs::remove_all(work);
    std::printf("%s: %zu bytes of file, %zu of journal\n", (folder / name).c_str(), bytes.size(), journal.size());
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_store_seeds FOLDER\n");
        return 2;
    }
    const fs::path folder = argv[1];
    fs::create_directories(folder);
    write(folder, "empty-store.sqlite", [](eng::SqlitePrefs&) {});
    // One of each type, as a new player's first minute leaves them.
    write(folder, "first-minute.sqlite", [](eng::SqlitePrefs& p) {
        p.setInt("CurrentCoin", 230);
        p.setInt("DogLevel0", 1);
        p.setFloat("MusicVolume", 0.75f);
        p.setFloat("LastScale", -0.0f);
        p.setString("PlayerName", "DogA");
        p.setString("TimeStamp", "12-345678-2026");
    });
    // Enough keys for a few b-tree pages, and a string long enough to overflow one.
    write(folder, "few-pages.sqlite", [](eng::SqlitePrefs& p) {
        for (int i = 0; i < 120; ++i) {
            p.setInt("DogHunger" + std::to_string(i), i * 7);
            p.setFloat("DogSize" + std::to_string(i), 0.5f + static_cast<float>(i) / 64.0f);
        }
        p.setString("RoomLayout", std::string(5000, 'r'));
    });
    // Keys deleted after they were written leave free pages behind.
    write(folder, "with-free-pages.sqlite", [](eng::SqlitePrefs& p) {
        for (int i = 0; i < 200; ++i) p.setString("Kennel" + std::to_string(i), std::string(60, 'k'));
        p.flush();
        for (int i = 0; i < 200; i += 2) p.deleteKey("Kennel" + std::to_string(i));
    });
    writeKilled(folder, "killed-after-commit.bin");
    return 0;
}
