/*
 * Checks that a folder can be locked by one holder at a time, across processes and within one, and
 * that the lock ends with its object. Forked children play the other processes and hand back what
 * they found as an exit code.
 */
#include "engine/prefs/SaveFolderLock.hpp"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/prefs/PrefsTestFiles.hpp"

namespace eng::test {
namespace {

// What a copy of the game started in another process finds.
SaveFolderLock::Result lockFromAnotherProcess(const std::string& folder) {
    const pid_t child = fork();
    // The enum value travels as the exit code, and _exit keeps the child from running on into the
    // parent's tests.
    if (child == 0) _exit(static_cast<int>(SaveFolderLock(folder).result()));
    int status = 0;
    EXPECT_EQ(waitpid(child, &status, 0), child);
    return static_cast<SaveFolderLock::Result>(WEXITSTATUS(status));
}

TEST(SaveFolderLock, OneCopyAtATimeHoldsASaveFolder) {
    PrefsTempDir dir;
    ASSERT_TRUE(dir.ok());
    const std::string folder = dir.file("");
    {
        SaveFolderLock first(folder);
        ASSERT_EQ(first.result(), SaveFolderLock::Result::Locked) << first.error();
        EXPECT_EQ(lockFromAnotherProcess(folder), SaveFolderLock::Result::HeldElsewhere);
        EXPECT_EQ(SaveFolderLock(folder).result(), SaveFolderLock::Result::HeldElsewhere) << "in the same process too";

        PrefsTempDir other;
        EXPECT_EQ(lockFromAnotherProcess(other.file("")), SaveFolderLock::Result::Locked) << "other folders are free";
    }
    // The block above has ended, and the first lock with it; the child's own lock goes when the
    // child exits.
    EXPECT_EQ(lockFromAnotherProcess(folder), SaveFolderLock::Result::Locked) << "released when the first copy ends";
    EXPECT_TRUE(dir.names().empty()) << "the lock leaves no file behind";
}

TEST(SaveFolderLock, AReadOnlyFolderCanStillBeLocked) {
    PrefsTempDir dir;
    ASSERT_TRUE(dir.ok());
    const std::string folder = dir.file("");
    const int found = inReadOnlyFolder(folder, [&] {
        SaveFolderLock lock(folder);
        EXPECT_EQ(lock.result(), SaveFolderLock::Result::Locked) << lock.error();
    });
    if (found == 77) GTEST_SKIP() << "this system cannot make a folder read-only for a test";
    EXPECT_EQ(found, 0);
}

TEST(SaveFolderLock, AMissingFolderIsNotLocked) {
    PrefsTempDir dir;
    ASSERT_TRUE(dir.ok());
    SaveFolderLock lock(dir.file("gone"));
    // A result of its own, so that a missing folder is not taken for a second running copy.
    EXPECT_EQ(lock.result(), SaveFolderLock::Result::Unsupported);
    EXPECT_NE(lock.error().find("gone"), std::string::npos);
}

} // namespace
} // namespace eng::test
