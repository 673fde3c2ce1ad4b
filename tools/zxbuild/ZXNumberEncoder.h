#pragma once
// The Spectrum's 5-byte numbers, written as its ROM writes them: the
// small-integer form for whole numbers from -65535 to 65535, the floating
// form for every other value.

#include "ByteString.h"

#include <cstdint>

namespace varnex::zxbuild {

// Whichever form the ROM would use for `value`.
ByteString EncodeZXNumber(double value);

// The small-integer form (0, sign byte, value LSB first, 0); `value` must lie
// in -65535..65535.
ByteString EncodeZXSmallInteger(std::int32_t value);

// The floating form (exponent + 128, sign and 31 mantissa bits, rounded to
// nearest). Zero, and values beyond the form's range, throw
// std::out_of_range: the floating form cannot hold them.
ByteString EncodeZXFloat(double value);

} // namespace varnex::zxbuild
