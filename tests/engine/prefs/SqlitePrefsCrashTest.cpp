/*
 * Kills a process in the middle of saving and checks what the store file holds afterwards. A
 * forked child plays numbered frames and reports each one over a pipe; the parent kills it after a
 * chosen delay, reopens the file and compares the stored frame with the last one reported. The
 * rounds share one file, so each also continues from what the kill before it left.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>

#include "engine/core/Log.hpp"
#include "engine/prefs/PrefsTestFiles.hpp"
#include "engine/prefs/SqlitePrefs.hpp"

namespace eng::test {
namespace {

constexpr int kDogs = 16;

std::string dogKey(int dog) { return "Dog" + std::to_string(dog) + "/State"; }
// Neighbouring frames get different letters, so a save mixed from two frames shows up in the
// strings.
char frameLetter(int frame) { return static_cast<char>('a' + frame % 26); }

// Plays frames like the game does, 6-10 ms apart, and reports each finished frame on the pipe.
// Never returns: the parent kills it.
[[noreturn]] void playFrames(const std::string& path, int reportFd) {
    Log log;
    log.setEchoToStderr(false);
    auto prefs = SqlitePrefs::open(path, log);
    // Goes on from the stored frame, so numbers keep rising from round to round.
    for (int frame = prefs->getInt("frame") + 1;; ++frame) {
        prefs->setInt("frame", frame);
        prefs->setFloat("playTime", static_cast<float>(frame) * 0.016f);
        for (int dog = 0; dog < kDogs; ++dog) prefs->setString(dogKey(dog), std::string(1000, frameLetter(frame)));
        prefs->commitFrame();
        if (write(reportFd, &frame, sizeof frame) != sizeof frame) _exit(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(12 + frame % 5));
    }
}

// The child reports a frame as soon as commitFrame() returns, so the writer is busy with that
// frame right then; the kill lands that long after a report.
TEST(Prefs, AKilledProcessLosesAtMostItsLastFrameAndNeverTheFile) {
    PrefsTempDir dir;
    ASSERT_TRUE(dir.ok());
    const std::string path = dir.file("prefs.sqlite");
    // The longest delay, 7 ms, is still shorter than the child's shortest pause of 12 ms, so the
    // kills aim at the time between one report and the next frame.
    const std::chrono::microseconds killDelays[] = {std::chrono::microseconds(0), std::chrono::microseconds(150),
                                                    std::chrono::microseconds(600), std::chrono::microseconds(2500),
                                                    std::chrono::microseconds(7000)};
    int round = 0;
    for (const auto delay : killDelays) {
        SCOPED_TRACE("kill " + std::to_string(delay.count()) + " us after a frame");
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(fds[0]);
            playFrames(path, fds[1]);
        }
        // The parent must give up its write end, or the reads below would never see the end of the
        // pipe once the child is dead.
        close(fds[1]);

        int lastReported = 0;
        int frame = 0;
        const int framesToPlay = 10 + 3 * round++;
        for (int n = 0; n < framesToPlay && read(fds[0], &frame, sizeof frame) == sizeof frame; ++n)
            lastReported = frame;
        std::this_thread::sleep_for(delay);
        kill(child, SIGKILL);
        // Waiting first means no more reports can come; the loop after it then drains those sent
        // between the last read and the kill.
        waitpid(child, nullptr, 0);
        while (read(fds[0], &frame, sizeof frame) == sizeof frame) lastReported = frame;
        close(fds[0]);
        ASSERT_GE(lastReported, framesToPlay) << "the child played its frames";

        Log log;
        log.setEchoToStderr(false);
        LogCapture capture(log);
        {
            auto prefs = SqlitePrefs::open(path, log);
            EXPECT_EQ(capture.count(LogLevel::Error), 0) << "the file opens intact";
            const int stored = prefs->getInt("frame");
            // After a report of 12 the store may hold 11, if the writer had not finished 12, or
            // 13, if that was committed but not yet reported. With 12 stored, all dogs must read
            // as 'm'.
            EXPECT_GE(stored, lastReported - 1) << "nothing older than the last frame is lost";
            EXPECT_LE(stored, lastReported + 1);
            for (int dog = 0; dog < kDogs; ++dog)
                ASSERT_EQ(prefs->getString(dogKey(dog)), std::string(1000, frameLetter(stored)))
                    << "a frame is saved whole or not at all";
        }
        for (const std::string& name : dir.names()) EXPECT_EQ(name.find("damaged"), std::string::npos) << name;
        RawDb raw(path);
        EXPECT_EQ(raw.text("PRAGMA quick_check"), "ok");
    }
}

} // namespace
} // namespace eng::test
