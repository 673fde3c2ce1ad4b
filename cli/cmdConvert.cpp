// varnex-cli convert IN OUT.opd: any disk the loader opens (an image file,
// or a flux capture decoded sector by sector) written as a plain image in
// file order.

#include "AppError.h"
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
    if (!IsRegularOrMissing(files, sOut, kWho, "nothing was written", err)) return ExitFailure;
    if (files.Exists(sOut) && !args.Has("--force")) {
        err << kWho << sOut << " already exists; add --force to replace it\n";
        return ExitFailure;
    }
    const std::optional<LoadedImage> loaded = LoadDisk(sIn, err, args.bVerbose);
    if (!loaded) return ExitFailure;
    const ImageLoadDetails& details = loaded->details;
    try {
        files.Replace(sOut, loaded->image);
    } catch (const AppError& e) {
        err << kWho << CouldNotSaveText(e) << "\n";
        return ExitFailure;
    }
    const bool bAllRead = AllSectorsRead(details.Map);
    err << GeometryText(details.Map.Geometry) << " written to [" << sOut << "]";
    if (details.Flux != FluxContainer::None)
        err << " from the " << FluxContainerName(details.Flux) << " capture: "
            << SectorMapSummary(details.Map);
    err << ".\n";
    if (!bAllRead)
        err << kWho << "some sectors are not as the disk holds them; varnex-cli map " << sIn
            << " names them\n";
    return bAllRead ? ExitOk : ExitFailure;
}

} // namespace

VARNEX_CLI_COMMAND("convert", "IN OUT.opd [--force]",
                   "Writes the disk IN as the plain image OUT.opd (cylinder by cylinder, the\n"
                   "sides alternating). IN may be an image file or a flux capture: an SCP or\n"
                   "HFE file, or a KryoFlux stream set (its folder or one of its\n"
                   "trackNN.S.raw files), whose sectors are recovered across revolutions.\n"
                   "The sector map's summary goes to the error stream. An existing OUT is\n"
                   "replaced only with --force. Exit status 2 also when some sector could not\n"
                   "be read whole (voted from damaged copies, damaged, or missing).",
                   2, {"--force"}, {}, {"OPD", "OPU"}, RunConvert);

} // namespace varnex::cli
