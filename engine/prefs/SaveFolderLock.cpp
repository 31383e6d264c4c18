/*
 * Tries once, without waiting, for an exclusive flock on the folder and holds it by keeping the
 * descriptor open.
 */
#include "engine/prefs/SaveFolderLock.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace eng {

SaveFolderLock::SaveFolderLock(const std::string& folder) {
    fd_ = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd_ < 0) {
        error_ = folder + ": " + std::strerror(errno);
        return;
    }
    if (::flock(fd_, LOCK_EX | LOCK_NB) == 0) {
        result_ = Result::Locked;
        return;
    }
    // Saved at once, since later calls may overwrite errno.
    const int err = errno;
    result_ = err == EWOULDBLOCK ? Result::HeldElsewhere : Result::Unsupported;
    error_ = folder + ": " + std::strerror(err);
    ::close(fd_);
    // Keeps the destructor from closing a descriptor number the process may have reused by then.
    fd_ = -1;
}

SaveFolderLock::~SaveFolderLock() {
    if (fd_ >= 0) ::close(fd_); // closing releases the lock
}

} // namespace eng
