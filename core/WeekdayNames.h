#pragma once
// Weekday names as a locale spells them.

#include <locale>
#include <string>

namespace varnex {

// The abbreviated name of a weekday (Sunday = 0 to Saturday = 6) in the
// language of loc; empty for a number outside that range.
std::string WeekdayAbbreviation(int lWeekday, const std::locale& loc);

// The same in the language the user has chosen for the system (the
// environment's locale); the English names ("Sun" ... "Sat") when that
// locale is unknown to the C++ library.
std::string SystemWeekdayAbbreviation(int lWeekday);

} // namespace varnex
