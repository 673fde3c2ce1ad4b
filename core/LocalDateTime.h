#pragma once
// A local calendar date and time of day as the clock reports it. Date
// arithmetic goes through whole days so month and year ends, leap years
// included, come out right.

namespace varnex {

struct LocalDateTime {
    int lYear = 1970;
    int lMonth = 1; // 1..12
    int lDay = 1;   // 1..31
    int lHour = 0;  // 0..23
    int lMinute = 0;
    int lSecond = 0;

    // Day of the week, Sunday = 0 to Saturday = 6. Derived from the date so
    // that a clock cannot report a date and a weekday that disagree.
    int Weekday() const;

    // The same time of day `lDays` days later (earlier when negative).
    LocalDateTime AddDays(long lDays) const;

    // The first day of the previous calendar month, at midnight.
    LocalDateTime FirstOfPreviousMonth() const;

    // The date alone, at midnight.
    LocalDateTime DateOnly() const;

    // Seconds since midnight.
    long SecondsOfDay() const { return lHour * 3600L + lMinute * 60L + lSecond; }

    friend bool operator==(const LocalDateTime&, const LocalDateTime&) = default;
};

} // namespace varnex
