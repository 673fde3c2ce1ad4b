#pragma once
// The shape of an Opus disk and where each of its sectors lies, on the disk
// and in an image file.
//
// Image files (.opd, .opu, .img, and what the physical reader writes) hold
// the tracks cylinder by cylinder, the sides alternating: cylinder 0 side 0,
// cylinder 0 side 1, cylinder 1 side 0, ... The disk operating system counts
// its sectors differently: all of side 0 first, cylinders 0 to N-1, then all
// of side 1. Logical sector s therefore lies on cylinder (s / spt) mod N,
// side (s / spt) / N, sector s mod spt. On a single-sided disk both orders
// are the same.
//
// The boot sector (cylinder 0, side 0, sector 0) states the geometry:
//   0-1  a Z80 relative jump (0x18, offset)
//   2    cylinders
//   3    sectors per track
//   4    flags: bits 7-6 the sector size code (128 << code bytes),
//        bit 4 set for two sides
// A blank single-sided disk starts 18 05 28 12 40, a double-sided one
// 18 05 50 12 50. The rest of the boot sector, and what the Opus's DOS does
// with it, is BootSector.h's.

#include "ByteString.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace varnex {

struct DiskGeometry {
    int Cylinders = 40;
    int Heads = 1;
    int SectorsPerTrack = 18;
    int SectorBytes = 256;

    constexpr std::size_t TrackBytes() const {
        return static_cast<std::size_t>(SectorsPerTrack) * static_cast<std::size_t>(SectorBytes);
    }
    constexpr std::size_t Sectors() const {
        return static_cast<std::size_t>(Cylinders) * static_cast<std::size_t>(Heads) *
               static_cast<std::size_t>(SectorsPerTrack);
    }
    constexpr std::size_t ImageBytes() const { return Sectors() * static_cast<std::size_t>(SectorBytes); }
    bool operator==(const DiskGeometry&) const = default;
};

inline constexpr DiskGeometry kSingleSided40{40, 1, 18, 256}; // 184,320 bytes
inline constexpr DiskGeometry kDoubleSided80{80, 2, 18, 256}; // 737,280 bytes
inline constexpr DiskGeometry kDoubleSided40{40, 2, 18, 256}; // 368,640 bytes
inline constexpr DiskGeometry kSingleSided80{80, 1, 18, 256}; // 368,640 bytes

// The first five bytes of a boot sector that states the geometry.
ByteString BootSectorStart(const DiskGeometry& geometry);

// "80 cylinders, 2 sides, 18 sectors of 256 bytes".
std::string GeometryText(const DiskGeometry& geometry);
// The same where room is short (a status bar): "80 cylinders, 2 sides,
// 18 × 256", the sign as the program's 8-bit text holds it (0xD7).
std::string GeometryShortText(const DiskGeometry& geometry);

struct SectorPlace {
    int Cylinder = 0;
    int Head = 0;
    int Sector = 0; // numbered from 0 on the disk
    bool operator==(const SectorPlace&) const = default;
};

// Where logical sector lSector lies on the disk (lSector < geometry.Sectors()).
SectorPlace PlaceOfLogicalSector(const DiskGeometry& geometry, std::size_t lSector);
// The logical number of the sector at a place.
std::size_t LogicalSectorAt(const DiskGeometry& geometry, const SectorPlace& place);
// Offset of the sector at a place in an image file.
std::size_t ImageOffsetOf(const DiskGeometry& geometry, const SectorPlace& place);
// Offset in the image file of byte lLogical of the disk in logical order.
std::size_t ImageOffsetOfLogicalByte(const DiskGeometry& geometry, std::size_t lLogical);

// The image's bytes in logical order. Only whole sectors that lie inside
// the image are taken, and the view ends at the first logical sector that
// does not, so a short image gives a short view and nothing is invented. On
// a single-sided geometry the view is the image unchanged, whatever its
// length.
ByteString LogicalView(std::string_view image, const DiskGeometry& geometry);
// The inverse: bytes in logical order (geometry.ImageBytes() of them; a
// shorter input is padded with byFill) laid out in image file order.
ByteString ImageFromLogical(std::string_view logical, const DiskGeometry& geometry,
                            char byFill = '\xE5');

// The geometry a boot sector states, or nothing when the first bytes are no
// plausible boot sector (no relative jump, no cylinders or sectors, more than
// 86 cylinders or 32 sectors).
std::optional<DiskGeometry> GeometryFromBootSector(std::string_view image);

enum class GeometrySource {
    BootSector, // the boot sector states it
    FileSize,   // the file's length is that of a known layout
    Assumed,    // neither tells: the standard single-sided disk is assumed
};

struct GeometryDecision {
    DiskGeometry Geometry;
    GeometrySource Source = GeometrySource::Assumed;
    // The boot sector's own layout where it differs from the one used.
    std::optional<DiskGeometry> BootDisagrees;
    // The file's length is that of the layout used; when it is not, a
    // loader asks before it loads.
    bool LengthExplained = false;
};

// Decides the geometry of an image from its boot sector and its length.
// The boot sector decides when its layout has exactly the file's length.
// Otherwise a known length decides (184,320 one side of 40 cylinders;
// 737,280 two sides of 80; 368,640 two sides of 40, as the physical reader
// writes, unless the boot sector says one side of 80). A file of any other
// length takes the boot sector's layout when it has one (the length is then
// unexplained) and the standard single-sided layout when not.
GeometryDecision DecideGeometry(std::string_view image, std::uintmax_t lFileLength);
inline GeometryDecision DecideGeometry(std::string_view image) {
    return DecideGeometry(image, image.size());
}

} // namespace varnex
