/*
 * Reads an input that may be a flux capture or a plain image into one DiskOrCapture. Capture
 * decoding is tried first, and only when the file is not a capture is it loaded as an image
 * through LoadDisk.
 */
#include "CaptureInput.h"

#include "AppError.h"
#include "CliSupport.h"
#include "LocalFileStore.h"

#include <ostream>

namespace varnex::cli {

std::optional<DiskOrCapture> ReadDiskOrCapture(const std::string& sIn, const char* sWho,
                                               std::ostream& err, bool bVerbose) {
    LocalFileStore files;
    std::optional<DecodedCapture> capture;
    try {
        capture = DecodeCaptureAt(files, sIn);
    } catch (const AppError& e) {
        err << sWho << "cannot read the image: " << e.Description() << "\n";
        return std::nullopt;
    }
    if (!capture) {
        std::optional<LoadedImage> loaded = LoadDisk(sIn, err, bVerbose);
        if (!loaded) return std::nullopt;
        return DiskOrCapture{std::move(loaded->image), std::move(loaded->details.Map),
                             loaded->details.Flux, std::nullopt};
    }
    FluxDecodeResult& decoded = capture->Decoded;
    // A capture whose decoded layout is empty yielded no readable sector, so it is refused rather
    // than returned as an empty image.
    if (decoded.Layout.Empty()) {
        err << sWho << NotAnOpusCaptureText(sIn, capture->Container, decoded.Layout) << "\n";
        return std::nullopt;
    }
    return DiskOrCapture{std::move(decoded.Image), std::move(decoded.Map), capture->Container,
                         std::move(decoded.Layout)};
}

} // namespace varnex::cli
