#pragma once
// The boot sector the Opus Discovery's own format writes, and whether a
// disk's boot sector does what the Opus's DOS needs of it.
//
// When the DOS reads a disk's boot sector (cylinder 0, side 0, sector 0) it
// calls it with HL pointing at byte 2 and IX at the drive's table in the
// DOS's memory. The sector's bytes:
//   0-1  18 05: a Z80 relative jump over bytes 2-6 to byte 7
//   2    cylinders
//   3    sectors per track
//   4    flags: bits 7-6 the sector size code (128 << code bytes), bit 4 set
//        for two sides (DiskGeometry.h)
//   5-6  a value of the disk's own, different on every disk (non-zero)
//   7-30 the routine that tells the DOS the disk's geometry: byte 2 to
//        (IX+0), byte 3 to (IX+1), and byte 4's bits 7, 6 and 4 (0xD0)
//        into (IX+2), whose bits 5 and 3-0 (0x2F) are kept; then it returns
//   31-  0xFF on a disk the Opus formats
// Without the routine the DOS keeps the geometry it started with (40
// cylinders, one side): a double-sided disk then fails at logical track 40.

#include "ByteString.h"
#include "DiskGeometry.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace varnex {

namespace BootSector {
constexpr std::size_t DiskValueAt = 5;          // bytes 5-6, low byte first
constexpr std::size_t RoutineAt = 7;            // where the jump at byte 0 lands
constexpr std::size_t RoutineEnd = 31;          // one past the routine
constexpr std::size_t RepairFrom = DiskValueAt; // a repair rewrites bytes 5-30
} // namespace BootSector

// The routine of bytes 7-30 (24 bytes), as the Opus's format writes it.
ByteString BootGeometryRoutine();

// A value of a new disk's own for bytes 5-6: random, never 0.
std::uint16_t NewDiskValue();

// The whole boot sector (geometry.SectorBytes bytes, at least 31) of a new
// disk: the jump, the geometry, wDiskValue, the routine, then 0xFF.
ByteString OpusBootSector(const DiskGeometry& geometry, std::uint16_t wDiskValue);

// The disk's own value at bytes 5-6 of an image (0 when the image is shorter).
std::uint16_t BootDiskValue(std::string_view image);

enum class BootState {
    Working,       // the jump, the disk's geometry and the routine: the DOS learns the geometry
    BareReturn,    // a bare return (C9) at byte 7, as earlier Varnex wrote it
    NoRoutine,     // the jump and the geometry, but bytes 7-30 hold no routine we know
    JumpElsewhere, // bytes 0-1 are no jump to byte 7
    NoGeometry,    // bytes 2-4 state no geometry
    OtherGeometry, // bytes 2-4 state a geometry the disk does not have
};

struct BootSectorCheck {
    BootState State = BootState::NoGeometry;
    std::uint16_t DiskValue = 0;        // bytes 5-6
    std::optional<DiskGeometry> Stated; // what bytes 2-4 state, behind the jump
    bool Works() const { return State == BootState::Working; }
};

// What the first sector of `image` (in file order, where the boot sector
// comes first on any layout) does for a disk of `geometry`.
BootSectorCheck CheckBootSector(std::string_view image, const DiskGeometry& geometry);

// In words: "the boot sector tells the DOS the disk's geometry" or "the
// boot sector will not tell the DOS the disk's geometry: <why>".
std::string BootSectorText(const BootSectorCheck& check);

// The first sector of an image with a working boot sector for `geometry`:
// bytes 0-4 are written only where they do not already state it (with the
// jump), bytes 5-6 keep the disk's own value, or take wNewValue where they
// hold 0, bytes 7-30 take the routine, and every byte from 31 on is kept.
// sSector: the sector as it is (a shorter one is padded with 0xFF).
ByteString RepairedBootSector(std::string_view sSector, const DiskGeometry& geometry,
                              std::uint16_t wNewValue);

} // namespace varnex
