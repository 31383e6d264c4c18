#include "engine/prefs/SqlitePrefs.hpp"

#include <sqlite3.h>

#include <algorithm>
#include <cctype>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <optional>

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

// What reading the file found, before anything was written to it.
struct Judged {
    Health health = Health::Sound;
    std::string reason;
    bool existed = false;
    int unreadableRows = 0;
    bool tooManyRows = false;
};

// A connection set up for the writer, or why there is none.
struct Writable {
    sqlite3* db = nullptr;
    std::string reason;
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

std::string firstBytes(const std::string& path, std::size_t count) {
    std::ifstream in(path, std::ios::binary);
    std::string bytes(count, '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(count));
    bytes.resize(static_cast<std::size_t>(std::max<std::streamsize>(0, in.gcount())));
    return bytes;
}

std::uintmax_t sizeOf(const std::string& path) {
    std::error_code ec;
    const std::uintmax_t size = fs::file_size(path, ec);
    return ec ? 0 : size;
}

// Looks at the bytes SQLite would otherwise act on at open: an empty file would be taken for a
// new database, and a journal that is not one would be reset by the first write.
std::string damageInBytes(const std::string& path) {
    const std::uintmax_t size = sizeOf(path);
    if (size == 0) return "the file is empty (0 bytes)";
    static constexpr char kHeader[] = "SQLite format 3"; // and its terminating zero
    if (size < 512 || firstBytes(path, sizeof kHeader) != std::string(kHeader, sizeof kHeader))
        return "not a database (no database header)";
    return {};
}

bool journalIsGarbage(const std::string& walPath) {
    const std::uintmax_t size = sizeOf(walPath);
    if (size == 0) return false; // absent or emptied by a checkpoint
    const std::string header = firstBytes(walPath, 4);
    // A write-ahead log starts with its magic number, big-endian, in one of two byte orders.
    return size < 32 || header.size() < 4 || header[0] != '\x37' || header[1] != '\x7f' || header[2] != '\x06' ||
           (header[3] != '\x82' && header[3] != '\x83');
}

// The file as an SQLite URI that reads it without locks or a journal index: the only way to
// read a WAL-mode file in a folder where that index cannot be created.
std::string immutableUri(const std::string& path) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string uri = "file:";
    for (const char c : path) {
        const auto u = static_cast<unsigned char>(c);
        if (std::isalnum(u) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~') {
            uri += c;
        } else {
            uri += '%';
            uri += kHex[u >> 4];
            uri += kHex[u & 15];
        }
    }
    return uri + "?immutable=1";
}

// Reads the file on a read-only connection: checks it is sound and laid out as a store of this
// game, and loads every value. Nothing is written, so a file judged damaged is moved aside
// exactly as it was found.
template <class Map>
Judged judgeAndLoad(const std::string& path, Map& values, bool immutable = false) {
    Judged result;
    values.clear();
    std::error_code ec;
    const fs::file_status status = fs::status(path, ec);
    if (!fs::exists(status)) return result;
    result.existed = true;
    if (!fs::is_regular_file(status)) {
        result.health = Health::Unusable;
        result.reason = "not a regular file";
        return result;
    }
    if (std::string damage = damageInBytes(path); !damage.empty()) {
        result.health = Health::Damaged;
        result.reason = std::move(damage);
        return result;
    }

    sqlite3* db = nullptr;
    auto failed = [&](Health health, std::string reason) {
        result.health = health;
        result.reason = std::move(reason);
        values.clear();
        // close_v2 waits for statements still open in the caller's scope.
        sqlite3_close_v2(db);
        return result;
    };
    auto failedWith = [&](int rc, const char* step) {
        return failed(healthOf(rc), std::string(step) + ": " + sqlite3_errmsg(db));
    };

    const std::string name = immutable ? immutableUri(path) : path;
    const int flags = SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX | (immutable ? SQLITE_OPEN_URI : 0);
    int rc = sqlite3_open_v2(name.c_str(), &db, flags, nullptr);
    if (rc != SQLITE_OK) return failedWith(rc, "open");
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    sqlite3_busy_timeout(db, 2000);
    {
        SqliteStatement check(db, "PRAGMA quick_check");
        if (!check) return failedWith(sqlite3_errcode(db), "quick_check");
        if ((rc = sqlite3_step(check.get())) != SQLITE_ROW) return failedWith(rc, "quick_check");
        const std::string verdict = columnText(check.get(), 0);
        if (verdict != "ok") return failed(Health::Damaged, "quick_check: " + verdict.substr(0, 200));
    }
    {
        // Ours is the prefs table with its three columns; a database with anything else and no
        // such table belongs to someone else. One with no tables at all is a store never written.
        SqliteStatement layout(db, "SELECT (SELECT group_concat(name, ',') FROM pragma_table_info('prefs')),"
                                   " (SELECT count(*) FROM sqlite_schema)");
        if (!layout) return failedWith(sqlite3_errcode(db), "layout");
        if ((rc = sqlite3_step(layout.get())) != SQLITE_ROW) return failedWith(rc, "layout");
        const std::string columns = columnText(layout.get(), 0);
        const bool empty = sqlite3_column_int64(layout.get(), 1) == 0;
        if (empty) {
            sqlite3_close_v2(db);
            return result;
        }
        if (columns != "key,type,value")
            return failed(Health::Damaged,
                          columns.empty() ? "not a store of this game: no prefs table"
                                          : "not a store of this game: prefs has columns " + columns.substr(0, 200));
    }

    SqliteStatement select(db, "SELECT key, type, value FROM prefs");
    if (!select) return failedWith(sqlite3_errcode(db), "read");
    while ((rc = sqlite3_step(select.get())) == SQLITE_ROW) {
        if (values.size() >= SqlitePrefs::kMaxKeys) {
            result.tooManyRows = true;
            break;
        }
        const bool keyReadable =
            sqlite3_column_type(select.get(), 0) == SQLITE_TEXT &&
            static_cast<std::size_t>(sqlite3_column_bytes(select.get(), 0)) <= SqlitePrefs::kMaxKeyBytes;
        std::optional<PrefValue> value = keyReadable ? readValue(select.get()) : std::nullopt;
        if (!value) {
            ++result.unreadableRows;
            continue;
        }
        values.insert_or_assign(columnText(select.get(), 0), std::move(*value));
    }
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) return failedWith(rc, "read");
    select = {};
    sqlite3_close_v2(db);
    return result;
}

