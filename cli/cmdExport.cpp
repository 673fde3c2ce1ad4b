// varnex-cli export IMAGE INDEX OUT: one file of the disk saved on the PC,
// in the form OUT's extension names, as the viewers' Save As does.

#include "AppError.h"
#include "AppInfo.h"
#include "BasicAnalysis.h"
#include "CliCommand.h"
#include "CliSupport.h"
#include "FaultReport.h"
#include "FileWriters.h"
#include "LocalFileStore.h"
#include "PalettePresets.h"
#include "PathSeparator.h"
#include "RecordSave.h"
#include "ScreenExport.h"
#include "SharedListing.h"
#include "StreamSeams.h"
#include "TextListing.h"

#include <ostream>

namespace varnex::cli {

namespace {

// Maps a writer's result to an exit status. Only Declined prints its message here; Failed and
// Ignored give a failure with no further text from this function.
int ExitFor(SaveResult result, const std::string& sOut, std::ostream& err) {
    switch (result) {
    case SaveResult::Saved:
        return ExitOk;
    case SaveResult::Declined:
        err << "varnex-cli export: " << ShownPath(sOut)
            << " already exists; add --force to replace it\n";
        return ExitFailure;
    case SaveResult::Failed:
    case SaveResult::Ignored:
        break;
    }
    return ExitFailure;
}

int RunExport(const ParsedArgs& args, std::ostream&, std::ostream& err) {
    const bool bForce = args.Has("--force");
    const std::string& sOut = args.positional[2];
    // The argument parser let through only names of these formats.
    static constexpr SaveFormat kExportFormats[] = {
        SaveFormat::Tape,   SaveFormat::Binary, SaveFormat::Screen, SaveFormat::Listing,
        SaveFormat::Bitmap, SaveFormat::Png,    SaveFormat::Gif};
    // The format is picked from OUT's extension among these seven, and it decides which of the
    // options below are allowed.
    const SaveFormat format = SaveFormatFor(sOut, kExportFormats);
    const bool bPicture = IsPictureFormat(format);
    // Picture-only options on a non-picture format are usage errors, returned before the image is
    // opened.
    for (const char* option : {"--zoom", "--mono", "--flash", "--palette"}) {
        if (!bPicture && args.Has(option)) {
            err << "varnex-cli export: " << option
                << " applies to pictures (.bmp, .png, .gif) only\n";
            return ExitUsage;
        }
    }
    const std::string sPalette = args.Value("--palette", "");
    // A --palette value is accepted only when it names a known preset. Without the option,
    // sPalette stays empty and is passed on as it is.
    if (args.Has("--palette") && !pixmosa::FindPalettePreset(sPalette)) {
        err << "varnex-cli export: --palette must be one of " << pixmosa::PalettePresetNames()
            << ", not '" << sPalette << "'\n";
        return ExitUsage;
    }
    if (args.Has("--palette") && args.Has("--mono")) {
        err << "varnex-cli export: --palette colours the attributes, which --mono leaves out\n";
        return ExitUsage;
    }
    // A GIF holds both FLASH phases as animation frames, so choosing one phase makes no sense
    // there.
    if (format == SaveFormat::Gif && args.Has("--flash")) {
        err << "varnex-cli export: --flash does not apply to .gif, which shows both phases\n";
        return ExitUsage;
    }
    for (const char* option : {"--utf8", "--zmakebas"}) {
        if (format != SaveFormat::Listing && args.Has(option)) {
            err << "varnex-cli export: " << option << " applies to listings (.txt) only\n";
            return ExitUsage;
        }
    }
    // The zmakebas form has its own escapes, so it combines with neither --expand nor --utf8; list
    // applies the same rule.
    if (args.Has("--zmakebas") && (args.Has("--expand") || args.Has("--utf8"))) {
        err << "varnex-cli export: --zmakebas takes neither --expand nor --utf8\n";
        return ExitUsage;
    }

    OpenedDisk disk;
    std::size_t lIndex = 0;
    if (const int rc = OpenDiskFile(args, "export", disk, lIndex, err); rc != ExitOk) return rc;
    const OpusFileInfo& file = disk.files[lIndex];
    LocalFileStore files = CommandFileStore("export", err);
    // A FIFO, a device or a folder is refused even with --force.
    if (!IsRegularOrMissing(files, sOut, "varnex-cli export: ", "nothing was written", err))
        return ExitFailure;
    // Pictures and listings are replaced only when asked to; the raw writers
    // ask their own question through the prompt.
    if ((bPicture || format == SaveFormat::Listing) && files.Exists(sOut) && !bForce)
        return ExitFor(SaveResult::Declined, sOut, err);
    if (bPicture) {
        // The argument parser limits --zoom to 1, 2 or 3, so std::stoi sees only those; without
        // the option the zoom is 1.
        const PictureOptions options{std::stoi(args.Value("--zoom", "1")), args.Has("--mono"),
                                     args.Has("--flash"), sPalette};
        return ExportScreenPicture(file, sOut, format, options, files, err);
    }

    const AppInfo app = ThisProgram();
    CliLog log(err, "varnex-cli export: ", args.bVerbose, CliLog::Echo::Everything);
    StreamPrompt prompt(err, bForce);
    // The writer context bundles the log, the prompt, the file store and the program's title with
    // its version for the writers that SaveRecord picks.
    WriterContext ctx{log, prompt, files, nullptr, app.sTitle + AppVersionText(app), true};

    // Tape, binary and screen files go through SaveRecord; only a listing continues below.
    if (format != SaveFormat::Listing)
        return ExitFor(SaveRecord(file, sOut, format, ctx), sOut, err);

    // A text listing, as the BASIC window saves it: written whole or not at all.
    CliLog faults(err, "varnex-cli export: ", args.bVerbose);
    // Faults the analysis finds go to err through faults, and the listing is still built from
    // whatever was decoded.
    const BASICAnalysis analysis = AnalyzeBlock(file.Data, faults);
    WriteNotes(err, "varnex-cli export: ", analysis.Notes, args.bVerbose);
    // Any of the three writers may throw AppError; one handler turns each into the same
    // could-not-save message and a failing status.
    try {
        if (args.Has("--zmakebas"))
            files.Replace(sOut,
                          SharedListingFileBytes(analysis.Lines, SharedListingForm::Zmakebas));
        else if (args.Has("--utf8"))
            files.Replace(sOut, SharedListingFileBytes(analysis.Lines,
                                                       args.Has("--expand")
                                                           ? SharedListingForm::UnicodeExpanded
                                                           : SharedListingForm::Unicode));
        else
            WriteTextListing(files, sOut, ListingText(analysis.Lines, args.Has("--expand")), false);
    } catch (const AppError& e) {
        err << "varnex-cli export: " << CouldNotSaveText(e) << "\n";
        return ExitFailure;
    }
    err << SavedMessage(sOut) << "\n";
    return ExitOk;
}

} // namespace

VARNEX_CLI_COMMAND(
    "export",
    "IMAGE INDEX OUT [--force] [--expand] [--utf8 | --zmakebas] [--zoom N] [--mono] [--flash] "
    "[--palette NAME]",
    "Saves file INDEX by OUT's extension (any letter case): .tap appends it to the tape\n"
    "image OUT (created when missing) as a header and a data block, in one step that a\n"
    "second writer waits for, and refuses a file that is not a sound tape; .bin and .scr\n"
    "write its bytes unchanged; .txt writes its BASIC listing (--expand spells out control\n"
    "codes; --utf8 in Unicode characters, --zmakebas for that tokeniser, as list does);\n"
    ".bmp and .png draw it as a SCREEN$ (--zoom 1-3, --mono, --flash); .gif too, with both\n"
    "FLASH phases looping at 0.32 s each when the screen has FLASH cells. --palette picks the\n"
    "colours of a picture: Default (also called 0xC0/0xFF), 0xCD/0xFF, 0xD7/0xFF or Grey-scale\n"
    "(any letter case). An existing .bin,\n"
    ".scr, .txt, .bmp, .png or .gif file is replaced only with --force, and only a regular\n"
    "file is ever written. A kill leaves the old file or the complete new one. Messages go\n"
    "to standard error.",
    3, {"--force", "--expand", "--utf8", "--zmakebas", "--mono", "--flash"},
    {{"--zoom", {"1", "2", "3"}}, {"--palette", {}}},
    {"TAP", "BIN", "SCR", "TXT", "BMP", "PNG", "GIF"}, RunExport);

} // namespace varnex::cli
