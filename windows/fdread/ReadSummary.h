#pragma once
// The line that ends a read in the disk read window's log: how many sides
// were read and how many of them had sectors filled, or where a cancelled
// read stopped.

#include <cstdint>
#include <string>

namespace varnex {

std::string ReadSummaryLine(bool bCanceled, int lSidesDone, int lTotalSides, int lSidesFilled,
                            std::uint8_t byFiller);

} // namespace varnex
