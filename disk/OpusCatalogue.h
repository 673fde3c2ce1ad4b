#pragma once
// Decoding the catalogue of an Opus disk image into file records.

#include "OpusFileInfo.h"
#include "seams/ILogSink.h"

#include <string_view>
#include <vector>

namespace varnex {

// Decodes the catalogue of diskImage into diskFiles: element 0 the disk's own
// entry, element i catalogue entry i, up to the end mark. diskFiles is
// replaced as a whole, so it never keeps records of an earlier image.
// Returns false, leaving diskFiles unchanged, when no entry comes before the
// end mark (or the image is too short to hold even the first entry).
//
// Damaged images: the scan also stops at the end of the catalogue area
// (112 slots) or at the first entry not wholly inside the image, whichever
// comes first. A record whose header or data lie partly outside the image
// keeps what lies inside: header bytes past the end read as 0, Data holds
// only the bytes inside the image, and DataLength stays as read, so Data may
// be shorter than DataLength.
bool GetDiskFiles(std::string_view diskImage, std::vector<OpusFileInfo>& diskFiles, ILogSink& log);

} // namespace varnex
