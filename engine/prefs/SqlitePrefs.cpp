#include "engine/prefs/SqlitePrefs.hpp"

#include <sqlite3.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <cstring>
#include <ctime>
#include <filesystem>

#include "engine/core/Log.hpp"
#include "engine/prefs/SqlitePrefsWriter.hpp"
#include "engine/prefs/SqliteStatement.hpp"

namespace eng {

namespace {

namespace fs = std::filesystem;

enum class Health { Sound, Damaged, Unusable };

// A file that is not a database or is corrupt is damaged; anything else (locked, read-only,
// missing folder, out of memory) leaves the file alone.
Health healthOf(int rc) {
    const int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT ? Health::Damaged : Health::Unusable;
}

struct Opened {
    sqlite3* db = nullptr;
    Health health = Health::Sound;
    std::string reason;
    int unreadableRows = 0;
    bool tooManyRows = false;
    bool walJournal = true;
};

std::string columnText(sqlite3_stmt* stmt, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
    return text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(stmt, column))) : std::string();
}

// A row's value, if its type tag and its SQLite type agree and it is within limits.
std::optional<PrefValue> readValue(sqlite3_stmt* stmt) {
    const int columnType = sqlite3_column_type(stmt, 2);
    switch (static_cast<PrefType>(sqlite3_column_int(stmt, 1))) {
    case PrefType::Int: {
        if (columnType != SQLITE_INTEGER) return std::nullopt;
        const sqlite3_int64 v = sqlite3_column_int64(stmt, 2);
        if (v < INT_MIN || v > INT_MAX) return std::nullopt;
        return PrefValue(static_cast<int>(v));
    }
    case PrefType::Float: {
        if (columnType != SQLITE_FLOAT && columnType != SQLITE_INTEGER) return std::nullopt;
        const double v = sqlite3_column_double(stmt, 2);
        if (std::isfinite(v) && std::fabs(v) > FLT_MAX) return std::nullopt;
        return PrefValue(static_cast<float>(v));
    }
    case PrefType::String:
        if (columnType != SQLITE_TEXT) return std::nullopt;
        if (static_cast<std::size_t>(sqlite3_column_bytes(stmt, 2)) > SqlitePrefs::kMaxStringBytes) return std::nullopt;
        return PrefValue(columnText(stmt, 2));
    }
    return std::nullopt;
}

// Opens the file, checks it, sets up the journal and the table, and loads every value.
template <class Map>
Opened openAndLoad(const std::string& path, bool inMemory, Map& values) {
    Opened result;
    values.clear();
    sqlite3* db = nullptr;
    auto failed = [&](Health health, const char* step) {
        result.health = health;
        result.reason = std::string(step) + ": " + sqlite3_errmsg(db);
        // close_v2 waits for statements still open in the caller's scope.
        sqlite3_close_v2(db);
        values.clear();
        return result;
    };
    auto failedWith = [&](int rc, const char* step) { return failed(healthOf(rc), step); };

    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
    int rc = sqlite3_open_v2(path.c_str(), &db, flags, nullptr);
    if (rc != SQLITE_OK) return failedWith(rc, "open");
    // Closing must not fold or drop the journal of a file that turns out damaged: it is kept.
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    sqlite3_busy_timeout(db, 2000);

    {
        // Checked before anything is written to the file.
        SqliteStatement check(db, "PRAGMA quick_check");
        if (!check) return failedWith(sqlite3_errcode(db), "quick_check");
        if ((rc = sqlite3_step(check.get())) != SQLITE_ROW) return failedWith(rc, "quick_check");
        const std::string verdict = columnText(check.get(), 0);
        if (verdict != "ok") {
            result.health = Health::Damaged;
            result.reason = "quick_check: " + verdict.substr(0, 200);
            sqlite3_close_v2(db);
            return result;
        }
    }
    if (!inMemory) {
        SqliteStatement journal(db, "PRAGMA journal_mode=WAL");
        if (!journal) return failedWith(sqlite3_errcode(db), "journal");
        if ((rc = sqlite3_step(journal.get())) != SQLITE_ROW) return failedWith(rc, "journal");
        result.walJournal = columnText(journal.get(), 0) == "wal";
    }
    // NORMAL keeps every commit through a killed process (the WAL is written before the commit
    // returns); only a power cut can lose the last few commits, never the file.
    if ((rc = sqlite3_exec(db, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr)) != SQLITE_OK)
        return failedWith(rc, "synchronous");
    rc = sqlite3_exec(db, "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY, type INTEGER NOT NULL, value) WITHOUT ROWID",
                      nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return failedWith(rc, "create table");

    SqliteStatement select(db, "SELECT key, type, value FROM prefs");
    if (!select) {
        // A plain error here means a table of another layout: not our store.
        const int code = sqlite3_errcode(db);
        return failed((code & 0xff) == SQLITE_ERROR ? Health::Damaged : healthOf(code), "read");
    }
    while ((rc = sqlite3_step(select.get())) == SQLITE_ROW) {
        if (values.size() >= SqlitePrefs::kMaxKeys) {
            result.tooManyRows = true;
            break;
        }
        const bool keyReadable = sqlite3_column_type(select.get(), 0) == SQLITE_TEXT &&
                                 static_cast<std::size_t>(sqlite3_column_bytes(select.get(), 0)) <= SqlitePrefs::kMaxKeyBytes;
        std::optional<PrefValue> value = keyReadable ? readValue(select.get()) : std::nullopt;
        if (!value) {
            ++result.unreadableRows;
            continue;
        }
        values.insert_or_assign(columnText(select.get(), 0), std::move(*value));
    }
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) return failedWith(rc, "read");
    result.db = db;
    return result;
}

