/*
 * Ties a prepared statement's lifetime to an object that moves but never copies, so two owners
 * cannot finalize one handle.
 */
#pragma once

struct sqlite3;
struct sqlite3_stmt;

namespace eng {

// Owns one prepared statement; empty if preparing failed.
class SqliteStatement {
public:
    SqliteStatement() = default;
    SqliteStatement(sqlite3* db, const char* sql);
    ~SqliteStatement();
    SqliteStatement(SqliteStatement&& other) noexcept;
    SqliteStatement& operator=(SqliteStatement&& other) noexcept;
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;

    // Still owned by this object: callers must not finalize it.
    sqlite3_stmt* get() const { return stmt_; }
    explicit operator bool() const { return stmt_ != nullptr; }

private:
    sqlite3_stmt* stmt_ = nullptr;
};

} // namespace eng
