#pragma once
// Severities of the activity log; a lower value is more severe.

namespace varnex {

enum enuSeverity : int {
    sev_0_Stop = 0,
    sev_1_Error = 1,
    sev_2_Warning = 2,
    sev_3_Information = 3,
    sev_4_Debug = 4,
};

} // namespace varnex
