/*
 * Implements LocalDateTime's date arithmetic by turning the year, month and day into a std::chrono
 * day count, shifting that count, and turning it back, while the time of day is carried along
 * unchanged.
 */
#include "LocalDateTime.h"

#include <chrono>

namespace varnex {

namespace {
std::chrono::sys_days ToDays(const LocalDateTime& t) {
    using namespace std::chrono;
    return sys_days{year{t.lYear} / month{static_cast<unsigned>(t.lMonth)} /
                    day{static_cast<unsigned>(t.lDay)}};
}

LocalDateTime WithDate(LocalDateTime t, std::chrono::sys_days days) {
    const std::chrono::year_month_day ymd{days};
    t.lYear = static_cast<int>(ymd.year());
    t.lMonth = static_cast<int>(static_cast<unsigned>(ymd.month()));
    t.lDay = static_cast<int>(static_cast<unsigned>(ymd.day()));
    return t;
}
} // namespace

int LocalDateTime::Weekday() const {
    return static_cast<int>(std::chrono::weekday{ToDays(*this)}.c_encoding());
}

LocalDateTime LocalDateTime::AddDays(long lDays) const {
    // Adding to the day count rolls over months and years: 2024-02-28 plus 2 days gives
    // 2024-03-01, since 2024 is a leap year.
    return WithDate(*this, ToDays(*this) + std::chrono::days{lDays});
}

LocalDateTime LocalDateTime::FirstOfPreviousMonth() const {
    LocalDateTime first = DateOnly();
    first.lDay = 1;
    // January steps back to December of the year before: 2024-01-15 gives 2023-12-01.
    if (--first.lMonth == 0) {
        first.lMonth = 12;
        --first.lYear;
    }
    return first;
}

LocalDateTime LocalDateTime::DateOnly() const {
    LocalDateTime d = *this;
    d.lHour = d.lMinute = d.lSecond = 0;
    return d;
}

} // namespace varnex
