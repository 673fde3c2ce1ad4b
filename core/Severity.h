#pragma once
// Severities of the activity log; a lower value is more severe.

#include <cstdint>
#include <string_view>

namespace varnex {

enum enuSeverity : int {
    sev_0_Stop = 0,
    sev_1_Error = 1,
    sev_2_Warning = 2,
    sev_3_Information = 3,
    sev_4_Debug = 4,
};

// The lowest logged severity as the settings file gives it: the number at
// the start of the text (anything else counts as 0), rounded to the nearest
// whole number with a half going to the even neighbour, and held within the
// 32-bit range.
std::int32_t SeverityFromText(std::string_view sText);

} // namespace varnex
