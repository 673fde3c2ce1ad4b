#pragma once
// The input of the commands that take a capture of any disk (convert, map):
// a flux capture decoded whatever layout it holds, else an image file as
// every command loads it.

#include "ByteString.h"
#include "flux/FluxImageLoader.h"

#include <iosfwd>
#include <optional>
#include <string>

namespace varnex::cli {

struct DiskOrCapture {
    ByteString image;
    SectorMap map;
    FluxContainer eFlux = FluxContainer::None;
    std::optional<FluxLayout> layout; // a capture's, Opus or not
};

// Nothing, with the reason written to `err` after sWho, when sIn cannot be
// read or is a capture in which no sector could be read.
std::optional<DiskOrCapture> ReadDiskOrCapture(const std::string& sIn, const char* sWho,
                                               std::ostream& err, bool bVerbose);

} // namespace varnex::cli
