/*
 * Delivers each log line first to stderr, if echoing is on and the level is high enough, and then
 * to the registered sinks in the order they were added. A capture is one such sink: it registers
 * itself on construction, stores copies of the entries and unregisters when destroyed. The log and
 * each capture have their own mutex.
 */
#include "engine/core/Log.hpp"

#include <cstdio>

namespace eng {

Log::Log() = default;

void Log::write(LogLevel level, std::string_view text) {
    // Sinks run from this copy after the lock is released, so a sink may itself log or add and
    // remove sinks without deadlocking on mutex_.
    std::vector<Sink> sinks;
    {
        std::lock_guard lock(mutex_);
        if (echo_ && level >= minEcho_) {
            const char* prefix = level == LogLevel::Error ? "error: " : level == LogLevel::Warning ? "warning: " : "";
            // A string_view need not end in a null character, so the length is passed explicitly.
            std::fprintf(stderr, "%s%.*s\n", prefix, static_cast<int>(text.size()), text.data());
        }
        sinks.reserve(sinks_.size());
        for (auto& [id, sink] : sinks_) sinks.push_back(sink);
    }
    const LogEntry entry{level, std::string(text)};
    for (auto& sink : sinks) sink(entry);
}

int Log::addSink(Sink sink) {
    std::lock_guard lock(mutex_);
    sinks_.emplace_back(nextId_, std::move(sink));
    return nextId_++;
}

void Log::removeSink(int id) {
    std::lock_guard lock(mutex_);
    std::erase_if(sinks_, [id](const auto& s) { return s.first == id; });
}

LogCapture::LogCapture(Log& log) : log_(log) {
    sink_ = log_.addSink([this](const LogEntry& e) {
        std::lock_guard lock(mutex_);
        entries_.push_back(e);
    });
}

// The sink holds a pointer to this capture, so it must not stay registered after it.
LogCapture::~LogCapture() { log_.removeSink(sink_); }

std::vector<LogEntry> LogCapture::entries() const {
    std::lock_guard lock(mutex_);
    return entries_;
}

std::vector<std::string> LogCapture::lines(LogLevel level) const {
    std::lock_guard lock(mutex_);
    std::vector<std::string> out;
    for (const auto& e : entries_)
        if (e.level == level) out.push_back(e.text);
    return out;
}

bool LogCapture::contains(std::string_view text) const {
    std::lock_guard lock(mutex_);
    for (const auto& e : entries_)
        if (e.text.find(text) != std::string::npos) return true;
    return false;
}

int LogCapture::count(LogLevel level) const {
    std::lock_guard lock(mutex_);
    int n = 0;
    for (const auto& e : entries_) n += e.level == level;
    return n;
}

void LogCapture::clear() {
    std::lock_guard lock(mutex_);
    entries_.clear();
}

} // namespace eng
