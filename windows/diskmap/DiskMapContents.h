#pragma once
// What the disk map window shows, settled once as it opens and kept as its
// own copy: the cells of every sector with their shades and owners, the
// legend with how many cells have each shade, the files a cell can belong
// to and the line that sums the disk up. No widget is involved.

#include "ByteString.h"
#include "ImageLoader.h"
#include "OpusFileInfo.h"
#include "DiskMapCells.h"
#include "seams/ILogSink.h"

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace varnex {

inline constexpr std::size_t kDiskMapShadeCount = 6;
inline constexpr std::array<DiskMapShade, kDiskMapShadeCount> kDiskMapShades{
    DiskMapShade::Good,   DiskMapShade::Retried, DiskMapShade::Voted,
    DiskMapShade::Bad,    DiskMapShade::Missing, DiskMapShade::Unused};

// The legend's words for a shade: "good", "good on a later revolution",
// "recovered by vote, CRC bad", "bad (one damaged copy)", "missing", and
// "good, no file uses it".
std::string DiskMapShadeText(DiskMapShade eShade);

struct DiskMapLegendEntry {
    DiskMapShade Shade = DiskMapShade::Good;
    std::string Text;  // "missing (2)"
    std::size_t Count = 0;
};

struct DiskMapContents {
    DiskGeometry Geometry;
    std::vector<DiskMapCell> Cells; // image file order
    std::vector<OpusFileInfo> Files; // element 0 the disk's own entry
    std::vector<DiskMapLegendEntry> Legend; // every shade, in kDiskMapShades order
    // "SCP capture: 1,438 good, 2 missing", "read from a drive: ...",
    // "every sector as stored: 720 good", then, for a disk whose boot
    // sector will not tell the Opus's DOS its geometry, "; " and that
    // (BootSectorText).
    std::string Summary;
    std::string DiskName; // without its padding; empty when no catalogue decodes

    // The name of file lIndex without its padding.
    std::string FileName(std::size_t lIndex) const;
    // The cell of a sector, by its place on the disk; none outside the disk.
    std::optional<std::size_t> CellAt(int lCylinder, int lHead, int lSector) const;
};

// The contents for `image` as the current disk, with what its load found
// out. A sector map whose geometry is not the catalogue's (left from
// another disk, or none) is replaced by every sector as stored, so the map
// never pins one disk's damage on another.
DiskMapContents MakeDiskMapContents(std::string_view image, const ImageLoadDetails& details,
                                    ILogSink& log);

} // namespace varnex
