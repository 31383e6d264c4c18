#pragma once
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

enum class LogLevel { Info, Warning, Error };

struct LogEntry {
    LogLevel level;
    std::string text;
};

// The engine's log. Lines go to every sink; the default sink writes to stderr.
// Safe to call from any thread.
class Log {
public:
    using Sink = std::function<void(const LogEntry&)>;

    Log();
    void info(std::string_view text) { write(LogLevel::Info, text); }
    void warning(std::string_view text) { write(LogLevel::Warning, text); }
    void error(std::string_view text) { write(LogLevel::Error, text); }
    void write(LogLevel level, std::string_view text);

    int addSink(Sink sink);
    void removeSink(int id);
    void setEchoToStderr(bool echo) { echo_ = echo; }
    void setMinimumEcho(LogLevel level) { minEcho_ = level; }

private:
    std::mutex mutex_;
    std::vector<std::pair<int, Sink>> sinks_;
    int nextId_ = 1;
    bool echo_ = true;
    LogLevel minEcho_ = LogLevel::Info;
};

// Collects log lines, for tests that check what was logged.
class LogCapture {
public:
    explicit LogCapture(Log& log);
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<LogEntry> entries() const;
    std::vector<std::string> lines(LogLevel level) const;
    bool contains(std::string_view text) const;
    int count(LogLevel level) const;
    void clear();

private:
    Log& log_;
    int sink_;
    mutable std::mutex mutex_;
    std::vector<LogEntry> entries_;
};

// The log of the running engine (a process-wide fallback exists before any World).
Log& log();

} // namespace eng
