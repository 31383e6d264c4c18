#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/prefs/PrefChange.hpp"
#include "engine/prefs/Prefs.hpp"

namespace eng {

class Log;
class SqlitePrefsWriter;

// The preference store on SQLite: one table `prefs (key, type, value)`, WAL journal.
// Every value is held in memory (loaded at open), so reads never touch the disk and see every
// write at once. The writes of a frame are collected and handed by commitFrame() as one batch
// to a writer thread with its own connection, which commits them in one transaction; the
// caller never waits on the disk except in flush() and the destructor.
// Use from one thread (the game's); the log must outlive the store.
class SqlitePrefs final : public Prefs {
public:
    // Opens or creates the store at path (":memory:" for one that lives in memory only). Never
    // fails, and writes nothing to a file before it has been read and judged: a damaged or
    // foreign file (or a journal that is not one) is moved aside to "<path>.damaged-<unix time>"
    // as it was, and a fresh store is made; a sound file that cannot be written (a read-only
    // folder) is loaded and played without saving; a file that cannot be used at all leaves a
    // store that plays from defaults in memory. Each is logged as an error.
    static std::unique_ptr<SqlitePrefs> open(const std::string& path, Log& log);
    // Makes everything written so far durable.
    ~SqlitePrefs() override;
    SqlitePrefs(const SqlitePrefs&) = delete;
    SqlitePrefs& operator=(const SqlitePrefs&) = delete;

    int getInt(std::string_view key, int defaultValue = 0) const override;
    float getFloat(std::string_view key, float defaultValue = 0.0f) const override;
    std::string getString(std::string_view key, std::string_view defaultValue = {}) const override;
    void setInt(std::string_view key, int value) override;
    void setFloat(std::string_view key, float value) override;
    void setString(std::string_view key, std::string_view value) override;
    bool hasKey(std::string_view key) const override;
    void deleteKey(std::string_view key) override;
    void deleteAll() override;

    void commitFrame() override;
    void flush() override;

    enum class Saving {
        ToStorage, // every change is saved
        ReadOnly,  // the saved values are loaded, but changes are not saved
        Off,       // nothing could be loaded or saved: defaults, in memory
    };
    Saving saving() const { return saving_; }
    // False when changes live in memory only.
    bool savesToStorage() const { return saving_ == Saving::ToStorage; }

    // Limits on what is stored and loaded; larger keys or strings are refused with a warning.
    static constexpr std::size_t kMaxKeyBytes = 1024;
    static constexpr std::size_t kMaxStringBytes = 1 << 20;
    static constexpr std::size_t kMaxKeys = 100000;

private:
    explicit SqlitePrefs(Log& log);
    void set(std::string_view key, PrefValue value);
    const PrefValue* find(std::string_view key) const;

    // Lets lookups take a string_view without building a string.
    struct KeyHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view key) const noexcept { return std::hash<std::string_view>{}(key); }
    };
    using ValueMap = std::unordered_map<std::string, PrefValue, KeyHash, std::equal_to<>>;

    Log& log_;
    ValueMap values_;
    std::vector<PrefChange> frameChanges_;
    std::unique_ptr<SqlitePrefsWriter> writer_;
    Saving saving_ = Saving::Off;
};

} // namespace eng