struct MovedAside {
    bool ok = false;
    std::string description;  // "a -> b, a-wal -> b-wal"
    std::string error;
};

bool exists(const fs::path& p) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(p, ec));
}

// Renames the file and its journal files to "<path>.damaged-<unix time>[-n]"; never deletes.
MovedAside moveAside(const std::string& path) {
    MovedAside result;
    const std::string stem = path + ".damaged-" + std::to_string(static_cast<long long>(std::time(nullptr)));
    std::string target = stem;
    for (int n = 1; exists(target) || exists(target + "-wal") || exists(target + "-shm"); ++n)
        target = stem + "-" + std::to_string(n);

    for (const char* suffix : {"", "-wal", "-shm"}) {
        const std::string from = path + suffix;
        if (*suffix && !exists(from)) continue;
        const std::string to = target + suffix;
        std::error_code ec;
        fs::rename(from, to, ec);
        if (ec) {
            result.error = "cannot rename " + from + " to " + to + ": " + ec.message();
            return result;
        }
        result.description += (result.description.empty() ? "" : ", ") + from + " -> " + to;
    }
    result.ok = true;
    return result;
}

bool sameValue(const PrefValue& a, const PrefValue& b) {
    if (a.index() != b.index()) return false;
    // Bitwise for floats, so -0.0 replaces 0.0 and a value is never skipped by accident.
    if (const float* fa = std::get_if<float>(&a)) {
        const float fb = std::get<float>(b);
        return std::memcmp(fa, &fb, sizeof fb) == 0;
    }
    return a == b;
}

} // namespace

SqlitePrefs::SqlitePrefs(Log& log) : log_(log) {}

