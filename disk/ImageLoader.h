#pragma once
// Bringing an image file into memory as the current disk image.

#include "AppError.h"
#include "ByteString.h"
#include "flux/FluxImageLoader.h"
#include "SectorMap.h"
#include "seams/IFileStore.h"
#include "seams/ILogSink.h"
#include "seams/IPrompt.h"

#include <optional>
#include <string>
#include <string_view>

namespace varnex {

// Where the bytes of a disk came from. It decides what a save may write
// over (a capture is never replaced by the sectors decoded from it) and
// what the sector map calls a sector that needed another go (a revolution
// of a capture, a try of a drive).
enum class DiskOrigin {
    ImageFile,   // a sector image read from a file, every sector as stored
    FluxCapture, // decoded from a flux capture
    DriveRead,   // read from a floppy in a drive
};

// What a load found out about the image beyond its bytes.
struct ImageLoadDetails {
    DiskOrigin Origin = DiskOrigin::ImageFile;
    // The flux container the image was decoded from; None unless the
    // origin is a capture.
    FluxContainer Flux = FluxContainer::None;
    // What became of each sector; for an image file, every sector as stored.
    SectorMap Map;
};

enum class ImageLoadOutcome {
    Loaded,        // diskImage holds the file (or the disk its flux capture holds)
    RefusedByUser, // the user said No to loading a file of another size
    TooLarge,      // the user said Yes, but the file is too large for a disk
    NotAnOpusDisk, // a capture of another kind of disk (or of none): said through the prompt
    Failed,        // the file could not be read or decoded; Error says why
};

struct ImageLoadResult {
    ImageLoadOutcome Outcome = ImageLoadOutcome::Failed;
    // Failed: the error, as the log holds it.
    std::optional<AppError> Error;
    // The file's length fits no layout, so the user was asked whether to
    // load it anyway (whatever the answer).
    bool SizeQuestionAsked = false;
    // Loaded: where the disk came from, the flux container and sector map.
    ImageLoadDetails Details;

    bool Loaded() const { return Outcome == ImageLoadOutcome::Loaded; }
};

// Loads sFileName into diskImage through the file store; diskImage is
// replaced as a whole. A flux capture (an SCP or HFE file, known by its
// signature, or a KryoFlux stream set: its folder or one of its track files)
// is decoded into the image it holds, with no question asked; its sector
// map, which says which sectors hold filler, goes to the result's Details.
// When some sector could not be read whole, UnreadSectorsText (pointing at
// sWhereToLook) is shown through `prompt` (an exclamation) before the load returns. A capture of
// any other layout than an Opus disk's is not opened: NotAnOpusCaptureText
// is shown instead. A file named as a capture (.scp, .hfe, .raw) that is
// larger than a capture may be fails with CaptureTooLargeText, unread. A file whose
// length neither its boot sector nor a known layout explains
// (DecideGeometry) is loaded only when the user says Yes to the question put
// through `prompt` under sMessageTitle; one longer than kMaxImageFileLength
// is then refused with TooLargeForAnImageText, unread. Unless the result is
// Loaded, diskImage is unchanged; a failure is also logged. The catalogue
// area is logged at DEBUG level.
ImageLoadResult
LoadImageFile(IFileStore& files, const std::string& sFileName, ByteString& diskImage, ILogSink& log,
              IPrompt& prompt, const std::string& sMessageTitle,
              const std::string& sWhereToLook = "varnex-cli map lists every sector");

// "Not every sector of [X] could be read from its SCP capture: 717 good,
// 1 missing. Missing sectors hold the filler byte 0xE5 (varnex-cli map lists
// every sector)." sWhereToLook names where the user sees every sector.
std::string
UnreadSectorsText(const std::string& sPath, FluxContainer eContainer, const SectorMap& map,
                  const std::string& sWhereToLook = "varnex-cli map lists every sector");

// The first sector of the boot sector and the catalogue that the load did
// not read whole (missing, or a single damaged copy); none when every one
// of them came whole. A catalogue decoded from such sectors would list
// files that are not there.
std::optional<SectorReport> UnreadCatalogueSector(const SectorMap& map);

// "the catalogue could not be read: sector 1 of cylinder 0 is missing"
// (the side named too on a two-sided disk).
std::string UnreadCatalogueText(const SectorReport& sector, const DiskGeometry& geometry);

// The DEBUG dump of the catalogue area (offsets 256 to 2047), one line of 16
// bytes per catalogue entry. Lines that lie wholly past the end of a short
// image are left out; the missing bytes of a line cut by the end show as
// "-- " and as a blank in the character part.
std::string BuildCatalogueDump(const std::string& sPath, std::string_view image);

} // namespace varnex
