#pragma once
// A Spectrum address as a user types it, the same everywhere one is asked
// for (the command line's --address, Add Files' load address, the bytes
// window's Go To Address): decimal ("32768"), or hexadecimal after "#"
// (the Spectrum's own habit), "$" or "0x" ("#8000", "$8000", "0x8000"),
// with blanks around it allowed. The forms the program prints (#8000 and
// 32768) are the forms it reads back.

#include <cstdint>
#include <optional>
#include <string_view>

namespace varnex {

// The address 0 to 65535, or nothing for any other text (an empty one, a
// sign, a stray letter, a value past 65535).
std::optional<std::uint16_t> ParseAddress(std::string_view sTyped);

// How the forms are named to the user, in a question or an error.
inline constexpr const char* kAddressForms = "0 to 65535, or #8000, $8000 or 0x8000 in hexadecimal";

} // namespace varnex
