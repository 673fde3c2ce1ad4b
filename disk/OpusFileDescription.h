#pragma once
// What the catalogue list shows for one file record.

#include "OpusFileInfo.h"

#include <cstdint>
#include <string>

namespace varnex {

struct OpusFileDescription {
    std::string sType;   // "BASIC", "Num Array", "Char Array", "SCREEN$", "CODE" or empty
    int lIcon = 7;       // index into the main window's image list (2 to 7)
    std::string sParam1; // length
    std::string sParam2; // autostart line, array name or start address
    std::string sParam3; // the header's second parameter
};

// "#" + four upper-case hexadecimal digits + " - " + decimal: 100 gives
// "#0064 - 100".
std::string OpusValueText(std::int32_t value);

// The description of a file record (elements 1 and up of the catalogue).
OpusFileDescription DescribeOpusFile(const OpusFileInfo& file);

} // namespace varnex
