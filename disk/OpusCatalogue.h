#pragma once
// Decoding the catalogue of an Opus disk image into file records.

#include "DecodeNote.h"
#include "DiskGeometry.h"
#include "OpusFileInfo.h"
#include "seams/ILogSink.h"

#include <optional>
#include <string_view>
#include <vector>

namespace varnex {

struct DiskCatalogue {
    // Element 0 the disk's own entry, element i catalogue entry i.
    std::vector<OpusFileInfo> Files;
    // The layout the image was read with, and how it was decided.
    GeometryDecision Geometry;
    std::vector<DecodeNote> Notes;
};

// Decodes the catalogue of an image: the geometry comes from the boot sector
// and the image's length (DecideGeometry), blocks are counted in the disk's
// logical sector order (block n is logical sector n + 1, on both sides), and
// the catalogue is as long as the disk's own entry states (its last block,
// Word2; never fewer than the seven sectors the Opus formats). Nothing when
// no entry comes before the end mark, or the image is too short to hold
// even the first entry.
//
// Damaged images: the scan also stops at the end of the catalogue or at the
// first entry not wholly inside the image, whichever comes first. A record
// whose header or data lie partly outside the image keeps what lies inside:
// header bytes past the end read as 0, Data holds only the bytes inside the
// image, and DataLength stays as read, so Data may be shorter than
// DataLength. An entry that cannot be decoded is logged, noted and left out.
std::optional<DiskCatalogue> ReadDiskCatalogue(std::string_view diskImage, ILogSink& log);

// ReadDiskCatalogue's files into diskFiles, replaced as a whole; false,
// leaving diskFiles unchanged, when there are none.
bool GetDiskFiles(std::string_view diskImage, std::vector<OpusFileInfo>& diskFiles, ILogSink& log);

// A name that begins with CHR$ 0 hides the file from the Spectrum's CAT; it
// is still a file, listed and opened like any other.
bool IsHiddenFile(const OpusFileInfo& file);

} // namespace varnex
