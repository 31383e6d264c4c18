#pragma once
#include <gtest/gtest.h>
#include <sched.h>
#include <sqlite3.h>
#include <stdlib.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

namespace eng::test {

// A fresh temporary folder per test, removed afterwards.
class PrefsTempDir {
public:
    PrefsTempDir() {
        char pattern[] = "/tmp/petgame-prefs-XXXXXX";
        if (mkdtemp(pattern)) path_ = pattern;
    }
    ~PrefsTempDir() {
        std::error_code ec;
        if (!path_.empty()) std::filesystem::remove_all(path_, ec);
    }
    PrefsTempDir(const PrefsTempDir&) = delete;
    PrefsTempDir& operator=(const PrefsTempDir&) = delete;

    bool ok() const { return !path_.empty(); }
    std::string file(const std::string& name) const { return (path_ / name).string(); }
    std::vector<std::string> names() const { return namesIn(path_.string()); }
    // The names in a folder, sorted.
    static std::vector<std::string> namesIn(const std::string& folder) {
        std::vector<std::string> out;
        for (const auto& entry : std::filesystem::directory_iterator(folder))
            out.push_back(entry.path().filename().string());
        std::sort(out.begin(), out.end());
        return out;
    }

private:
    std::filesystem::path path_;
};

inline std::string readBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void writeBytes(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// A plain connection to a store's file, to look at it or change it behind the store's back.
class RawDb {
public:
    explicit RawDb(const std::string& path) { sqlite3_open(path.c_str(), &db_); }
    ~RawDb() { sqlite3_close(db_); }
    RawDb(const RawDb&) = delete;
    RawDb& operator=(const RawDb&) = delete;

    bool exec(const std::string& sql) { return sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK; }
    // The first column of the first row as text, or "<none>".
    std::string text(const std::string& sql) {
        sqlite3_stmt* stmt = nullptr;
        std::string out = "<none>";
        if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &stmt, nullptr) == SQLITE_OK && sqlite3_step(stmt) == SQLITE_ROW) {
            const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
            out = t ? std::string(t, static_cast<std::size_t>(sqlite3_column_bytes(stmt, 0))) : "<null>";
        }
        sqlite3_finalize(stmt);
        return out;
    }

private:
    sqlite3* db_ = nullptr;
};

// Runs body in a child process that sees folder as read-only, and returns what the child found:
// 0 when body's checks held, 77 when the folder could not be made read-only, else 1. A plain
// chmod does not stop root, so as root the child mounts the folder read-only over itself in a
// mount namespace of its own; nothing outside the child sees it.
inline int inReadOnlyFolder(const std::string& folder, const std::function<void()>& body) {
    const bool root = geteuid() == 0;
    if (!root && chmod(folder.c_str(), 0555) != 0) return 77;
    const pid_t child = fork();
    if (child == 0) {
        if (root && (unshare(CLONE_NEWNS) != 0 || mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
                     mount(folder.c_str(), folder.c_str(), nullptr, MS_BIND, nullptr) != 0 ||
                     mount(nullptr, folder.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) != 0))
            _exit(77);
        body();
        _exit(::testing::Test::HasFailure() ? 1 : 0);
    }
    int status = 0;
    const bool waited = child > 0 && waitpid(child, &status, 0) == child;
    if (!root) chmod(folder.c_str(), 0755);
    return waited && WIFEXITED(status) ? WEXITSTATUS(status) : 1;
}

} // namespace eng::test