std::unique_ptr<SqlitePrefs> SqlitePrefs::open(const std::string& path, Log& log) {
    std::unique_ptr<SqlitePrefs> prefs(new SqlitePrefs(log));
    const bool inMemory = path.empty() || path == ":memory:";
    Opened opened = openAndLoad(inMemory ? ":memory:" : path, inMemory, prefs->values_);

    if (opened.health == Health::Damaged && !inMemory) {
        const MovedAside moved = moveAside(path);
        if (!moved.ok) {
            log.error("Preferences file " + path + " is damaged (" + opened.reason + ") and could not be moved aside (" +
                      moved.error + "); playing from defaults, changes will not be saved.");
            return prefs;
        }
        log.error("Preferences file " + path + " is damaged (" + opened.reason + "); moved " + moved.description +
                  " and started with defaults.");
        opened = openAndLoad(path, false, prefs->values_);
    }
    if (opened.health != Health::Sound) {
        log.error("Preferences file " + path + " cannot be used (" + opened.reason +
                  "); playing from defaults, changes will not be saved.");
        return prefs;
    }
    if (opened.unreadableRows > 0)
        log.warning("Preferences file " + path + ": ignored " + std::to_string(opened.unreadableRows) + " unreadable values.");
    if (opened.tooManyRows)
        log.warning("Preferences file " + path + ": more than " + std::to_string(kMaxKeys) + " keys; loaded only the first ones.");
    if (!opened.walJournal)
        log.warning("Preferences file " + path + ": the file system does not allow a WAL journal; saving is slower.");
    prefs->writer_ = std::make_unique<SqlitePrefsWriter>(opened.db, inMemory ? std::string(":memory:") : path, log);
    return prefs;
}

SqlitePrefs::~SqlitePrefs() {
    commitFrame();
    writer_.reset();
}

const PrefValue* SqlitePrefs::find(std::string_view key) const {
    const auto it = values_.find(key);
    return it == values_.end() ? nullptr : &it->second;
}

int SqlitePrefs::getInt(std::string_view key, int defaultValue) const {
    const PrefValue* v = find(key);
    const int* i = v ? std::get_if<int>(v) : nullptr;
    return i ? *i : defaultValue;
}

float SqlitePrefs::getFloat(std::string_view key, float defaultValue) const {
    const PrefValue* v = find(key);
    const float* f = v ? std::get_if<float>(v) : nullptr;
    return f ? *f : defaultValue;
}

std::string SqlitePrefs::getString(std::string_view key, std::string_view defaultValue) const {
    const PrefValue* v = find(key);
    const std::string* s = v ? std::get_if<std::string>(v) : nullptr;
    return s ? *s : std::string(defaultValue);
}

bool SqlitePrefs::hasKey(std::string_view key) const { return find(key) != nullptr; }

void SqlitePrefs::set(std::string_view key, PrefValue value) {
    const auto it = values_.find(key);
    if (it != values_.end()) {
        if (sameValue(it->second, value)) return;  // nothing new to save
        it->second = value;
    } else {
        if (key.size() > kMaxKeyBytes) {
            log_.warning("Preferences: a key of " + std::to_string(key.size()) + " bytes is too long; not stored.");
            return;
        }
        values_.emplace(std::string(key), value);
    }
    frameChanges_.push_back({std::string(key), std::move(value), false});
}

void SqlitePrefs::setInt(std::string_view key, int value) { set(key, value); }

void SqlitePrefs::setFloat(std::string_view key, float value) {
    if (std::isnan(value)) {
        log_.warning("Preferences: not a number for " + std::string(key.substr(0, 100)) + "; not stored.");
        return;
    }
    set(key, value);
}

void SqlitePrefs::setString(std::string_view key, std::string_view value) {
    if (value.size() > kMaxStringBytes) {
        log_.warning("Preferences: a value of " + std::to_string(value.size()) + " bytes for " + std::string(key.substr(0, 100)) +
                     " is too long; not stored.");
        return;
    }
    set(key, std::string(value));
}

void SqlitePrefs::deleteKey(std::string_view key) {
    const auto it = values_.find(key);
    if (it == values_.end()) return;
    values_.erase(it);
    frameChanges_.push_back({std::string(key), std::nullopt, false});
}

void SqlitePrefs::deleteAll() {
    values_.clear();
    frameChanges_.clear();
    frameChanges_.push_back({{}, std::nullopt, true});
}

void SqlitePrefs::commitFrame() {
    if (frameChanges_.empty()) return;
    if (writer_) {
        frameChanges_ = writer_->submit(std::move(frameChanges_));
    } else {
        frameChanges_.clear();
    }
}

void SqlitePrefs::flush() {
    commitFrame();
    if (writer_) writer_->waitUntilWritten();
}

} // namespace eng
