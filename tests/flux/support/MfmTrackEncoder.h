#pragma once
// An MFM writer of our own, for tests and benchmarks: a sector image turned
// into the cells of each track as an Opus formats them (gaps of 0x4E, sync
// bytes with the missing clock bit, ID and data fields with their CRCs),
// and cells into flux intervals with a chosen speed drift and jitter.

#include "ByteString.h"
#include "DiskGeometry.h"
#include "FluxTrack.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace varnex::test {

using Cells = std::vector<std::uint8_t>; // one 0 or 1 per cell

// What a revolution does to one sector's fields.
enum class SectorDamage {
    None,
    DataByte,   // one data byte flipped, the CRC kept: the data CRC is bad
    NoDataField // the ID is there, the data field's mark is gone
};

// Which damage a sector gets on a revolution (cylinder, head, sector,
// revolution); no damage where the function is empty.
using DamagePlan = std::function<SectorDamage(int, int, int, int)>;

// The cells of one track of `image` (in file order for `geometry`), 100,000
// cells (one revolution at 300 rpm and 250 kbit/s) or more where its
// sectors need them (200,000 at 500 kbit/s), its sectors numbered
// from firstSectorId (0 on an Opus disk, 1 on a PC disk). A damaged data
// byte is the revolution's own, so that most revolutions agree on every
// byte.
Cells EncodeTrack(std::string_view image, const DiskGeometry& geometry, int cylinder, int head,
                  int revolution, const DamagePlan& damage, int firstSectorId = 0);

// The cells of one field as a formatter writes it: the three A1 sync bytes
// with the missing clock bit, the mark, the body and its CRC.
Cells FieldCells(std::uint8_t mark, std::string_view body);

// The first cell of sector index s's data bytes in a track EncodeTrack made.
std::size_t DataBytesCell(const DiskGeometry& geometry, int sector);

struct FluxShape {
    double Drift = 0.0;    // relative speed change from start to end of a revolution
    double Offset = 0.0;   // relative speed error of the whole revolution
    double JitterNs = 0.0; // each transition moved by up to this much either way
    std::uint32_t Seed = 1;
    double CellNs = 2000.0; // 250 kbit/s; 1000 for a high-density disk's 500
};

// The intervals between the 1 cells, in ns, at the cell shaped as asked.
FluxRevolution CellsToFlux(const Cells& cells, const FluxShape& shape);

// Every track of an image as flux: `revolutions` revolutions a track, each
// shaped by `shape` with its own seed and a speed offset alternating
// around shape.Offset.
std::vector<FluxTrack> ImageToFlux(std::string_view image, const DiskGeometry& geometry,
                                   int revolutions, const FluxShape& shape,
                                   const DamagePlan& damage = {}, int firstSectorId = 0);

// A test image: the boot sector stating `geometry`, then bytes of a
// pattern that differs in every sector.
ByteString PatternImage(const DiskGeometry& geometry, std::uint32_t seed = 7);

} // namespace varnex::test
