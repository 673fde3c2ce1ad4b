#pragma once
// The SCREEN$ as the Spectrum keeps it in memory and as it is saved: 6144
// bitmap bytes in the machine's interleaved row order, then 768 attribute
// bytes, one per 8 x 8 character cell, row by row from the top.

#include <array>
#include <cstddef>
#include <cstdint>

namespace pixmosa {

constexpr std::size_t kScreenBytes = 6912;
constexpr std::size_t kBitmapBytes = 6144;
constexpr std::size_t kAttributeBytes = 768;
constexpr int kScreenWidth = 256;
constexpr int kScreenHeight = 192;
constexpr int kColumns = 32; // character cells (and bitmap bytes) per row
constexpr int kCharRows = 24;
constexpr std::size_t kFramePixels = kScreenWidth * kScreenHeight; // 49152

// The bitmap with pixel row y in bytes 32y .. 32y + 31.
using MainBuffer = std::array<std::uint8_t, kBitmapBytes>;
// The attribute bytes in screen order.
using AttributeBuffer = std::array<std::uint8_t, kAttributeBytes>;
// One colour index per pixel, 256 to a row, top row first.
using Frame = std::array<std::uint8_t, kFramePixels>;

// Offset within the screen of the bitmap byte holding pixels 8col .. 8col + 7
// of pixel row y. The row number's bits are stored shuffled: bits 7-6 pick the
// third of the screen, bits 2-0 the pixel line within a character, bits 5-3
// the character row within the third.
constexpr std::size_t BitmapOffset(int y, int col) {
    const int third = y >> 6;
    const int charRow = (y >> 3) & 7;
    const int line = y & 7;
    return static_cast<std::size_t>(third * 2048 + line * 256 + charRow * 32 + col);
}

// Offset within the screen of the attribute of character row r, column c.
constexpr std::size_t AttributeOffset(int r, int c) {
    return kBitmapBytes + static_cast<std::size_t>(r * kColumns + c);
}

// The parts of an attribute byte.
constexpr int AttrInk(std::uint8_t a) {
    return a & 7;
}
constexpr int AttrPaper(std::uint8_t a) {
    return (a >> 3) & 7;
}
constexpr bool AttrBright(std::uint8_t a) {
    return (a & 0x40) != 0;
}
constexpr bool AttrFlash(std::uint8_t a) {
    return (a & 0x80) != 0;
}

} // namespace pixmosa
