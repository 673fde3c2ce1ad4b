#pragma once
// Bytes as the Spectrum and the Opus disk hold them. A ByteString keeps one
// byte 0..255 per char; every multi-byte field is read through the explicit
// little/big-endian helpers below, never by casting a struct over a buffer.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace varnex {

using ByteString = std::string;

inline std::uint8_t ByteAt(std::string_view s, std::size_t i) {
    return static_cast<std::uint8_t>(s[i]);
}

// Little-endian 16-bit word (catalogue fields, ZX header fields).
inline std::uint16_t ReadLE16(std::string_view s, std::size_t i) {
    return static_cast<std::uint16_t>(ByteAt(s, i) | (ByteAt(s, i + 1) << 8));
}

// Big-endian 16-bit word (a BASIC line number).
inline std::uint16_t ReadBE16(std::string_view s, std::size_t i) {
    return static_cast<std::uint16_t>((ByteAt(s, i) << 8) | ByteAt(s, i + 1));
}

inline void AppendLE16(ByteString& s, std::uint16_t v) {
    s.push_back(static_cast<char>(v & 0xFF));
    s.push_back(static_cast<char>(v >> 8));
}

inline void AppendBE16(ByteString& s, std::uint16_t v) {
    s.push_back(static_cast<char>(v >> 8));
    s.push_back(static_cast<char>(v & 0xFF));
}

// Upper-case hexadecimal, left-padded with zeros to `width` digits (wider
// values keep all their digits).
std::string Hex(std::uint32_t value, int width);

// Decimal digits in groups of three, as messages show sizes: "13,106".
std::string NumberWithCommas(std::uintmax_t value);

// True when [offset, offset + length) lies inside a buffer of `size` bytes.
inline bool Fits(std::size_t size, std::size_t offset, std::size_t length) {
    return offset <= size && length <= size - offset;
}

} // namespace varnex
