#pragma once
// The TAP image of one disk file: a 19-byte ZX header block followed by a
// data block, each preceded by its 16-bit little-endian length, as a
// Spectrum tape would carry them.
//
// Header block (21 bytes in all):
//   0  2   19, the length of what follows
//   2  1   flag 0x00 (header)
//   3  17  the ZX header in its tape form (ZXHeader.h): type, the ten name
//          bytes of the catalogue entry unchanged, data length, parameters
//   20 1   checksum: XOR of bytes 2 to 19
// Data block (data length + 4 bytes):
//   0  2   data length + 2
//   2  1   flag 0xFF (data)
//   3  n   the data
//   3+n 1  checksum: XOR of the flag and every data byte

#include "ByteString.h"
#include "OpusFileInfo.h"

#include <cstddef>
#include <cstdint>

namespace varnex {

// The data block's length field counts the flag and the checksum too, so a
// block holds at most 65,533 data bytes.
constexpr std::size_t kMaxTapDataLength = 0xFFFF - 2;

struct SplitBytes {
    std::uint8_t byHigh;
    std::uint8_t byLow;
};

// High byte = value div 256, low byte = value mod 256 (the low one is
// written first).
SplitBytes SplitWord(std::int32_t lValue);

// XOR of every byte, starting from 0.
std::uint8_t TapChecksum(std::string_view sBytes);

// Both blocks of the record, ready to be appended to a tape image. Throws an
// AppError (Overflow) when the data cannot fit a data block; the header's
// length field is the number of data bytes the record actually holds.
ByteString BuildTapBlocks(const OpusFileInfo& file);

} // namespace varnex
