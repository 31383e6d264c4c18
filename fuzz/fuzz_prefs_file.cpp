// libFuzzer target: whatever bytes the save file (and its journal) hold, opening the store must
// not crash; a file that is not a sound store is moved aside and the store starts empty and
// usable. An input is the file's bytes, or "wal:", the file's length (4 bytes, little-endian),
// the file and then its write-ahead journal, as a killed game leaves them.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "engine/core/Log.hpp"
#include "engine/prefs/SqlitePrefs.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    namespace fs = std::filesystem;
    static const fs::path dir = [] {
        char tmpl[] = "/tmp/petgame-fuzz-XXXXXX";
        return fs::path(mkdtemp(tmpl));
    }();
    fs::remove_all(dir);
    fs::create_directories(dir);
    const std::string path = (dir / "prefs.sqlite").string();
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    std::string_view file = input, journal;
    const bool withJournal = input.size() >= 8 && input.substr(0, 4) == "wal:";
    if (withJournal) {
        std::uint32_t length = 0;
        for (int i = 0; i < 4; ++i)
            length |= static_cast<std::uint32_t>(static_cast<unsigned char>(input[4 + i])) << (8 * i);
        file = input.substr(8, length);
        journal = input.substr(8 + file.size());
    }
    auto write = [](const std::string& name, std::string_view bytes) {
        std::ofstream out(name, std::ios::binary);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    };
    write(path, file);
    if (withJournal) write(path + "-wal", journal);
    eng::Log log;
    log.setEchoToStderr(false);
    auto prefs = eng::SqlitePrefs::open(path, log);
    (void)prefs->getInt("CurrentCoin", 200);
    (void)prefs->getString("PlayerName", "DogA");
    prefs->setInt("CurrentCoin", 1);
    prefs->flush();
    if (prefs->getInt("CurrentCoin") != 1) __builtin_trap();
    return 0;
}
