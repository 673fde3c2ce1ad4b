#include "OpusFileDescription.h"

#include "ByteString.h"

namespace varnex {

std::string OpusValueText(std::int32_t value) {
    return "#" + Hex(static_cast<std::uint32_t>(value), 4) + " - " + std::to_string(value);
}

OpusFileDescription DescribeOpusFile(const OpusFileInfo& file) {
    OpusFileDescription d;
    const std::string length = OpusValueText(file.DataLength);
    const std::string param1 = OpusValueText(file.Param1);
    const std::string param2 = OpusValueText(file.Param2);
    // The high byte of an array's Param1 holds its name; 1 in the low six
    // bits is "a".
    const char letter = static_cast<char>(((file.Param1 / 256) & 63) + 96);

    switch (file.FileType) {
    case 0:
        d.sType = "BASIC";
        d.lIcon = 2;
        d.sParam2 = "Run: " + param1;
        break;
    case 1:
        d.sType = "Num Array";
        d.lIcon = 3;
        d.sParam2 = std::string("Name: ") + letter + "()" + " [" + param1 + "]";
        break;
    case 2:
        d.sType = "Char Array";
        d.lIcon = 4;
        d.sParam2 = std::string("Name: ") + letter + "$()" + " [" + param1 + "]";
        break;
    case 3:
        d.sType = file.DataLength == 6912 ? "SCREEN$" : "CODE";
        d.lIcon = file.DataLength == 6912 ? 6 : 5;
        d.sParam2 = "Addr: " + param1;
        break;
    default:
        d.lIcon = 7;
        d.sParam1 = length;
        d.sParam2 = param1;
        d.sParam3 = param2;
        return d;
    }
    d.sParam1 = "Len: " + length;
    d.sParam3 = "N/A: " + param2;
    return d;
}

} // namespace varnex
