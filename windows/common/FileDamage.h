#pragma once
// What the damage a load found means for the files of the disk shown: which
// files hold a sector that was not read whole, and whether the catalogue
// itself can be trusted. The catalogue list, the viewers and the disk map
// all say it in these words.

#include "ImageLoader.h"
#include "OpusCatalogue.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace varnex {

// The sector map of a load, when it describes this disk (its geometry is
// the catalogue's and it has a report for every sector); none for a map
// left from another disk.
const SectorMap* MapOfThisDisk(const ImageLoadDetails& details, const DiskGeometry& geometry);

// For each file of the catalogue (element 0 the disk's own entry), what
// became of its sectors where any was not read whole: "damaged sectors: 1
// missing; 2 recovered by vote, CRC bad"; empty for a whole file.
std::vector<std::string> FileDamageTexts(const DiskCatalogue& catalogue,
                                         const ImageLoadDetails& details);

// The damage texts of the disk in `image` (its catalogue read afresh, its
// notes not logged again); empty when the catalogue does not decode.
std::vector<std::string> FileDamageTexts(std::string_view image, const ImageLoadDetails& details);

// Where the user sees what became of every sector.
inline constexpr const char* kDiskMapPointer = "Opus File > Disk Map shows every sector";

} // namespace varnex
