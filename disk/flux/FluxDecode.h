#pragma once
// A whole flux capture to a disk image: every revolution of every track
// decoded, each sector recovered across revolutions, the layout found from
// the ID fields whatever disk the capture holds, and the image laid out
// cylinder by cylinder, side 0 then side 1, sectors in ID order, with its
// sector map. An Opus disk's boot sector names its geometry only when the
// flux agrees with it: it never discards sectors found.

#include "ByteString.h"
#include "FluxLayout.h"
#include "FluxTrack.h"
#include "SectorMap.h"

#include <functional>
#include <string>

namespace varnex {

struct FluxDecodeResult {
    ByteString Image; // Map.Geometry.ImageBytes() bytes, in file order
    SectorMap Map;
    // What the capture holds; Layout.IsOpus() for a disk this program opens.
    FluxLayout Layout;
    bool GeometryFromBootSector = false;
    std::size_t TracksRead = 0;
};

// Calls `readTracks` with a sink and decodes what it hands over, one track
// at a time. What the reader throws passes through.
using FluxTrackSource = std::function<void(const FluxTrackSink&)>;
FluxDecodeResult DecodeFluxCapture(const FluxTrackSource& readTracks);

} // namespace varnex
