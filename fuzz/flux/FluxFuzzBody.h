#pragma once
// What the flux fuzzer does with one input, shared with the test that
// replays its seeds: the bytes are read as an SCP or HFE file when they
// carry the signature, and as a KryoFlux stream file otherwise, and every
// track is decoded into sectors, a layout and an image.

#include "FluxDecode.h"
#include "HfeReader.h"
#include "KryoFluxReader.h"
#include "ScpReader.h"

#include <string>
#include <string_view>

namespace varnex::fuzz {

// The bytes as the container their signature names, or as the stream file
// of cylinder 0, side 0. Throws FluxFormatError as the reader does.
inline FluxDecodeResult DecodeFuzzInput(std::string_view bytes) {
    return DecodeFluxCapture([&](const FluxTrackSink& sink) {
        if (LooksLikeScp(bytes))
            ReadScpTracks(bytes, sink);
        else if (LooksLikeHfe(bytes))
            ReadHfeTracks(bytes, sink);
        else
            sink(ReadKryoFluxStream(bytes, 0, 0));
    });
}

// An empty string when all went as it must; else what went wrong.
inline std::string RunFluxDecoders(std::string_view bytes) {
    try {
        const FluxDecodeResult result = DecodeFuzzInput(bytes);
        if (result.Image.size() != result.Map.Geometry.ImageBytes())
            return "the image is not as long as its geometry";
        if (result.Map.Sectors.size() != result.Map.Geometry.Sectors())
            return "the map does not cover every sector";
        const FluxLayout& layout = result.Layout;
        // Whatever IDs a file makes up, the layout stays a disk's size.
        if (layout.SectorIds.size() > 64 || layout.Geometry().TrackBytes() > 32 * 1024 ||
            layout.Cylinders > FluxLimits::MaxCylinders || layout.Heads < 1 ||
            layout.Heads > FluxLimits::MaxHeads)
            return "the layout is larger than any disk";
        if (layout.Empty() != result.Image.empty())
            return "an image without a layout, or a layout without an image";
        if (FluxLayoutText(layout).empty() || NotAnOpusDiskText(layout).empty())
            return "the layout has no words";
    } catch (const FluxFormatError&) {
        // A refusal with a reason is what a broken file must get.
    }
    return {};
}

} // namespace varnex::fuzz
