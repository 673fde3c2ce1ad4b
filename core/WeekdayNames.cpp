#include "WeekdayNames.h"

#include <ctime>
#include <iomanip>
#include <sstream>
#include <stdexcept>

namespace varnex {

std::string WeekdayAbbreviation(int lWeekday, const std::locale& loc) {
    if (lWeekday < 0 || lWeekday > 6) return {};
    std::tm day{};
    day.tm_wday = lWeekday;
    std::ostringstream out;
    out.imbue(loc);
    out << std::put_time(&day, "%a");
    return out.str();
}

std::string SystemWeekdayAbbreviation(int lWeekday) {
    std::locale user = std::locale::classic();
    try {
        user = std::locale("");
    } catch (const std::runtime_error&) {
        // A LANG naming a locale that is not installed: keep the classic one.
    }
    return WeekdayAbbreviation(lWeekday, user);
}

} // namespace varnex