// Opens the judged (or missing) file for writing: WAL journal, the table. A file or folder that
// cannot be written leaves no connection and the reason.
Writable openForWriting(const std::string& path, bool inMemory) {
    Writable result;
    sqlite3* db = nullptr;
    auto failed = [&](const char* step) {
        result.reason = std::string(step) + ": " + (db ? sqlite3_errmsg(db) : "out of memory");
        sqlite3_close_v2(db);
        return result;
    };
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
    if (sqlite3_open_v2(path.c_str(), &db, flags, nullptr) != SQLITE_OK) return failed("open");
    // SQLite falls back to reading only when the file cannot be written; that is no use here.
    if (sqlite3_db_readonly(db, "main") == 1) {
        sqlite3_close_v2(db);
        result.reason = "the file or its folder is read-only";
        return result;
    }
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    sqlite3_busy_timeout(db, 2000);
    if (!inMemory) {
        SqliteStatement journal(db, "PRAGMA journal_mode=WAL");
        if (!journal || sqlite3_step(journal.get()) != SQLITE_ROW) return failed("journal");
        result.walJournal = columnText(journal.get(), 0) == "wal";
    }
    // NORMAL keeps every commit through a killed process (the WAL is written before the commit
    // returns); only a power cut can lose the last few commits, never the file.
    if (sqlite3_exec(db, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr) != SQLITE_OK)
        return failed("synchronous");
    if (sqlite3_exec(db,
                     "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY, type INTEGER NOT NULL, value) "
                     "WITHOUT ROWID",
                     nullptr, nullptr, nullptr) != SQLITE_OK)
        return failed("create table");
    result.db = db;
    return result;
}

struct MovedAside {
    bool ok = false;
    std::string description; // "a -> b, a-wal -> b-wal"
    std::string error;
};

