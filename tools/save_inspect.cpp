// Looks inside a save store without changing it: lists every key with its type and value, or
// prints one key, and checks that the file is intact. For answering "what does this player's save
// say?" and for CI, which checks the save a smoke run leaves behind.
//
//   save_inspect FILE            every key, sorted: key, type, value
//   save_inspect FILE KEY        the value of one key (exit 1 if it is missing)
//   save_inspect --check FILE    integrity check and schema check (exit 0 when sound)
#include <sqlite3.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "engine/prefs/SqliteStatement.hpp"

namespace {

const char* typeName(int sqliteType) {
    switch (sqliteType) {
    case SQLITE_INTEGER: return "int";
    case SQLITE_FLOAT: return "float";
    case SQLITE_TEXT: return "string";
    default: return "other";
    }
}

void printValue(sqlite3_stmt* row, int column) {
    if (sqlite3_column_type(row, column) == SQLITE_NULL)
        std::printf("null");
    else if (sqlite3_column_type(row, column) == SQLITE_TEXT)
        std::printf("\"%s\"", reinterpret_cast<const char*>(sqlite3_column_text(row, column)));
    else
        std::printf("%s", reinterpret_cast<const char*>(sqlite3_column_text(row, column)));
}

int usage() {
    std::fprintf(stderr, "usage: save_inspect FILE [KEY] | save_inspect --check FILE\n");
    return 2;
}

// Every row must have a text key and a value of a type the store writes.
bool check(sqlite3* db) {
    eng::SqliteStatement integrity(db, "PRAGMA integrity_check");
    if (!integrity || sqlite3_step(integrity.get()) != SQLITE_ROW) {
        std::printf("integrity: not a save store (%s)\n", sqlite3_errmsg(db));
        return false;
    }
    const std::string verdict = reinterpret_cast<const char*>(sqlite3_column_text(integrity.get(), 0));
    if (verdict != "ok") {
        std::printf("integrity: %s\n", verdict.c_str());
        return false;
    }
    eng::SqliteStatement odd(
        db,
        "SELECT count(*) FROM prefs WHERE typeof(key) <> 'text' OR typeof(value) NOT IN ('integer', 'real', 'text')");
    eng::SqliteStatement all(db, "SELECT count(*) FROM prefs");
    if (!odd || !all || sqlite3_step(odd.get()) != SQLITE_ROW || sqlite3_step(all.get()) != SQLITE_ROW) {
        std::printf("schema: no prefs table\n");
        return false;
    }
    const int bad = sqlite3_column_int(odd.get(), 0);
    std::printf("integrity: ok, %d keys, %d malformed\n", sqlite3_column_int(all.get(), 0), bad);
    return bad == 0;
}

} // namespace

int main(int argc, char** argv) {
    const bool checking = argc == 3 && std::strcmp(argv[1], "--check") == 0;
    if (!checking && (argc < 2 || argc > 3)) return usage();
    const char* path = checking ? argv[2] : argv[1];

    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path, &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        std::fprintf(stderr, "cannot open %s: %s\n", path, db ? sqlite3_errmsg(db) : "out of memory");
        sqlite3_close(db);
        return 1;
    }
    int status = 0;
    if (checking) {
        status = check(db) ? 0 : 1;
    } else if (argc == 3) {
        eng::SqliteStatement one(db, "SELECT value FROM prefs WHERE key = ?1");
        if (one) sqlite3_bind_text(one.get(), 1, argv[2], -1, SQLITE_TRANSIENT);
        if (one && sqlite3_step(one.get()) == SQLITE_ROW) {
            printValue(one.get(), 0);
            std::printf("\n");
        } else {
            std::fprintf(stderr, "no key '%s'\n", argv[2]);
            status = 1;
        }
    } else {
        eng::SqliteStatement rows(db, "SELECT key, value FROM prefs ORDER BY key");
        if (!rows) {
            std::fprintf(stderr, "%s is not a save store: %s\n", path, sqlite3_errmsg(db));
            status = 1;
        }
        while (rows && sqlite3_step(rows.get()) == SQLITE_ROW) {
            std::printf("%s\t%s\t", reinterpret_cast<const char*>(sqlite3_column_text(rows.get(), 0)),
                        typeName(sqlite3_column_type(rows.get(), 1)));
            printValue(rows.get(), 1);
            std::printf("\n");
        }
    }
    sqlite3_close(db);
    return status;
}
