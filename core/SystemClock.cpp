#include "SystemClock.h"

#include <ctime>

namespace varnex {

LocalDateTime SystemClock::Now() const {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
#ifdef _WIN32
    localtime_s(&local, &now);
#else
    localtime_r(&now, &local);
#endif
    LocalDateTime t;
    t.lYear = local.tm_year + 1900;
    t.lMonth = local.tm_mon + 1;
    t.lDay = local.tm_mday;
    t.lHour = local.tm_hour;
    t.lMinute = local.tm_min;
    // A leap second reads as the last ordinary one.
    t.lSecond = local.tm_sec > 59 ? 59 : local.tm_sec;
    return t;
}

} // namespace varnex
