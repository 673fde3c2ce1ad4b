#include "ByteString.h"

namespace varnex {

std::string Hex(std::uint32_t value, int width) {
    static const char digits[] = "0123456789ABCDEF";
    // Filled from the right in a fixed buffer: eight digits hold any 32-bit value.
    char buf[8];
    int first = 8;
    do {
        buf[--first] = digits[value & 0xF];
        value >>= 4;
    } while (value != 0);
    const int digitsUsed = 8 - first;
    std::string out(width > digitsUsed ? static_cast<std::size_t>(width - digitsUsed) : 0, '0');
    out.append(buf + first, buf + 8);
    return out;
}

std::string NumberWithCommas(std::uintmax_t value) {
    std::string digits = std::to_string(value);
    for (std::size_t i = digits.size(); i > 3; i -= 3)
        digits.insert(i - 3, ",");
    return digits;
}

} // namespace varnex
