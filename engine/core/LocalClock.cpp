/*
 * Breaks the system clock, or a fixed time set in its place, into local calendar fields and
 * derives day-of-year and second-of-month from them.
 */
#include "engine/core/LocalClock.hpp"

#include <ctime>

namespace eng {

namespace {
bool isLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }
} // namespace

int DateTime::dayOfYear() const {
    static constexpr int kBefore[] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
    const int m = month < 1 ? 1 : month > 12 ? 12 : month;
    // In leap years, days after February move by one: 1 March 2024 gives 59 + 1 + 1 = 61.
    return kBefore[m - 1] + day + (m > 2 && isLeap(year) ? 1 : 0);
}

int DateTime::secondOfMonth() const { return ((day - 1) * 24 + hour) * 3600 + minute * 60 + second; }

DateTime LocalClock::now() const {
    if (fixed_) return *fixed_;
    const std::time_t t = std::time(nullptr);
    std::tm tm{};
    localtime_r(&t, &tm);
    return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
}

} // namespace eng
