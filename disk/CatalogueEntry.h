#pragma once
// A catalogue entry as the Opus writes it: 16 bytes, entry i at offset
// 256 + 16 × i of the image, in blocks 1 to 7. Every reader and writer of
// entries goes through here.
//
//   0  2   Word0  bytes used in the file's last block, minus 1 (low 12 bits);
//                 0x00FF in the disk's own entry and in the end entry
//   2  2   Word1  first block; the file (its ZX header, then its data)
//                 starts at offset (Word1 + 1) × 256. The end entry holds the
//                 disk's last block here (719 on 40 tracks, one side)
//   4  2   Word2  last block; 0xFFFF marks the end of the catalogue. The
//                 disk's own entry holds 6, the catalogue's last block
//   6  10  the name in the Spectrum character set, padded with spaces (the
//          disk's label in the disk's own entry and in the end entry)
// Words are little-endian. Entry 0 is the disk's own entry.

#include "ByteString.h"
#include "OpusFileInfo.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace varnex {

constexpr std::size_t kCatalogueNameLength = 10;

// Offset of entry lIndex in the image.
std::size_t CatalogueEntryOffset(std::size_t lIndex);

// Offset in the image of the file an entry's Word1 points at.
std::size_t FileOffsetOf(std::int32_t lFirstBlock);

// Entry lIndex, which the caller has checked lies wholly inside the image;
// Name is left empty for the caller to expand.
OpusCatEntry DecodeCatEntry(std::string_view image, std::size_t lIndex);

// The 16 bytes of an entry; sName is padded with spaces or cut to ten bytes.
ByteString EncodeCatEntry(std::uint16_t w0, std::uint16_t w1, std::uint16_t w2,
                          std::string_view sName);

} // namespace varnex
