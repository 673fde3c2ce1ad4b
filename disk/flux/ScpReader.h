#pragma once
// The SuperCard Pro container (.scp, what Greaseweazle writes by default): a
// 16-byte header ("SCP", version, disk type, revolutions, first and last
// track, flags, cell width, heads, resolution, checksum), a table of
// little-endian track header offsets from 0x10, and per track a header
// ("TRK", track number, then per revolution its duration, its count of
// transitions and the offset of its data from the track header) over
// big-endian 16-bit intervals in ticks of 25 ns x (resolution + 1), a zero
// adding 65,536 ticks to the next one.

#include "FluxTrack.h"

#include <string_view>

namespace varnex {

inline constexpr std::string_view kScpSignature = "SCP";

bool LooksLikeScp(std::string_view file);

// Hands each track the file holds to `sink`, in the table's order. Throws
// FluxFormatError for a file that is no SCP or breaks its own layout.
void ReadScpTracks(std::string_view file, const FluxTrackSink& sink);

} // namespace varnex
