#pragma once
// Writers of the three flux containers, for tests and benchmarks: what a
// capture tool would save for the given tracks, following the same public
// descriptions the readers follow.

#include "ByteString.h"
#include "FluxTrack.h"
#include "MfmTrackEncoder.h"

#include <vector>

namespace varnex::test {

// An SCP file: tracks numbered cylinder x 2 + head, the heads field 0 for
// two sides and 1 for side 0 only; every track must have the same number of
// revolutions.
ByteString WriteScp(const std::vector<FluxTrack>& tracks, int heads);

// The sample clock the KryoFlux board's own streams state in their first
// info block: sck=24027428.5714285 (ick, the index clock, is an eighth).
inline constexpr double kKryoFluxStatedSck = 24027428.5714285;

// One KryoFlux stream file: an info block stating sampleClockHz, an index
// block at the start of each revolution and one after the last, the end
// blocks; intervals in ticks of that clock.
ByteString WriteKryoFluxStream(const FluxTrack& track, double sampleClockHz = kKryoFluxStatedSck);

// An HFE file of one revolution of cells per side; version 3 puts an index,
// a no-operation and a bit rate opcode at the start of each side.
struct HfeTrack {
    Cells Side[2];
};
ByteString WriteHfe(const std::vector<HfeTrack>& tracks, int sides, bool bVersion3);

// The cells of every track of an image, for WriteHfe.
std::vector<HfeTrack> ImageToHfeTracks(std::string_view image, const DiskGeometry& geometry,
                                       const DamagePlan& damage = {}, int firstSectorId = 0);

} // namespace varnex::test
