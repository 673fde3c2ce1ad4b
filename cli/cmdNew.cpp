// varnex-cli new OUT.opd: a freshly formatted, empty Opus disk image.

#include "AppError.h"
#include "CliCommand.h"
#include "ImageEdit.h"
#include "OpusDiskEditor.h"
#include "OpusNames.h"

#include <ostream>

namespace varnex::cli {

namespace {

// Standard output goes unused; the report is written to the error stream. The label comes from
// --label, else from the output file's name; if either conversion throws AppError, the command
// stops before anything is created.
int RunNew(const ParsedArgs& args, std::ostream&, std::ostream& err) {
    const std::string& sOut = args.positional[0];
    const bool bDouble = args.Has("--double-sided");
    const DiskGeometry geometry = bDouble ? kDoubleSided80 : kSingleSided40;
    ByteString label;
    try {
        label = args.Has("--label") ? SpectrumNameFromText(args.Value("--label", ""), "A label")
                                    : OpusNameFromFileName(sOut);
    } catch (const AppError& e) {
        err << "varnex-cli new: " << e.Description() << "; nothing was written\n";
        return ExitFailure;
    }
    // The formatted disk is built in memory first. CreateImageFile receives a lambda, so
    // disk.Image() runs only when that function asks for the bytes.
    const OpusDiskEditor disk = OpusDiskEditor::NewDisk(geometry, label);
    const int rc = CreateImageFile(
        "new", sOut, args.Has("--force"), [&] { return disk.Image(); }, err);
    // The success line is written only when CreateImageFile returned ExitOk, and its status is
    // passed back unchanged.
    if (rc == ExitOk)
        err << "New disk [" << sOut << "]: " << GeometryText(geometry) << ", " << disk.FreeBlocks()
            << " blocks free.\n";
    return rc;
}

} // namespace

// ParseArgs requires the one positional argument, the output, to end in OPD, OPU or IMG before
// RunNew runs.
VARNEX_CLI_COMMAND("new", "OUT.opd [--double-sided] [--label NAME] [--force]",
                   "Writes a freshly formatted, empty disk image: 40 cylinders on one side\n"
                   "(184,320 bytes), or 80 cylinders on two sides with --double-sided\n"
                   "(737,280 bytes), 18 sectors of 256 bytes, a catalogue of seven sectors.\n"
                   "The label (at most ten characters) is NAME, else the file's name. An\n"
                   "existing file is replaced only with --force. The image works as it is in\n"
                   "a Gotek drive or an emulator (.opd, .opu or .img), and on the Opus itself:\n"
                   "its boot sector is the one the Opus's own format writes (see boot).",
                   1, {"--double-sided", "--force"}, {{"--label", {}}}, {"OPD", "OPU", "IMG"},
                   RunNew);

} // namespace varnex::cli
