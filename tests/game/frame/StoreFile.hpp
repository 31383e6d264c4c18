#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

namespace game::test {

// A preference-store file of its own for the running test, so a second TestWorld can reopen
// what the first one wrote. Removed (with its journal files) before and after the test.
class StoreFile {
public:
    StoreFile() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "_" + info->name() + "_" + std::to_string(::getpid());
        for (char& c : name)
            if (c == '/') c = '_';
        path_ = (std::filesystem::temp_directory_path() / (name + ".sqlite")).string();
        removeAll();
    }
    ~StoreFile() { removeAll(); }
    StoreFile(const StoreFile&) = delete;
    StoreFile& operator=(const StoreFile&) = delete;

    const std::string& path() const { return path_; }

private:
    void removeAll() const {
        std::error_code ignored;
        for (const char* suffix : {"", "-wal", "-shm", "-journal"}) std::filesystem::remove(path_ + suffix, ignored);
    }
    std::string path_;
};

} // namespace game::test
