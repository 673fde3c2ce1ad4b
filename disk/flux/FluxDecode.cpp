#include "FluxDecode.h"

#include "MfmDecoder.h"
#include "SectorRecovery.h"

#include <algorithm>

namespace varnex {

namespace {

// As many sectors as a plausible boot sector may state.
constexpr int kMaxSectorsSeen = 32;

// The layout the capture itself shows when no boot sector states one: the
// common 40 or 80 cylinders that hold every cylinder seen.
DiskGeometry GeometrySeen(const SectorRecovery& sectors) {
    DiskGeometry g = kSingleSided40;
    const int cylinders = sectors.CylindersSeen();
    g.Cylinders = cylinders <= 40 ? 40 : cylinders <= 80 ? 80 : std::min(cylinders, FluxLimits::MaxCylinders);
    g.Heads = sectors.HeadsSeen();
    // A damaged ID with a good CRC by chance must not make a huge image.
    if (sectors.SectorsPerTrackSeen() > 0)
        g.SectorsPerTrack = std::min(sectors.SectorsPerTrackSeen(), kMaxSectorsSeen);
    g.SectorBytes = 128 << sectors.SizeCodeSeen();
    return g;
}

} // namespace

FluxDecodeResult DecodeFluxCapture(const FluxTrackSource& readTracks) {
    MfmDecoder decoder;
    SectorRecovery sectors;
    FluxDecodeResult result;
    readTracks([&](FluxTrack&& track) {
        if (track.Head < 0 || track.Head >= FluxLimits::MaxHeads) return;
        ++result.TracksRead;
        for (std::size_t r = 0; r < track.Revolutions.size(); ++r)
            sectors.AddRevolution(track.Head, static_cast<int>(r),
                                  decoder.DecodeRevolution(track.Revolutions[r]));
    });

    DiskGeometry geometry = GeometrySeen(sectors);
    if (const auto boot = sectors.Chosen({0, 0, 0}, static_cast<std::size_t>(geometry.SectorBytes))) {
        if (const auto stated = GeometryFromBootSector(*boot)) {
            geometry = *stated;
            result.GeometryFromBootSector = true;
        }
    }
    result.Image = sectors.Finish(geometry, result.Map);
    return result;
}

} // namespace varnex
