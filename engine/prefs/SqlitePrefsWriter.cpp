/*
 * Changes travel from the caller through queue_ to the writer thread, where run() merges them by
 * key into pending_ and commitPending() writes them out in one transaction. submittedCount_ and
 * writtenCount_ tie the two threads together: a waiter notes the first and sleeps until the second
 * reaches it. Emptied batches go back through spares_ for submit() to hand out again. Once the
 * thread runs, the connection, the statements and pending_ are used by it alone and need no lock.
 */
#include "engine/prefs/SqlitePrefsWriter.hpp"

#include <sqlite3.h>

#include "engine/core/Log.hpp"

namespace eng {

namespace {

bool exec(sqlite3* db, const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

// The reset readies the statement for the next key. The verdict comes from the step itself, and a
// returned row would count as failure too.
bool step(sqlite3_stmt* stmt) {
    const int rc = sqlite3_step(stmt);
    sqlite3_reset(stmt);
    return rc == SQLITE_DONE;
}

// Bound without copying: the values outlive the step, and bindings are cleared right after it.
void bindValue(sqlite3_stmt* stmt, const PrefValue& value) {
    if (const int* i = std::get_if<int>(&value)) {
        sqlite3_bind_int(stmt, 2, static_cast<int>(PrefType::Int));
        sqlite3_bind_int64(stmt, 3, *i);
    } else if (const float* f = std::get_if<float>(&value)) {
        sqlite3_bind_int(stmt, 2, static_cast<int>(PrefType::Float));
        sqlite3_bind_double(stmt, 3, static_cast<double>(*f));
    } else {
        const std::string& text = std::get<std::string>(value);
        sqlite3_bind_int(stmt, 2, static_cast<int>(PrefType::String));
        sqlite3_bind_text(stmt, 3, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
    }
}

} // namespace

// thread_ is declared last in the class, so run() starts only after the members it uses have been
// built.
SqlitePrefsWriter::SqlitePrefsWriter(sqlite3* db, std::string name, Log& log)
    : db_(db), name_(std::move(name)), log_(log), thread_([this] { run(); }) {}

SqlitePrefsWriter::~SqlitePrefsWriter() {
    {
        // Set under the lock, so the writer cannot miss it between testing its condition and going
        // to sleep.
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_one();
    thread_.join();
}

SqlitePrefsWriter::Batch SqlitePrefsWriter::submit(Batch batch) {
    Batch next;
    {
        std::unique_lock lock(mutex_);
        if (writtenCount_ < submittedCount_) {
            // The previous batch is not on the disk yet (the writer normally has it long before
            // the next frame): it must be before this one queues, or a kill now would lose two.
            const std::uint64_t previous = submittedCount_;
            // wake_'s condition does not look at the queue, so a notify without this flag would
            // leave the writer asleep until its next poll.
            hurry_ = true;
            wake_.notify_one();
            // With 5 submitted and 4 written this waits for 5. On a timeout the new batch is
            // queued anyway and merged with the late one.
            written_.wait_for(lock, kCatchUpLimit, [&] { return writtenCount_ >= previous; });
        }
        queue_.push_back(std::move(batch));
        ++submittedCount_;
        if (!spares_.empty()) {
            next = std::move(spares_.back());
            spares_.pop_back();
        }
    }
    return next;
}

void SqlitePrefsWriter::waitUntilWritten() {
    std::unique_lock lock(mutex_);
    // Fixed on entry, so batches submitted later do not lengthen the wait. Unlike submit(), this
    // wait has no time limit.
    const std::uint64_t target = submittedCount_;
    if (writtenCount_ >= target) return;
    hurry_ = true;
    wake_.notify_one();
    written_.wait(lock, [&] { return writtenCount_ >= target; });
}

void SqlitePrefsWriter::run() {
    std::vector<Batch> batches;
    auto nextRetry = std::chrono::steady_clock::now();
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait_for(lock, kPollInterval, [&] { return stopping_ || hurry_; });
        hurry_ = false;
        // After a failed commit, try again now and then even if the game writes nothing new.
        const bool retryDue = failing_ && std::chrono::steady_clock::now() >= nextRetry;
        // When stopping, the pass goes on even with an empty queue, which gives changes left by a
        // failed commit one last try.
        if (queue_.empty() && !stopping_ && !retryDue) continue;
        batches.swap(queue_); // queue_ keeps the emptied list's storage
        // A stop that arrives during the commit is not in this copy, so the loop makes another
        // pass and picks up whatever was queued meanwhile.
        const bool stopping = stopping_;
        lock.unlock();

        for (Batch& batch : batches) merge(batch);
        if ((clearAllPending_ || !pending_.empty()) && !commitPending())
            nextRetry = std::chrono::steady_clock::now() + kRetryInterval;

        for (Batch& batch : batches) batch.clear();
        lock.lock();
        // Counted even if the commit failed, or waiters would hang on a broken disk; the changes
        // themselves stay in pending_.
        writtenCount_ += batches.size();
        for (Batch& batch : batches)
            if (spares_.size() < kMaxSpares) spares_.push_back(std::move(batch));
        batches.clear();
        written_.notify_all();
        if (stopping && queue_.empty()) break;
    }
    lock.unlock();

    if (clearAllPending_ || !pending_.empty())
        log_.error("Preferences: the last changes (" + std::to_string(pending_.size()) +
                   " keys) could not be saved to " + name_ + ".");
    // sqlite3_close refuses a connection that still has prepared statements, so both are finalized
    // first.
    upsert_ = {};
    remove_ = {};
    // Closing the last connection folds the journal into the file: here, on the writer thread.
    sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    sqlite3_close(db_);
}

void SqlitePrefsWriter::merge(Batch& batch) {
    for (PrefChange& change : batch) {
        if (change.all) {
            // Setting a, deleting all, then setting b leaves the clear flag and b alone. A single
            // deleted key stays in the map as an empty optional, so that its row gets removed.
            pending_.clear();
            clearAllPending_ = true;
        } else {
            pending_.insert_or_assign(std::move(change.key), std::move(change.value));
        }
    }
}

bool SqlitePrefsWriter::commitPending() {
    // Prepared on the first commit and kept; one that failed to prepare is empty and is tried
    // again next time.
    if (!upsert_) {
        upsert_ = SqliteStatement(db_, "INSERT INTO prefs (key, type, value) VALUES (?1, ?2, ?3) "
                                       "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value");
    }
    if (!remove_) remove_ = SqliteStatement(db_, "DELETE FROM prefs WHERE key = ?1");
    if (!upsert_ || !remove_) return fail("prepare");

    // Takes the write lock at once, so a locked database fails here instead of partway through the
    // changes.
    if (!exec(db_, "BEGIN IMMEDIATE")) return fail("begin");
    // Must run before the loop, since pending_ holds only changes made after the deletion.
    if (clearAllPending_ && !exec(db_, "DELETE FROM prefs")) return fail("delete all");
    for (const auto& [key, value] : pending_) {
        sqlite3_stmt* stmt = value ? upsert_.get() : remove_.get();
        sqlite3_bind_text(stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        if (value) bindValue(stmt, *value);
        const bool ok = step(stmt);
        sqlite3_clear_bindings(stmt);
        if (!ok) return fail("write");
    }
    if (!exec(db_, "COMMIT")) return fail("commit");

    // Forgotten only after COMMIT succeeds; any earlier return keeps the whole set for the next
    // attempt.
    pending_.clear();
    clearAllPending_ = false;
    if (failing_) log_.info("Preferences: saving to " + name_ + " works again.");
    failing_ = false;
    return true;
}

bool SqlitePrefsWriter::fail(const char* step) {
    // One error per run of failures, not one per frame.
    if (!failing_) {
        log_.error("Preferences: saving to " + name_ + " failed (" + step + ": " + sqlite3_errmsg(db_) +
                   "); the game keeps its values and will try again.");
    }
    failing_ = true;
    // SQLite may have rolled back by itself, or BEGIN may have failed, and then no transaction is
    // open. The message above is read first because a rollback would replace it.
    if (!sqlite3_get_autocommit(db_)) exec(db_, "ROLLBACK");
    return false;
}

} // namespace eng
