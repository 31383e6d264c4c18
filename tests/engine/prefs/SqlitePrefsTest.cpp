/*
 * Checks the preferences store from the caller's side and from the file's side. Tests write
 * through SqlitePrefs, let flush() or the store's destruction put the values on disk, then reopen
 * the file or look into it with RawDb. The damage tests put a bad file in place before opening,
 * and check that it is moved aside unchanged while a fresh store takes over. A captured log runs
 * through nearly all of this, since the number of errors and warnings is part of what is promised.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <ctime>
#include <string>
#include <vector>

#include "engine/core/Log.hpp"
#include "engine/prefs/PrefsTestFiles.hpp"
#include "engine/prefs/SqlitePrefs.hpp"

namespace eng::test {
namespace {

// A log that stays off stderr and can be counted. The capture is built from log, so log must be
// declared before it.
struct QuietLog {
    Log log;
    LogCapture capture{log};
    QuietLog() { log.setEchoToStderr(false); }
};

TEST(Prefs, ReadsUseTheCallersDefaultAndAnotherTypeReadsAsTheDefault) {
    QuietLog q;
    auto prefs = SqlitePrefs::open(":memory:", q.log);
    prefs->setInt("coins", 200);
    prefs->setFloat("volume", 0.5f);
    prefs->setString("name", "DogA");
    // A stored zero must count as present and win over the caller's default, unlike a missing key.
    prefs->setInt("zero", 0);

    // What each typed read of a key should give: the stored value for its own type, the caller's
    // default for the other two. "coins" holds the integer 200, so it reads as 200, 7.5 and
    // "none".
    struct Row {
        const char* key;
        int asInt;
        float asFloat;
        const char* asString;
        bool present;
    };
    // Every read passes 7 / 7.5 / "none" as its default.
    const Row rows[] = {
        {"coins", 200, 7.5f, "none", true}, {"volume", 7, 0.5f, "none", true},   {"name", 7, 7.5f, "DogA", true},
        {"zero", 0, 7.5f, "none", true},    {"missing", 7, 7.5f, "none", false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.key);
        EXPECT_EQ(prefs->getInt(r.key, 7), r.asInt);
        EXPECT_EQ(prefs->getFloat(r.key, 7.5f), r.asFloat);
        EXPECT_EQ(prefs->getString(r.key, "none"), r.asString);
        EXPECT_EQ(prefs->hasKey(r.key), r.present);
    }
    EXPECT_EQ(prefs->getInt("missing", 1), 1);
    EXPECT_EQ(prefs->getInt("missing", 2), 2) << "the default belongs to the call, not the key";
    prefs->setFloat("coins", 1.5f);
    EXPECT_EQ(prefs->getInt("coins", -1), -1) << "a key rewritten with another type reads as the default";
    EXPECT_EQ(prefs->getFloat("coins"), 1.5f);
    // Reading with the wrong type is ordinary use and must not reach the log.
    EXPECT_EQ(q.capture.count(LogLevel::Error) + q.capture.count(LogLevel::Warning), 0);
}

TEST(Prefs, KeysAreOpaqueStrings) {
    QuietLog q;
    auto prefs = SqlitePrefs::open(":memory:", q.log);
    // Near twins such as "a/b" and "a/b/", or with and without a last space, would collide if keys
    // were trimmed or split. The key with a zero byte is given its length of 10, as a plain
    // literal would end at "nul".
    const std::vector<std::string> keys = {"a",
                                           "a/b",
                                           "a/b/",
                                           "/a",
                                           "b",
                                           "with space",
                                           "with space ",
                                           "ünïcödé 🐕",
                                           "'; DROP TABLE prefs; --",
                                           "%_*?",
                                           std::string("nul\0inside", 10),
                                           ""};
    // Values start at 1, so a lost key, which reads as 0, cannot pass for the first one.
    for (std::size_t i = 0; i < keys.size(); ++i) prefs->setInt(keys[i], static_cast<int>(i) + 1);
    for (std::size_t i = 0; i < keys.size(); ++i) EXPECT_EQ(prefs->getInt(keys[i]), static_cast<int>(i) + 1) << i;
    EXPECT_FALSE(prefs->hasKey("nul")) << "a key is not cut at a zero byte";

    prefs->deleteKey("a/b");
    EXPECT_FALSE(prefs->hasKey("a/b"));
    EXPECT_TRUE(prefs->hasKey("a") && prefs->hasKey("a/b/") && prefs->hasKey("b")) << "deleting a key touches no other";
    // Deleting a key that is not there must be harmless.
    prefs->deleteKey("never set");
    prefs->deleteAll();
    for (const std::string& key : keys) EXPECT_FALSE(prefs->hasKey(key)) << key;
    prefs->setInt("a", 9);
    EXPECT_EQ(prefs->getInt("a"), 9) << "the store works after deleteAll";
}

TEST(Prefs, ValuesSurviveAReopenInTheirNaturalSqliteTypes) {
    PrefsTempDir dir;
    ASSERT_TRUE(dir.ok());
    QuietLog q;
    const std::string path = dir.file("prefs.sqlite");
    // The length is given because of the zero byte: all 30 bytes must come back, not the 24 before
    // it.
    const std::string text("line\nbreak, 'quote' and \0 zero", 30);
    const std::vector<std::string> oddKeys = {"a/b", "ünïcödé 🐕", "'; DROP TABLE prefs; --",
                                              std::string("nul\0inside", 10), ""};
    {
        auto prefs = SqlitePrefs::open(path, q.log);
        for (std::size_t i = 0; i < oddKeys.size(); ++i) prefs->setInt(oddKeys[i], 100 + static_cast<int>(i));
        prefs->setInt("DogA/Coins", 2147483647);
        // The smallest int, written as a subtraction because 2147483648 does not fit an int
        // literal.
        prefs->setInt("negative", -2147483647 - 1);
        prefs->setFloat("volume", -3.25f);
        prefs->setFloat("tiny", 1e-30f);
        prefs->setString("note", text);
        prefs->setString("empty", "");
        prefs->setInt("gone", 1);
        prefs->flush();

        // Flushed means on disk while the store is still open.
        RawDb raw(path);
        EXPECT_EQ(raw.text("SELECT typeof(value) || ':' || value FROM prefs WHERE key = 'DogA/Coins'"),
                  "integer:2147483647");
        EXPECT_EQ(raw.text("SELECT typeof(value) || ':' || value FROM prefs WHERE key = 'volume'"), "real:-3.25");
        EXPECT_EQ(raw.text("SELECT typeof(value) FROM prefs WHERE key = 'note'"), "text");
        // Seven named keys, "gone" still among them, and the five odd ones make 12 rows.
        EXPECT_EQ(raw.text("SELECT count(*) FROM prefs"), std::to_string(7 + oddKeys.size()));

        // These are never flushed: destroying the store must make them durable by itself.
        prefs->deleteKey("gone");
        // Splits the unflushed changes: the delete belongs to a committed frame, the two writes
        // after it to a frame never committed. Destroying the store must save both kinds.
        prefs->commitFrame();
        prefs->setInt("DogA/Coins", 5);
        prefs->setString("late", "set in the last frame");
    }
    {
        auto prefs = SqlitePrefs::open(path, q.log);
        EXPECT_EQ(prefs->getInt("DogA/Coins"), 5);
        EXPECT_EQ(prefs->getInt("negative"), -2147483647 - 1);
        EXPECT_EQ(prefs->getFloat("volume"), -3.25f);
        EXPECT_EQ(prefs->getFloat("tiny"), 1e-30f);
        EXPECT_EQ(prefs->getString("note"), text);
        EXPECT_TRUE(prefs->hasKey("empty"));
        // A stored empty string is a value, so the default must not replace it.
        EXPECT_EQ(prefs->getString("empty", "default"), "");
        EXPECT_FALSE(prefs->hasKey("gone"));
        EXPECT_EQ(prefs->getString("late"), "set in the last frame");
        for (std::size_t i = 0; i < oddKeys.size(); ++i)
            EXPECT_EQ(prefs->getInt(oddKeys[i]), 100 + static_cast<int>(i)) << i;

        // deleteAll and writes after it in the same frame: only the later writes remain.
        prefs->setInt("before", 1);
        prefs->deleteAll();
        prefs->setInt("after", 2);
    }
    auto prefs = SqlitePrefs::open(path, q.log);
    EXPECT_FALSE(prefs->hasKey("DogA/Coins"));
    EXPECT_FALSE(prefs->hasKey("before"));
    EXPECT_EQ(prefs->getInt("after"), 2);
    EXPECT_EQ(q.capture.count(LogLevel::Error) + q.capture.count(LogLevel::Warning), 0);
}

// True for a moved database but not for its side files, so that one damaged store counts once:
// "prefs.sqlite.damaged-100" matches, "prefs.sqlite.damaged-100-wal" does not.
bool isAsideOf(const std::string& name, const std::string& file) {
    const std::string prefix = file + ".damaged-";
    return name.rfind(prefix, 0) == 0 && name.find("-wal") == std::string::npos &&
           name.find("-shm") == std::string::npos;
}

// A store file a crash, a bad disk or another program left behind.
enum class Damage {
    Garbage,
    // The same bytes with a bad -wal file beside them, which has to move along with the database.
    GarbageWithJournal,
    CorruptPages,
    Truncated,
    ZeroFilled,
    // SQLite itself takes a zero-length file for a new database, so the store has to notice this
    // case on its own.
    Empty,
    // A sound SQLite file without a prefs table; nothing in it is corrupt, so the tables must be
    // looked at.
    ForeignTables,
    // Here the table name matches and the columns do not, so checking the name is not enough.
    ForeignColumns
};

// About 9 KB of text, longer than two 4096-byte pages and without SQLite's header.
std::string garbageText() {
    std::string garbage;
    for (int i = 0; i < 300; ++i) garbage += "not a database, just bytes " + std::to_string(i) + "\n";
    return garbage;
}

// A real store of many pages, closed (its journal folded in).
std::string writeBigStore(const std::string& path, Log& log) {
    {
        auto prefs = SqlitePrefs::open(path, log);
        // The values alone come to 300,000 bytes, far more than the pages that the damage below
        // overwrites. Nothing is flushed here; the end of the block closes the store and saves
        // them before the file is read.
        for (int i = 0; i < 3000; ++i) prefs->setString("key" + std::to_string(i), std::string(100, 'x'));
    }
    return readBytes(path);
}

// Puts a file of the given kind at path and returns its exact bytes, so the test can check later
// that the moved file is unchanged. The path must be unused, as some kinds first build a real
// store or tables there.
std::string damage(const std::string& path, Damage kind, Log& log) {
    const std::string garbage = garbageText();
    switch (kind) {
    case Damage::CorruptPages: {
        // Keep the header (a real database), scramble the b-tree pages after the first.
        std::string bytes = writeBigStore(path, log);
        // With SQLite's usual 4096-byte pages this overwrites pages two to six, bytes 4096 to
        // 24575. The garbage is shorter than that, so its index wraps round.
        for (std::size_t i = 4096; i < std::min<std::size_t>(bytes.size(), 4096 * 6); ++i)
            bytes[i] = garbage[i % garbage.size()];
        writeBytes(path, bytes);
        return bytes;
    }
    case Damage::Truncated: {
        std::string bytes = writeBigStore(path, log);
        // The header still counts the pages that were cut off, so the file is shorter than it
        // claims.
        bytes.resize(bytes.size() / 2);
        writeBytes(path, bytes);
        return bytes;
    }
    case Damage::ZeroFilled: writeBytes(path, std::string(8192, '\0')); return std::string(8192, '\0');
    case Damage::Empty: writeBytes(path, ""); return "";
    case Damage::ForeignTables:
    case Damage::ForeignColumns: {
        {
            // The connection closes with this block, before the bytes are read, so the returned
            // copy is what the store will find.
            RawDb raw(path);
            const bool made = kind == Damage::ForeignTables
                                  ? raw.exec("CREATE TABLE scores (name TEXT, points INTEGER)") &&
                                        raw.exec("INSERT INTO scores VALUES ('ann', 10), ('bo', 7)")
                                  : raw.exec("CREATE TABLE prefs (name TEXT, data BLOB)") &&
                                        raw.exec("INSERT INTO prefs VALUES ('theme', x'0102')");
            EXPECT_TRUE(made);
        }
        return readBytes(path);
    }
    case Damage::Garbage:
    case Damage::GarbageWithJournal: break;
    }
    writeBytes(path, garbage);
    // SQLite looks for a database's write-ahead journal under exactly this name.
    if (kind == Damage::GarbageWithJournal) writeBytes(path + "-wal", "a journal of nothing");
    return garbage;
}

TEST(Prefs, ADamagedFileIsMovedAsideAndTheGameStartsWithDefaults) {
    for (const Damage kind : {Damage::Garbage, Damage::GarbageWithJournal, Damage::CorruptPages, Damage::Truncated,
                              Damage::ZeroFilled, Damage::Empty, Damage::ForeignTables, Damage::ForeignColumns}) {
        SCOPED_TRACE(static_cast<int>(kind));
        PrefsTempDir dir;
        ASSERT_TRUE(dir.ok());
        QuietLog q;
        const std::string path = dir.file("prefs.sqlite");
        const std::string damagedBytes = damage(path, kind, q.log);
        // Building the damaged file may have used the same log; from here on the counts belong to
        // the open under test.
        q.capture.clear();

        auto prefs = SqlitePrefs::open(path, q.log);
        // Stops the test on a wrong count, since the next line takes the first error.
        ASSERT_EQ(q.capture.count(LogLevel::Error), 1);
        const std::string error = q.capture.lines(LogLevel::Error)[0];
        EXPECT_NE(error.find("damaged"), std::string::npos) << error;

        std::vector<std::string> aside;
        for (const std::string& name : dir.names())
            if (isAsideOf(name, "prefs.sqlite")) aside.push_back(name);
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_NE(error.find(dir.file(aside[0])), std::string::npos) << "the log says where the file went: " << error;
        // Compared inside EXPECT_TRUE so that a failure does not print two whole files, which can
        // be hundreds of kilobytes.
        EXPECT_TRUE(readBytes(dir.file(aside[0])) == damagedBytes) << "the damaged file is kept as it was";
        if (kind == Damage::GarbageWithJournal) {
            EXPECT_EQ(readBytes(dir.file(aside[0] + "-wal")), "a journal of nothing") << "its journal went with it";
        }

        EXPECT_TRUE(prefs->savesToStorage());
        // The big store behind CorruptPages and Truncated did hold "key1"; the fresh store must
        // not bring back part of it.
        EXPECT_FALSE(prefs->hasKey("key1"));
        EXPECT_EQ(prefs->getInt("CurrentCoin", 200), 200);
        prefs->setInt("CurrentCoin", 230);
        // The first store must be gone before the second opens. Assigning alone would open the
        // file again while the old store still had the write of 230 to save.
        prefs.reset();
        prefs = SqlitePrefs::open(path, q.log);
        EXPECT_EQ(prefs->getInt("CurrentCoin"), 230) << "the fresh store saves";
        // Still the one error from the first open: the fresh file opens without complaint.
        EXPECT_EQ(q.capture.count(LogLevel::Error), 1);
    }
}

TEST(Prefs, AJournalThatIsNotOneIsMovedAsideAndTheProgressKept) {
    PrefsTempDir dir;
    ASSERT_TRUE(dir.ok());
    QuietLog q;
    const std::string path = dir.file("prefs.sqlite");
    // The temporary store closes at the end of this statement, so 480 is in the database itself
    // before the journal is replaced by garbage.
    SqlitePrefs::open(path, q.log)->setInt("CurrentCoin", 480);
    const std::string journal = garbageText();
    writeBytes(path + "-wal", journal);
    q.capture.clear();

    auto prefs = SqlitePrefs::open(path, q.log);
    ASSERT_EQ(q.capture.count(LogLevel::Error), 1);
    EXPECT_NE(q.capture.lines(LogLevel::Error)[0].find("journal"), std::string::npos);
    EXPECT_EQ(prefs->getInt("CurrentCoin"), 480);
    EXPECT_TRUE(prefs->savesToStorage());
    int moved = 0;
    for (const std::string& name : dir.names()) {
        // Its index (-shm) may go with it; it holds nothing of the player's.
        if (name.rfind("prefs.sqlite.damaged-", 0) == 0 && name.find("-shm") == std::string::npos) {
            ++moved;
            // Finding a moved name that ends in -wal, and just one such, shows that the database
            // stayed in place.
            EXPECT_TRUE(name.size() > 4 && name.substr(name.size() - 4) == "-wal") << name;
            EXPECT_TRUE(readBytes(dir.file(name)) == journal) << "the journal is kept as it was";
        }
    }
    EXPECT_EQ(moved, 1);
}

TEST(Prefs, ANeverWrittenDatabaseIsTakenAsAFreshStore) {
    PrefsTempDir dir;
    ASSERT_TRUE(dir.ok());
    QuietLog q;
    const std::string path = dir.file("prefs.sqlite");
    {
        RawDb raw(path); // a header and no tables: what a crash right after creating the file leaves
        // Setting user_version makes SQLite write the header page, which gives a valid file
        // without tables. Unlike the empty file among the damaged ones, it must not be moved
        // aside.
        ASSERT_TRUE(raw.exec("PRAGMA user_version = 1"));
    }
    auto prefs = SqlitePrefs::open(path, q.log);
    EXPECT_EQ(q.capture.count(LogLevel::Error), 0);
    EXPECT_TRUE(prefs->savesToStorage());
    // Counted while prefs is still open, as SQLite removes the journal and its index when the last
    // connection closes.
    EXPECT_EQ(dir.names().size(), 3u) << "the file, its journal and its index; nothing moved aside";
}

TEST(Prefs, AnEarlierDamagedFileIsNeverOverwritten) {
    PrefsTempDir dir;
    ASSERT_TRUE(dir.ok());
    QuietLog q;
    const std::string path = dir.file("prefs.sqlite");
    // Whatever second the store reads, a file of that name is already there.
    const long long now = static_cast<long long>(std::time(nullptr));
    for (long long t = now; t <= now + 2; ++t)
        writeBytes(path + ".damaged-" + std::to_string(t), "older " + std::to_string(t));
    writeBytes(path, std::string(5000, '\x7f'));

    auto prefs = SqlitePrefs::open(path, q.log);
    EXPECT_EQ(q.capture.count(LogLevel::Error), 1);
    for (long long t = now; t <= now + 2; ++t)
        EXPECT_EQ(readBytes(path + ".damaged-" + std::to_string(t)), "older " + std::to_string(t));
    int moved = 0;
    for (const std::string& name : dir.names()) {
        // The new file is known by its contents, since the test does not lay down what name the
        // store falls back to.
        if (isAsideOf(name, "prefs.sqlite") && readBytes(dir.file(name)).rfind("older", 0) != 0) {
            ++moved;
            EXPECT_EQ(readBytes(dir.file(name)), std::string(5000, '\x7f')) << name;
        }
    }
    EXPECT_EQ(moved, 1);
}

TEST(Prefs, UnreadableRowsAreIgnoredWithOneWarning) {
    PrefsTempDir dir;
    ASSERT_TRUE(dir.ok());
    QuietLog q;
    const std::string path = dir.file("prefs.sqlite");
    {
        RawDb raw(path);
        // The value column has no declared type, so SQLite keeps what is inserted as it is, even
        // text where an integer belongs.
        ASSERT_TRUE(raw.exec("CREATE TABLE prefs (key TEXT PRIMARY KEY, type INTEGER NOT NULL, value) WITHOUT ROWID"));
        // The first three rows show the type codes: 1 for int, 2 for float, 3 for string. The
        // other six each break a rule: code 9 is unknown, 'x' is no integer, 1099511627776 is 2 to
        // the power 40 and too big for an int, a blob is no string, NULL is no float, and 1e300 is
        // beyond a float's range.
        ASSERT_TRUE(raw.exec("INSERT INTO prefs VALUES ('good', 1, 5), ('volume', 2, 0.25), ('name', 3, 'DogB'),"
                             " ('unknown type', 9, 1), ('int as text', 1, 'x'), ('too big', 1, 1099511627776),"
                             " ('blob', 3, x'00ff'), ('null', 2, NULL), ('huge float', 2, 1e300)"));
    }
    auto prefs = SqlitePrefs::open(path, q.log);
    EXPECT_EQ(q.capture.count(LogLevel::Error), 0);
    ASSERT_EQ(q.capture.count(LogLevel::Warning), 1);
    // The single warning gives the number of skipped rows, six here.
    EXPECT_NE(q.capture.lines(LogLevel::Warning)[0].find("6"), std::string::npos)
        << q.capture.lines(LogLevel::Warning)[0];
    EXPECT_EQ(prefs->getInt("good"), 5);
    EXPECT_EQ(prefs->getFloat("volume"), 0.25f);
    EXPECT_EQ(prefs->getString("name"), "DogB");
    for (const char* key : {"unknown type", "int as text", "too big", "blob", "null", "huge float"}) {
        EXPECT_FALSE(prefs->hasKey(key)) << key;
        EXPECT_EQ(prefs->getInt(key, -1), -1) << key;
    }
    // The bad row is still in the table under this key, so the write has to replace it rather than
    // fail on a duplicate.
    prefs->setInt("unknown type", 3);
    prefs.reset();
    EXPECT_EQ(SqlitePrefs::open(path, q.log)->getInt("unknown type"), 3) << "a bad row is replaced by a new write";
}

TEST(Prefs, AFailedBackgroundWriteIsLoggedAndTheGameKeepsItsValues) {
    PrefsTempDir dir;
    ASSERT_TRUE(dir.ok());
    QuietLog q;
    const std::string path = dir.file("prefs.sqlite");
    auto prefs = SqlitePrefs::open(path, q.log);
    prefs->setInt("a", 1);
    prefs->flush();

    RawDb raw(path);
    // A second connection takes the table away under the open store, so the writes that follow
    // fail.
    ASSERT_TRUE(raw.exec("DROP TABLE prefs"));
    for (int frame = 0; frame < 3; ++frame) {
        prefs->setInt("b", 2 + frame);
        // Flushing in each round makes each frame a failed write of its own, three in a row.
        prefs->flush();
    }
    EXPECT_EQ(q.capture.count(LogLevel::Error), 1) << "one error for a run of failures, not one per frame";
    EXPECT_EQ(prefs->getInt("b"), 4) << "reads still come from memory";

    // Once the disk takes writes again, what failed is written too.
    ASSERT_TRUE(raw.exec("CREATE TABLE prefs (key TEXT PRIMARY KEY, type INTEGER NOT NULL, value) WITHOUT ROWID"));
    prefs->setInt("c", 3);
    prefs->flush();
    // "b" carries its latest value, 4, from the failed writes. "a" is missing because it was saved
    // before the table was dropped and so was not waiting to be written. The inner ORDER BY
    // settles the order of the joined text.
    EXPECT_EQ(raw.text("SELECT group_concat(key || '=' || value, ',') FROM (SELECT * FROM prefs ORDER BY key)"),
              "b=4,c=3");
    EXPECT_TRUE(q.capture.contains("works again"));
}

TEST(Prefs, AReadOnlySaveFolderPlaysTheSavedProgressWithoutSaving) {
    PrefsTempDir dir;
    ASSERT_TRUE(dir.ok());
    QuietLog q;
    const std::string path = dir.file("prefs.sqlite");
    {
        auto prefs = SqlitePrefs::open(path, q.log);
        prefs->setInt("CurrentCoin", 750);
        prefs->setString("PlayerName", "DogC");
    }
    // Taken after the store has closed, so the bytes and names are those of a settled folder.
    const std::string saved = readBytes(path);
    const std::vector<std::string> before = dir.names();

    const int found = inReadOnlyFolder(dir.file(""), [&] {
        // The child counts in a log of its own; the parent learns nothing from it but the exit
        // code.
        QuietLog child;
        auto prefs = SqlitePrefs::open(path, child.log);
        EXPECT_EQ(prefs->saving(), SqlitePrefs::Saving::ReadOnly);
        EXPECT_EQ(prefs->getInt("CurrentCoin"), 750) << "the saved progress, not defaults";
        EXPECT_EQ(prefs->getString("PlayerName"), "DogC");
        // A failed ASSERT only leaves this lambda; inReadOnlyFolder then sees the failure and
        // exits with 1, which the check on found reports.
        ASSERT_EQ(child.capture.count(LogLevel::Error), 1);
        EXPECT_NE(child.capture.lines(LogLevel::Error)[0].find("will not be saved"), std::string::npos);
        prefs->setInt("CurrentCoin", 760);
        prefs->flush();
        EXPECT_EQ(prefs->getInt("CurrentCoin"), 760) << "the game plays on from memory";
        EXPECT_EQ(child.capture.count(LogLevel::Error), 1) << "no error per write";
    });
    if (found == 77) GTEST_SKIP() << "this system cannot make a folder read-only for a test";
    EXPECT_EQ(found, 0);
    // The 760 set in the child must not have reached the file.
    EXPECT_TRUE(readBytes(path) == saved);
    EXPECT_EQ(dir.names(), before) << "nothing moved aside or left behind";
}

TEST(Prefs, AFileThatCannotBeOpenedLeavesAStoreInMemory) {
    PrefsTempDir dir;
    ASSERT_TRUE(dir.ok());
    QuietLog q;
    // SQLite creates a missing file but not a missing folder, so this open fails even though the
    // disk is writable.
    const std::string path = dir.file("no such folder/prefs.sqlite");
    auto prefs = SqlitePrefs::open(path, q.log);
    EXPECT_EQ(q.capture.count(LogLevel::Error), 1);
    EXPECT_FALSE(prefs->savesToStorage());
    prefs->setInt("coins", 3);
    // With no file behind the store, flush() still has to return and leave the value readable.
    prefs->flush();
    EXPECT_EQ(prefs->getInt("coins"), 3);
    EXPECT_EQ(dir.names().size(), 0u) << "nothing is created or moved";
}

} // namespace
} // namespace eng::test
