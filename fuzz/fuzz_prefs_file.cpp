// libFuzzer target: whatever bytes the save file holds, opening the store must not crash; a file
// that is not a sound store is moved aside and the store starts empty and usable.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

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
    {
        std::ofstream out(path, std::ios::binary);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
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
