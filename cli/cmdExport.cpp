// varnex-cli export IMAGE INDEX OUT: one file of the disk saved on the PC,
// in the form OUT's extension names, as the viewers' Save As does.

#include "AppError.h"
#include "AppInfo.h"
#include "BasicAnalysis.h"
#include "CliCommand.h"
#include "CliSupport.h"
#include "FileWriters.h"
#include "LocalFileStore.h"
#include "SaveExtension.h"
#include "ScreenExport.h"
#include "StreamSeams.h"
#include "TextListing.h"

#include <ostream>

namespace varnex::cli {

namespace {

int ExitFor(SaveResult result, const std::string& sOut, std::ostream& err) {
    switch (result) {
    case SaveResult::Saved:
        return ExitOk;
    case SaveResult::Declined:
        err << "varnex-cli export: " << sOut << " already exists; add --force to replace it\n";
        return ExitFailure;
    case SaveResult::Failed:
        break;
    }
    return ExitFailure;
}

int RunExport(const ParsedArgs& args, std::ostream&, std::ostream& err) {
    const bool bForce = args.Has("--force");
    const bool bExpand = args.Has("--expand");
    const std::string& sOut = args.positional[2];
    const std::string ext = SaveExtension(sOut);
    const bool bPicture = ext == "BMP" || ext == "PNG";
    if (ext != "TAP" && ext != "BIN" && ext != "SCR" && ext != "TXT" && !bPicture) {
        err << "varnex-cli export: Extension [" << ext << "] not recognized.\n";
        return ExitUsage;
    }
    for (const char* option : {"--zoom", "--mono", "--flash"}) {
        if (!bPicture && args.Has(option)) {
            err << "varnex-cli export: " << option << " applies to pictures (.bmp, .png) only\n";
            return ExitUsage;
        }
    }

    OpenedDisk disk;
    std::size_t lIndex = 0;
    if (!OpenDiskFile(args, disk, lIndex, err)) return ExitFailure;
    const OpusFileInfo& file = disk.files[lIndex];
    LocalFileStore files;
    // Pictures and listings are replaced only when asked to; the raw writers
    // ask their own question through the prompt.
    if ((bPicture || ext == "TXT") && files.Exists(sOut) && !bForce)
        return ExitFor(SaveResult::Declined, sOut, err);
    if (bPicture) return ExportScreenPicture(file, sOut, args.options, err);

    const AppInfo app = ThisProgram();
    StreamLogSink log(err, "varnex-cli export: ");
    StreamPrompt prompt(err, bForce);
    WriterContext ctx{log, prompt, files, nullptr, app.sTitle + AppVersionText(app)};

    if (ext == "TAP") return ExitFor(SaveTAP(file, sOut, ctx), sOut, err);
    if (ext == "BIN") return ExitFor(SaveBIN(file, sOut, ctx), sOut, err);
    if (ext == "SCR") return ExitFor(SaveSCR(file, sOut, ctx), sOut, err);

    // A text listing, as the BASIC window saves it: written whole or not at all.
    const std::string listing = ListingText(AnalyzeBlock(file.Data, log).Lines, bExpand);
    try {
        WriteTextListing(files, sOut, listing, false);
    } catch (const AppError& e) {
        err << "varnex-cli export: " << e.Description() << "\n"
            << "varnex-cli export: " << kSaveFailedMessage << "\n";
        return ExitFailure;
    }
    err << SavedMessage(sOut) << "\n";
    return ExitOk;
}

} // namespace

VARNEX_CLI_COMMAND(
    "export", "IMAGE INDEX OUT [--force] [--expand] [--zoom N] [--mono] [--flash]",
    "Saves file INDEX by OUT's extension (any letter case): .tap appends it to the tape\n"
    "image OUT (created when missing) as a header and a data block; .bin and .scr write its\n"
    "bytes unchanged; .txt writes its BASIC listing (--expand spells out control codes);\n"
    ".bmp and .png draw it as a SCREEN$ (--zoom 1-3, --mono, --flash). An existing .bin,\n"
    ".scr, .txt, .bmp or .png file is replaced only with --force. Messages go to standard error.",
    3, {"--force", "--expand", "--mono", "--flash"}, {"--zoom"}, RunExport);

} // namespace varnex::cli
