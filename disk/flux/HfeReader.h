#pragma once
// HxC floppy emulator images (.hfe). A 512-byte header ("HXCPICFE" for
// version 1, "HXCHFEV3" for version 3; tracks, sides, encoding, bit rate in
// kbit/s, the track list's block), a track list of (block, length in bytes)
// pairs, and per track the cell stream of both sides interleaved in 256-byte
// halves of 512-byte blocks, least significant bit first. Version 3 adds
// opcodes in the stream (bytes 0xF0-0xF4 as stored: nothing, index, a new
// bit rate, bits to skip, random bits). Each side becomes one revolution of
// intervals between its 1 cells.

#include "FluxTrack.h"

#include <string_view>

namespace varnex {

bool LooksLikeHfe(std::string_view file);

// Throws FluxFormatError for a file that is no HFE or breaks its layout.
void ReadHfeTracks(std::string_view file, const FluxTrackSink& sink);

} // namespace varnex
