// varnex-cli convert IN OUT.img: any disk the loader opens written as a
// plain image in file order; a flux capture of any disk, Opus or not, is
// decoded sector by sector and written as the sectors its IDs number.

#include "AppError.h"
#include "CaptureInput.h"
#include "CliCommand.h"
#include "CliSupport.h"
#include "FileWriters.h"
#include "LocalFileStore.h"

#include <ostream>

namespace varnex::cli {

namespace {

constexpr const char* kWho = "varnex-cli convert: ";

int RunConvert(const ParsedArgs& args, std::ostream&, std::ostream& err) {
    const std::string& sIn = args.positional[0];
    const std::string& sOut = args.positional[1];
    LocalFileStore files;
    // An output that exists but is not a regular file is refused first, even with --force, and
    // before the input is read.
    if (!IsRegularOrMissing(files, sOut, kWho, "nothing was written", err)) return ExitFailure;
    if (files.Exists(sOut) && !args.Has("--force")) {
        err << kWho << sOut << " already exists; add --force to replace it\n";
        return ExitFailure;
    }
    // A failure here has already been reported on err by the reader, so only the status is
    // returned.
    const std::optional<DiskOrCapture> input = ReadDiskOrCapture(sIn, kWho, err, args.bVerbose);
    if (!input) return ExitFailure;
    try {
        // The image is written before any summary, so the lines below describe what is now on
        // disk; a failed write stops before them.
        files.Replace(sOut, input->image);
    } catch (const AppError& e) {
        err << kWho << CouldNotSaveText(e) << "\n";
        return ExitFailure;
    }
    const bool bAllRead = AllSectorsRead(input->map);
    // A capture whose decoded layout is not an Opus one is described by its flux layout; anything
    // else is described by the geometry of its sector map.
    if (input->layout && !input->layout->IsOpus())
        err << "A disk of " << FluxLayoutText(*input->layout) << " (not an Opus disk)";
    else
        err << GeometryText(input->map.Geometry);
    err << " written to [" << sOut << "]";
    // The container name and sector map summary are added only for flux input; a plain image gives
    // the geometry line alone.
    if (input->eFlux != FluxContainer::None)
        err << " from the " << FluxContainerName(input->eFlux)
            << " capture: " << SectorMapSummary(input->map);
    err << ".\n";
    if (input->layout)
        for (const std::string& sNote : input->layout->Notes)
            err << kWho << "note: " << sNote << "\n";
    if (!bAllRead)
        err << kWho << "some sectors are not as the disk holds them; varnex-cli map " << sIn
            << " names them\n";
    // OUT has been written either way, but a sector that was not read whole turns the status into
    // a failure, as the help text says.
    return bAllRead ? ExitOk : ExitFailure;
}

} // namespace

VARNEX_CLI_COMMAND("convert", "IN OUT.img [--force]",
                   "Writes the disk IN as the plain image OUT (.img, .opd or .opu: cylinder by\n"
                   "cylinder, side 0 then side 1, sectors in ID order). IN may be an image\n"
                   "file or a flux capture: an SCP or HFE file, or a KryoFlux stream set (its\n"
                   "folder or one of its trackNN.S.raw files), whose sectors are recovered\n"
                   "across revolutions. A capture of any disk is written, Opus or not (a PC\n"
                   "disk's 9 sectors of 512 bytes numbered from 1, say); its layout, where its\n"
                   "tracks disagree, and the sector map's summary go to the error stream. An\n"
                   "existing OUT is replaced only with --force. Exit status 2 also when some\n"
                   "sector could not be read whole (voted from damaged copies, damaged,\n"
                   "missing, or on a track that holds another track's flux).",
                   2, {"--force"}, {}, {"IMG", "OPD", "OPU"}, RunConvert);

} // namespace varnex::cli
