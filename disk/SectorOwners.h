#pragma once
// What each sector of a disk holds, as its catalogue says: the boot sector,
// the catalogue itself, one of the files, or nothing. With the sector map
// this names what a damaged sector spoils.

#include "OpusCatalogue.h"

#include <cstddef>
#include <string>
#include <vector>

namespace varnex {

struct SectorOwner {
    enum class Kind { Free, Boot, Catalogue, File };
    Kind What = Kind::Free;
    std::size_t FileIndex = 0; // for a file: its index in the catalogue (1 and up)
    bool operator==(const SectorOwner&) const = default;
};

// One owner per sector, in image file order for the catalogue's geometry.
// Blocks a file claims past the end of the disk are left out; where two
// entries claim one sector, the first in the catalogue keeps it.
std::vector<SectorOwner> SectorOwners(const DiskCatalogue& catalogue);

// "the boot sector", "the catalogue", "file 3 (letters)", "no file".
std::string SectorOwnerText(const SectorOwner& owner, const std::vector<OpusFileInfo>& files);

} // namespace varnex
