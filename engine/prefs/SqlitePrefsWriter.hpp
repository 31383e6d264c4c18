#pragma once
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/prefs/PrefChange.hpp"
#include "engine/prefs/SqliteStatement.hpp"

struct sqlite3;

namespace eng {

class Log;

// The preference store's background writer: owns its own connection and thread, and commits
// each submitted batch of changes in one transaction. Batches that queue up while the disk is
// busy are merged, in order, into one transaction. A failed commit is logged and kept for the
// next attempt; nothing is ever thrown to the caller. WAL checkpoints happen inside its commits
// (SQLite's automatic checkpoint) and when it closes, so on this thread only.
//
// The writer is never woken per batch: waking a sleeping thread costs the game's frame more
// than its writes do. It looks at its queue every kPollInterval instead, well inside a frame,
// so a batch is committed before the next frame ends and a killed process loses at most its
// last frame. Should the disk be slower than that (a busy machine), the next submit waits for
// the batch before it, up to kCatchUpLimit, so the promise holds. Only such a wait, a wait for
// the disk (waitUntilWritten) or closing wakes it at once.
class SqlitePrefsWriter {
public:
    using Batch = std::vector<PrefChange>;

    // Takes ownership of db (already set up, used by no other thread from now on).
    SqlitePrefsWriter(sqlite3* db, std::string name, Log& log);
    // Writes everything submitted, then closes the connection on the writer thread and joins.
    ~SqlitePrefsWriter();
    SqlitePrefsWriter(const SqlitePrefsWriter&) = delete;
    SqlitePrefsWriter& operator=(const SqlitePrefsWriter&) = delete;

    // Queues a batch; takes the queue lock, and waits on the disk only while the batch before
    // is still unwritten (see above). Returns an empty batch to fill next, reusing the storage
    // of one already written when there is one.
    Batch submit(Batch batch);
    // Waits until every batch submitted so far has been committed (or its failure logged).
    void waitUntilWritten();

private:
    void run();
    void merge(Batch& batch);
    bool commitPending();
    bool fail(const char* step);

    static constexpr std::chrono::milliseconds kPollInterval{4};
    static constexpr std::chrono::milliseconds kCatchUpLimit{50};
    static constexpr std::chrono::seconds kRetryInterval{1};
    static constexpr std::size_t kMaxSpares = 4;

    sqlite3* db_;
    const std::string name_;
    Log& log_;

    // Shared with callers, guarded by mutex_.
    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable written_;
    std::vector<Batch> queue_;
    std::vector<Batch> spares_; // written batches, emptied, kept for their storage
    std::uint64_t submittedCount_ = 0;
    std::uint64_t writtenCount_ = 0;
    bool stopping_ = false;
    bool hurry_ = false; // someone waits for the disk: look at the queue now

    // Writer thread only: changes merged by key (last one wins) not yet committed.
    std::map<std::string, std::optional<PrefValue>, std::less<>> pending_;
    bool clearAllPending_ = false;
    bool failing_ = false;
    SqliteStatement upsert_;
    SqliteStatement remove_;

    std::thread thread_;
};

} // namespace eng