bool exists(const fs::path& p) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(p, ec));
}

// Renames the file and its journal files (or the journal files alone) to
// "<path>.damaged-<unix time>[-n]"; never deletes.
MovedAside moveAside(const std::string& path, bool journalOnly = false) {
    MovedAside result;
    const std::string stem = path + ".damaged-" + std::to_string(static_cast<long long>(std::time(nullptr)));
    std::string target = stem;
    for (int n = 1; exists(target) || exists(target + "-wal") || exists(target + "-shm"); ++n)
        target = stem + "-" + std::to_string(n);

    for (const char* suffix : {"", "-wal", "-shm"}) {
        if (journalOnly && !*suffix) continue;
        const std::string from = path + suffix;
        if ((*suffix || journalOnly) && !exists(from)) continue;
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
    if (path.empty() || path == ":memory:") {
        Writable writable = openForWriting(":memory:", true);
        if (writable.db) {
            prefs->writer_ = std::make_unique<SqlitePrefsWriter>(writable.db, ":memory:", log);
            prefs->saving_ = Saving::ToStorage;
        }
        return prefs;
    }

    const bool garbageJournal = journalIsGarbage(path + "-wal");
    Judged judged = judgeAndLoad(path, prefs->values_);
    if (judged.health == Health::Unusable && judged.existed && !garbageJournal)
        judged = judgeAndLoad(path, prefs->values_, true); // a read-only folder
    if (judged.health == Health::Sound && garbageJournal) {
        // The file itself is sound and keeps the progress; only the journal is set aside.
        const MovedAside moved = moveAside(path, true);
        if (!moved.ok) {
            log.error("Preferences file " + path + " has a damaged journal that could not be moved aside (" +
                      moved.error + "); playing the saved progress, changes will not be saved.");
            prefs->saving_ = Saving::ReadOnly;
            return prefs;
        }
        log.error("Preferences file " + path + " has a damaged journal (not a write-ahead log); moved " +
                  moved.description + " and kept the progress in the file.");
        judged = judgeAndLoad(path, prefs->values_);
    }
    if (judged.health == Health::Damaged) {
        const MovedAside moved = moveAside(path);
        if (!moved.ok) {
            log.error("Preferences file " + path + " is damaged (" + judged.reason +
                      ") and could not be moved aside (" + moved.error +
                      "); playing from defaults, changes will not be saved.");
            return prefs;
        }
        log.error("Preferences file " + path + " is damaged (" + judged.reason + "); moved " + moved.description +
                  " and started with defaults.");
        judged = Judged{};
    }
    if (judged.health != Health::Sound) {
        log.error("Preferences file " + path + " cannot be used (" + judged.reason +
                  "); playing from defaults, changes will not be saved.");
        return prefs;
    }
    if (judged.unreadableRows > 0)
        log.warning("Preferences file " + path + ": ignored " + std::to_string(judged.unreadableRows) +
                    " unreadable values.");
    if (judged.tooManyRows)
        log.warning("Preferences file " + path + ": more than " + std::to_string(kMaxKeys) +
                    " keys; loaded only the first ones.");

    Writable writable = openForWriting(path, false);
    if (!writable.db) {
        if (judged.existed) {
            prefs->saving_ = Saving::ReadOnly;
            log.error("Preferences file " + path + " cannot be written (" + writable.reason +
                      "); playing the saved progress, changes will not be saved.");
        } else {
            log.error("Preferences file " + path + " cannot be created (" + writable.reason +
                      "); playing from defaults, changes will not be saved.");
        }
        return prefs;
    }
    if (!writable.walJournal)
        log.warning("Preferences file " + path + ": the file system does not allow a WAL journal; saving is slower.");
    prefs->writer_ = std::make_unique<SqlitePrefsWriter>(writable.db, path, log);
    prefs->saving_ = Saving::ToStorage;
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
        if (sameValue(it->second, value)) return; // nothing new to save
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
        log_.warning("Preferences: a value of " + std::to_string(value.size()) + " bytes for " +
                     std::string(key.substr(0, 100)) + " is too long; not stored.");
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
