#pragma once
// Program lines built byte by byte for the hidden-number tests: a number
// literal whose hidden five-byte value says something else than its digits.

#include "BasicTokenizer.h"
#include "ByteString.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace varnex::test {

inline constexpr char kEnter = '\x0D';

// The bytes of a string literal, NULs included.
template <std::size_t N> inline ByteString Raw(const char (&sBytes)[N]) {
    return ByteString(sBytes, N - 1);
}

// A line whose number literal `digits` hides `value`, between two stretches
// of source text.
inline ByteString Crafted(std::uint16_t lNumber, std::string_view sBefore, std::string_view sDigits,
                          double value, std::string_view sAfter = "") {
    ByteString body = zxbuild::TokenizeBasicLine(sBefore);
    body.pop_back();
    body += zxbuild::HiddenNumber(sDigits, value);
    if (!sAfter.empty()) {
        ByteString rest = zxbuild::TokenizeBasicLine(sAfter);
        body += rest;
    } else {
        body += kEnter;
    }
    return zxbuild::EncodeBasicLine(lNumber, body);
}

} // namespace varnex::test
