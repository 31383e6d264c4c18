#pragma once
#include <string>

namespace eng {

// Keeps a second copy of the game off a save folder while this one plays from it: two writers
// on one store would each overwrite the other's progress. The lock is on the folder itself, so
// it needs no file of its own, works on a read-only folder and is released by the system when
// the process ends, however it ends.
class SaveFolderLock {
public:
    enum class Result {
        Locked,        // this copy holds the folder
        HeldElsewhere, // another running copy holds it
        Unsupported,   // the folder cannot be locked (opened or locked at all); nothing is held
    };

    explicit SaveFolderLock(const std::string& folder);
    ~SaveFolderLock();
    SaveFolderLock(const SaveFolderLock&) = delete;
    SaveFolderLock& operator=(const SaveFolderLock&) = delete;

    Result result() const { return result_; }
    // Why the folder could not be locked, for the log.
    const std::string& error() const { return error_; }

private:
    int fd_ = -1;
    Result result_ = Result::Unsupported;
    std::string error_;
};

} // namespace eng
