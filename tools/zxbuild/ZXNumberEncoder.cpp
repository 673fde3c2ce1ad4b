/*
 * Turns doubles into the Spectrum's 5-byte numbers. EncodeZXNumber sends whole values within
 * ±65535 to the small-integer form, so zero never reaches EncodeZXFloat through it, and every
 * other value goes to the floating form.
 */
#include "ZXNumberEncoder.h"

#include <cmath>
#include <stdexcept>

namespace varnex::zxbuild {

ByteString EncodeZXNumber(double value) {
    if (value == std::floor(value) && std::fabs(value) <= 65535.0)
        return EncodeZXSmallInteger(static_cast<std::int32_t>(value));
    return EncodeZXFloat(value);
}

ByteString EncodeZXSmallInteger(std::int32_t value) {
    if (value < -65535 || value > 65535)
        throw std::out_of_range("small-integer form holds -65535..65535 only");
    // Negatives are stored as 16-bit two's complement: -1 becomes 65535, written as FF FF after a
    // sign byte of FF.
    const auto stored = static_cast<std::uint16_t>(value < 0 ? value + 65536 : value);
    ByteString out;
    out.push_back(0);
    out.push_back(static_cast<char>(value < 0 ? 0xFF : 0x00));
    AppendLE16(out, stored);
    out.push_back(0);
    return out;
}

ByteString EncodeZXFloat(double value) {
    if (value == 0.0 || !std::isfinite(value))
        throw std::out_of_range("the floating form holds no zero and no infinity");
    int exponent = 0;
    const double mantissa = std::frexp(std::fabs(value), &exponent); // 0.5 <= mantissa < 1
    // frexp leaves the mantissa in [0.5, 1), so bit 31 is always set. Byte 2 replaces that bit
    // with the sign. For example, 0.5 gives exponent 0 and bits 0x80000000, and is written 80 00
    // 00 00 00.
    auto bits = static_cast<std::uint64_t>(std::llround(std::ldexp(mantissa, 32)));
    // Rounding can carry up to 2^32. Halving the bits and raising the exponent keeps the same
    // value.
    if (bits >> 32) { // rounded up to 1.0
        bits >>= 1;
        ++exponent;
    }
    if (exponent + 128 < 1 || exponent + 128 > 255)
        throw std::out_of_range("number beyond the range of the floating form");
    ByteString out;
    out.push_back(static_cast<char>(exponent + 128));
    out.push_back(static_cast<char>(((bits >> 24) & 0x7F) | (value < 0 ? 0x80 : 0x00)));
    out.push_back(static_cast<char>((bits >> 16) & 0xFF));
    out.push_back(static_cast<char>((bits >> 8) & 0xFF));
    out.push_back(static_cast<char>(bits & 0xFF));
    return out;
}

} // namespace varnex::zxbuild
