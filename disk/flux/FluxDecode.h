#pragma once
// A whole flux capture to a disk image: every revolution of every track
// decoded, each sector recovered across revolutions, the geometry decided
// from the decoded boot sector (or, without one, from the tracks the
// capture shows), and the image laid out in file order with its sector map.

#include "ByteString.h"
#include "FluxTrack.h"
#include "SectorMap.h"

#include <functional>
#include <string>

namespace varnex {

struct FluxDecodeResult {
    ByteString Image; // Map.Geometry.ImageBytes() bytes, in file order
    SectorMap Map;
    bool GeometryFromBootSector = false;
    std::size_t TracksRead = 0;
};

// Calls `readTracks` with a sink and decodes what it hands over, one track
// at a time. What the reader throws passes through.
using FluxTrackSource = std::function<void(const FluxTrackSink&)>;
FluxDecodeResult DecodeFluxCapture(const FluxTrackSource& readTracks);

} // namespace varnex
