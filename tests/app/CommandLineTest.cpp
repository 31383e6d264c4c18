// Runs the built game with command lines a player or a script could type, and checks what it
// answers: a refusal is one line naming the flag and what it accepts, with exit code 2, before
// anything is written.
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/prefs/PrefsTestFiles.hpp"

namespace {

namespace fs = std::filesystem;
using eng::test::PrefsTempDir;
using eng::test::readBytes;
using eng::test::writeBytes;

// exitCode stays -1 when the pipe could not be made or a signal ended the game, so a crash matches
// none of the codes 0, 2 and 3 the tests expect.
struct GameRun {
    int exitCode = -1;
    std::string errors; // what the game wrote to stderr
};

// Forks and runs the game with stderr going into a pipe, reads that pipe to its end and then
// collects the exit code. There is no timeout: the call returns when the game has ended, so
// arguments that start a run need a frame limit or a script that quits.
GameRun runGame(const std::vector<std::string>& args) {
    int pipeFds[2];
    if (pipe(pipeFds) != 0) return {};
    const pid_t child = fork();
    if (child == 0) {
        dup2(pipeFds[1], STDERR_FILENO);
        const int devNull = open("/dev/null", O_WRONLY);
        dup2(devNull, STDOUT_FILENO);
        close(pipeFds[0]);
        std::vector<char*> argv{const_cast<char*>(PETGAME_BINARY)};
        for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        // Set in the child, so the test process keeps its own environment. The offscreen driver
        // lets the game start on a machine with no display.
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        execv(PETGAME_BINARY, argv.data());
        // Reached when execv fails. _exit leaves out the exit handlers and the stdio buffers
        // copied from the parent, which would otherwise run or print twice; 127 is the code shells
        // use for a command that was not found.
        _exit(127);
    }
    // While the parent holds a write end open, read() below would wait for more instead of
    // reporting the end of the file.
    close(pipeFds[1]);
    GameRun run;
    char buffer[4096];
    // Drained before waitpid: a game that wrote more than the pipe holds would block on its write
    // while the parent waited for its exit.
    for (ssize_t n; (n = read(pipeFds[0], buffer, sizeof buffer)) > 0;)
        run.errors.append(buffer, static_cast<std::size_t>(n));
    close(pipeFds[0]);
    int status = 0;
    if (waitpid(child, &status, 0) == child && WIFEXITED(status)) run.exitCode = WEXITSTATUS(status);
    return run;
}

TEST(CommandLine, RefusesWhatItCannotUseInOneLine) {
    PrefsTempDir dir;
    ASSERT_TRUE(dir.ok());
    const std::string big = dir.file("big.txt"), binary = dir.file("binary.txt"), bad = dir.file("bad.txt");
    // 1048577 bytes, one over the limit, and a single comment line, which leaves the size as the
    // reason to refuse it.
    writeBytes(big, std::string((1 << 20) + 1, '#'));
    // The length 14 is 11 bytes of a valid step and 3 control bytes. Without it the string would
    // stop at the NUL and the file would be a good script.
    writeBytes(binary, std::string("10 tap 1 1\n\0\x01\x02", 14));
    writeBytes(bad, "10 hold 100 100 1e30\n");
    const std::string latin1 = dir.file("latin1.txt");
    // E9 opens a three-byte sequence in UTF-8, but a newline follows, so the file is not valid
    // UTF-8 although the bad byte sits in a comment.
    writeBytes(latin1, "# caf\xE9\n10 quit\n");

    struct Case {
        std::vector<std::string> args;
        std::string says; // a part of the one line
    };
    const std::string frames = "--frames: accepts a whole number of frames from 1 to 1000000000";
    const std::string window = "--window: accepts WIDTHxHEIGHT with each side from 320 to 7680";
    const std::string script = "--script: accepts a UTF-8 text file of at most 1 MiB";
    // The numeric cases sit one step outside the limits (0 and 1000000001, 319 and 7681) or carry
    // characters around a good number. The value with a newline must come back as '1?2', or the
    // message would break into two lines.
    const Case cases[] = {
        {{"--frames", "0"}, frames},
        {{"--frames", "1000000001"}, frames},
        {{"--frames", "-3"}, frames},
        {{"--frames", "12abc"}, frames},
        {{"--frames", "1\n2"}, frames + ", not '1?2'"},
        {{"--frames", ""}, frames},
        {{"--window", "1280x720x"}, window},
        {{"--window", "1280x720 "}, window},
        {{"--window", "319x720"}, window},
        {{"--window", "1280x7681"}, window},
        {{"--window", "1280"}, window},
        {{"--window", "+1280x720"}, window},
        {{"--script", dir.file("")}, script + "; " + dir.file("") + " is a folder"},
        {{"--script", big}, " is larger than 1 MiB"},
        {{"--script", binary}, " is not a text file"},
        {{"--script", latin1}, " is not a text file"},
        {{"--script", dir.file("missing.txt")}, " is missing"},
        {{"--script", bad}, "--script: " + bad + " line 1: bad frame count"},
        {{"--data-dir", ""}, "--data-dir: accepts a folder path"},
        {{"--data-dir", big}, "--data-dir: accepts a folder that exists or can be made; " + big},
        {{"--ads", "sometimes"}, "--ads: accepts house, none or instant"},
        {{"--seed", "-1"}, "--seed: accepts a whole number"},
        {{"--no-such-flag"}, "--no-such-flag"},
        {{"--window"}, "--window: needs a value: Window size, WIDTHxHEIGHT, each 320 to 7680"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = c.args;
        args.insert(args.begin(), {"--headless", "--data-dir", dir.file("save")});
        // Drops "--data-dir" and its folder, positions 1 and 2, and keeps "--headless", so the
        // folder under test is the one the game gets.
        if (c.args[0] == "--data-dir") args.erase(args.begin() + 1, args.begin() + 3);
        const GameRun run = runGame(args);
        SCOPED_TRACE(c.args[0] + " " + (c.args.size() > 1 ? c.args[1] : ""));
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_NE(run.errors.find(c.says), std::string::npos) << run.errors;
        // The first newline must be the last character. With empty output both sides would be the
        // largest size_t and compare equal, so it is the search for c.says above that demands a
        // message.
        EXPECT_EQ(run.errors.find('\n'), run.errors.size() - 1) << "one line: " << run.errors;
        EXPECT_FALSE(fs::exists(dir.file("save"))) << "refused before anything is made";
    }
}

TEST(CommandLine, TakesTheValuesItAccepts) {
    PrefsTempDir dir;
    ASSERT_TRUE(dir.ok());
    const std::string script = dir.file("flow.txt");
    // Starts with the UTF-8 byte order mark, which must not hide the '#' after it. The quit at
    // frame 3 ends the run long before the billion frames asked for below.
    writeBytes(script, "\xEF\xBB\xBF# made in an editor that marks its UTF-8\n2 tap 10 10\n3 quit\n");
    // Uses the limits themselves: the largest frame count, the smallest width and the tallest
    // height.
    const GameRun run = runGame({"--headless", "--data-dir", dir.file("save"), "--frames", "1000000000", "--window",
                                 "320x7680", "--script", script, "--scene", "Scene_Splash"});
    EXPECT_EQ(run.exitCode, 0) << run.errors;
    EXPECT_EQ(run.errors.find("error: "), std::string::npos) << run.errors;
    EXPECT_TRUE(fs::exists(dir.file("save/prefs.sqlite")));
}

TEST(CommandLine, ASecondCopyOnTheSameSaveQuitsAndLeavesItAlone) {
    PrefsTempDir dir;
    ASSERT_TRUE(dir.ok());
    const std::string save = dir.file("save");
    // A short run makes the save that the second copy must leave alone; the file names and bytes
    // are taken before the lock.
    ASSERT_EQ(runGame({"--headless", "--data-dir", save, "--frames", "5"}).exitCode, 0);
    const std::vector<std::string> names = PrefsTempDir::namesIn(save);
    const std::string bytes = readBytes(save + "/prefs.sqlite");

    // The first copy, still playing, holds the folder as the game does.
    const int held = open(save.c_str(), O_RDONLY | O_DIRECTORY);
    ASSERT_GE(held, 0);
    // An flock lock belongs to one opening of the folder, so the game's own open of it conflicts
    // with this one even though the child inherits the descriptor. LOCK_NB fails the test at once
    // if something else holds the folder, where a plain lock would hang.
    ASSERT_EQ(flock(held, LOCK_EX | LOCK_NB), 0);
    const GameRun second = runGame({"--headless", "--data-dir", save, "--frames", "30", "--scene", "Scene_LivingRoom"});
    close(held);

    EXPECT_EQ(second.exitCode, 3);
    EXPECT_NE(second.errors.find("error: Another copy of the game is already playing from " + save), std::string::npos)
        << second.errors;
    EXPECT_TRUE(readBytes(save + "/prefs.sqlite") == bytes) << "the first copy's save is untouched";
    // The same names also mean no journal or temporary file was left behind.
    EXPECT_EQ(PrefsTempDir::namesIn(save), names);
}

TEST(CommandLine, AReadOnlySaveFolderPlaysWithANoticeInsteadOfDefaults) {
    PrefsTempDir dir;
    ASSERT_TRUE(dir.ok());
    const std::string save = dir.file("save");
    ASSERT_EQ(runGame({"--headless", "--data-dir", save, "--frames", "5"}).exitCode, 0);
    const std::string bytes = readBytes(save + "/prefs.sqlite");

    // The game runs inside the callback, while the folder is read-only. The result is 77 where
    // that cannot be arranged, which skips the test, and 0 when the callback's checks could be
    // made.
    const int found = eng::test::inReadOnlyFolder(save, [&] {
        const GameRun run =
            runGame({"--headless", "--data-dir", save, "--frames", "30", "--scene", "Scene_LivingRoom"});
        EXPECT_EQ(run.exitCode, 0) << run.errors;
        EXPECT_NE(run.errors.find("playing the saved progress, changes will not be saved"), std::string::npos)
            << run.errors;
    });
    if (found == 77) GTEST_SKIP() << "this system cannot make a folder read-only for a test";
    EXPECT_EQ(found, 0);
    EXPECT_TRUE(readBytes(save + "/prefs.sqlite") == bytes);
}

} // namespace
