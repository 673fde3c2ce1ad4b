/*
 * Builds the final log line of a read from the counts it is given.
 */
#include "ReadSummary.h"

#include <cstdio>

namespace varnex {

std::string ReadSummaryLine(bool bCanceled, int lSidesDone, int lTotalSides, int lSidesFilled,
                            std::uint8_t byFiller) {
    const std::string sOf = std::to_string(lSidesDone) + " of " + std::to_string(lTotalSides);
    if (bCanceled) return "Read canceled after " + sOf + " sides; the image is left as it was.";
    std::string sLine = "Read finished: " + sOf + " sides read, ";
    if (lSidesFilled == 0) return sLine + "none filled.";
    char sFiller[8];
    std::snprintf(sFiller, sizeof sFiller, "0x%02X", static_cast<unsigned>(byFiller));
    // For example, 2 of 2 sides, 1 filled, filler 0 gives "Read finished: 2 of 2 sides read, 1
    // side with unreadable sectors filled with 0x00."
    return sLine + std::to_string(lSidesFilled) + (lSidesFilled == 1 ? " side" : " sides") +
           " with unreadable sectors filled with " + sFiller + ".";
}

} // namespace varnex
