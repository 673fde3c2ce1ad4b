#include "FluxDecode.h"

#include "MfmDecoder.h"
#include "SectorRecovery.h"

#include <algorithm>
#include <iterator>
#include <optional>

namespace varnex {

namespace {

// The geometry an Opus disk's boot sector states, when it holds every
// sector the flux shows: it may add cylinders or a side the capture left
// unread, never drop sectors that were read.
std::optional<DiskGeometry> BootGeometry(const SectorRecovery& sectors, FluxLayout& layout) {
    const auto boot = sectors.Chosen(layout, {0, 0, 0});
    if (!boot) return std::nullopt;
    const auto stated = GeometryFromBootSector(*boot);
    if (!stated) return std::nullopt;
    const DiskGeometry found = layout.Geometry();
    if (stated->SectorsPerTrack == found.SectorsPerTrack &&
        stated->SectorBytes == found.SectorBytes && stated->Cylinders >= found.Cylinders &&
        stated->Heads >= found.Heads)
        return stated;
    layout.Notes.push_back("the boot sector states " + GeometryText(*stated) +
                           ", but the flux holds " + GeometryText(found) + ": the flux decides");
    return std::nullopt;
}

bool AnyGoodId(const std::vector<std::vector<MfmSector>>& revolutions) {
    for (const auto& sectors : revolutions)
        for (const MfmSector& s : sectors)
            if (s.IdCrcOk) return true;
    return false;
}

} // namespace

FluxDecodeResult DecodeFluxCapture(const FluxTrackSource& readTracks) {
    // Double density first (the Opus's), then high density, then a
    // double-density 5.25" disk read in a drive turning at 360 rpm.
    MfmDecoder decoders[] = {MfmDecoder(kMfmCellNs), MfmDecoder(kMfmCellNs / 2),
                             MfmDecoder(kMfmCellNs * 300 / 360)};
    std::size_t current = 0;
    SectorRecovery sectors;
    FluxDecodeResult result;
    readTracks([&](FluxTrack&& track) {
        if (track.Head < 0 || track.Head >= FluxLimits::MaxHeads) return;
        ++result.TracksRead;
        auto revolutions = decoders[current].DecodeRevolutions(track.Revolutions);
        // A track where the rate in use finds no ID is tried at the others;
        // the first that finds one is kept for the tracks after it.
        for (std::size_t k = 0; k < std::size(decoders) && !AnyGoodId(revolutions); ++k) {
            if (k == current) continue;
            auto tried = decoders[k].DecodeRevolutions(track.Revolutions);
            if (!AnyGoodId(tried)) continue;
            current = k;
            revolutions = std::move(tried);
        }
        for (std::size_t r = 0; r < revolutions.size(); ++r)
            sectors.AddRevolution(track.Cylinder, track.Head, static_cast<int>(r), revolutions[r]);
    });

    result.Layout = sectors.Layout();
    if (result.Layout.Empty()) {
        result.Map.Geometry = {0, 0, 0, 0};
        return result;
    }
    DiskGeometry geometry = result.Layout.Geometry();
    if (result.Layout.IsOpus())
        if (const auto stated = BootGeometry(sectors, result.Layout)) {
            geometry = *stated;
            result.GeometryFromBootSector = true;
        }
    result.Image = sectors.Finish(result.Layout, geometry, result.Map);
    return result;
}

} // namespace varnex
