#pragma once
// The layout of an Opus Discovery disk image (a raw dump of its sectors, no
// header, no trailer), the reading of an image file into memory, and a check
// of whether bytes look like an Opus disk at all.

#include "ByteString.h"
#include "DiskGeometry.h"
#include "seams/IFileStore.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace varnex {

// The catalogue's layout in the disk's logical order (DiskGeometry.h), and
// the standard single-sided image.
namespace OpusGeometry {
constexpr std::size_t BlockSize = 256;
constexpr std::size_t ImageSize = kSingleSided40.ImageBytes(); // 184,320
constexpr std::size_t CatalogueStart = 256;                             // blocks 1 to 7
constexpr std::size_t CatalogueEnd = 2048; // one past the seven sectors the Opus formats
constexpr std::size_t EntrySize = 16;
constexpr std::size_t CatalogueSlots = (CatalogueEnd - CatalogueStart) / EntrySize; // 112
constexpr std::uint16_t EndMark = 0xFFFF;
} // namespace OpusGeometry

// The longest image file read: five times the largest Opus disk (80 tracks,
// two sides, 737,280 bytes). Anything longer is refused before it is read,
// so a wrong file chosen by mistake cannot fill the memory.
constexpr std::uintmax_t kMaxImageFileLength = 4u << 20;

// "[X] is N bytes: too large to be an Opus disk image." (N with thousands
// separators).
std::string TooLargeForAnImageText(const std::string& sPath, std::uintmax_t lLength);

// All bytes of an image file, read-only, through the file store. Throws
// AppError: 53 "File not found", 70 "Permission denied", 75 naming a
// directory, FIFO or device for what it is, 57 "Device I/O error", and 6
// with TooLargeForAnImageText for a file above kMaxImageFileLength.
ByteString ReadImageFile(IFileStore& files, const std::string& sPath);

// True when the bytes begin as the Opus writes a disk: a boot sector that
// starts with a Z80 relative jump, and the disk's own catalogue entry with
// Word0 0x00FF, Word1 0 and Word2 6. Any image can still be decoded; this
// only tells whether the result is likely to make sense.
bool LooksLikeOpusDisk(std::string_view image);

} // namespace varnex
