#pragma once
// KryoFlux stream files: one file per track and side, named trackNN.S.raw
// (NN the cylinder, S the side), a byte stream of flux values in ticks of a
// sample clock the stream states in its first info block ("sck=", about
// 24.027 MHz: half the board's 48.05 MHz master clock) (one byte for 0x0E-0xFF; 0x00-0x07 and
// 0x0C start two- and three-byte values; 0x0B adds 65,536 to the next;
// 0x08-0x0A are one- to three-byte fillers) and out-of-band blocks (0x0D,
// type, little-endian size, payload): index blocks give the stream position
// at which each revolution begins, type 0x0D ends the stream.

#include "FluxTrack.h"

#include <optional>
#include <string>
#include <string_view>

namespace varnex {

struct KryoFluxTrackName {
    std::string Prefix; // everything before the digits: folder and "track"
    int Cylinder = 0;
    int Head = 0;
};

// Splits a path ending in NN.S.raw (two digits, one digit 0 or 1); false
// for any other name.
bool ParseKryoFluxTrackName(std::string_view sPath, KryoFluxTrackName& name);
// The path of another track of the same set.
std::string KryoFluxTrackPath(const std::string& sPrefix, int cylinder, int head);

// True when the bytes begin as a stream file does: with an out-of-band
// block of a known type.
bool LooksLikeKryoFluxStream(std::string_view file);

// The sample clock an info block's text states ("..., sck=24027428.57, ..."),
// or nothing when it states none that a board could run at.
std::optional<double> StatedSampleClockHz(std::string_view info);

// The revolutions of one stream file, between successive index blocks (the
// whole stream as one revolution when it marks fewer than two). Throws
// FluxFormatError for a stream that breaks its own layout.
FluxTrack ReadKryoFluxStream(std::string_view file, int cylinder, int head);

} // namespace varnex
