#include "AddressText.h"

#include "AsciiText.h"

#include <charconv>

namespace varnex {

std::optional<std::uint16_t> ParseAddress(std::string_view sTyped) {
    std::string_view s = TrimBlanks(sTyped);
    int lBase = 10;
    if (s.starts_with('#') || s.starts_with('$')) {
        s.remove_prefix(1);
        lBase = 16;
    } else if (s.starts_with("0x") || s.starts_with("0X")) {
        s.remove_prefix(2);
        lBase = 16;
    }
    // Every character left must be a digit of the base: an unsigned
    // from_chars takes no sign, and a second prefix stops it short.
    unsigned long lValue = 0;
    const char* const end = s.data() + s.size();
    const auto res = std::from_chars(s.data(), end, lValue, lBase);
    if (s.empty() || res.ec != std::errc() || res.ptr != end || lValue > 0xFFFF)
        return std::nullopt;
    return static_cast<std::uint16_t>(lValue);
}

} // namespace varnex
