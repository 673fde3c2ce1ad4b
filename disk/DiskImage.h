#pragma once
// The layout of an Opus Discovery disk image (a raw dump of its sectors, no
// header, no trailer) and the reading of an image file into memory.

#include "ByteString.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace varnex {

namespace OpusGeometry {
constexpr std::size_t Tracks = 40;
constexpr std::size_t SectorsPerTrack = 18;
constexpr std::size_t BlockSize = 256;
constexpr std::size_t ImageSize = Tracks * SectorsPerTrack * BlockSize; // 184,320
constexpr std::size_t CatalogueStart = 256;                             // blocks 1 to 7
constexpr std::size_t CatalogueEnd = 2048; // one past the catalogue area
constexpr std::size_t EntrySize = 16;
constexpr std::size_t CatalogueSlots = (CatalogueEnd - CatalogueStart) / EntrySize; // 112
constexpr std::size_t HeaderSize = 7; // the ZX header in front of each file's data
constexpr std::uint16_t EndMark = 0xFFFF;
} // namespace OpusGeometry

// Length in bytes of an image file. Throws AppError: 53 "File not found",
// 70 "Permission denied" when the way to it is barred, 75 "Path/File access
// error" for a folder or anything else that is not a plain file.
std::uintmax_t ImageFileLength(const std::string& sPath);

// All bytes of an image file, read-only. Throws AppError: 53, 75, 70
// "Permission denied", 57 "Device I/O error".
ByteString ReadImageFile(const std::string& sPath);

} // namespace varnex
