#pragma once
// The cells of a disk map, decided without any window: one per sector in
// image file order, each with the shade it is drawn in, what it holds and
// the tooltip that says both; and the cells of one file, to outline.

#include "SectorMap.h"
#include "SectorOwners.h"

#include <cstddef>
#include <string>
#include <vector>

namespace varnex {

enum class DiskMapShade { Good, Retried, Voted, Bad, Missing, Unused };

struct DiskMapCell {
    SectorPlace Place;
    DiskMapShade Shade = DiskMapShade::Good;
    SectorOwner Owner;
    std::string Tooltip; // program text (Windows-1252), as file names are
};

// `owners` may be empty (a catalogue that does not decode): nothing is then
// named, and no good sector is called unused. A good sector that holds
// nothing is Unused; a damaged one keeps the shade of its damage.
std::vector<DiskMapCell> DiskMapCells(const SectorMap& map, const std::vector<SectorOwner>& owners,
                                      const std::vector<OpusFileInfo>& files);

// The indices of the cells that hold file lFileIndex (1 and up).
std::vector<std::size_t> CellsOfFile(const std::vector<DiskMapCell>& cells, std::size_t lFileIndex);

} // namespace varnex
