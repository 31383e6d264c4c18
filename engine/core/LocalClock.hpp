#pragma once
#include <optional>

namespace eng {

struct DateTime {
    int year = 1970;
    int month = 1; // 1-12
    int day = 1;   // 1-31
    int hour = 0;
    int minute = 0;
    int second = 0;

    int dayOfYear() const;     // 1-366
    int secondOfMonth() const; // seconds since the start of the month
    friend bool operator==(const DateTime&, const DateTime&) = default;
};

// The local date and time. Reads the system clock unless a test or tool has set it.
class LocalClock {
public:
    DateTime now() const;
    void set(const DateTime& fixed) { fixed_ = fixed; }
    void clear() { fixed_.reset(); }
    bool isFixed() const { return fixed_.has_value(); }

private:
    std::optional<DateTime> fixed_;
};

} // namespace eng
