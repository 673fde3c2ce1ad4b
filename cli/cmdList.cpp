// varnex-cli list IMAGE INDEX [--expand] [--utf8 | --zmakebas]
// [--check-numbers]: a file's BASIC listing, as the BASIC window shows it,
// in Unicode characters, or as input for the zmakebas tokeniser.

#include "BasicAnalysis.h"
#include "CliCommand.h"
#include "CliSupport.h"
#include "FaultReport.h"
#include "HiddenNumbers.h"
#include "SharedListing.h"
#include "TextListing.h"

#include <ostream>
#include <string>

namespace varnex::cli {

namespace {

constexpr const char* kWho = "varnex-cli list: ";

int RunList(const ParsedArgs& args, std::ostream& out, std::ostream& err) {
    const bool bExpand = args.Has("--expand");
    const bool bZmakebas = args.Has("--zmakebas");
    if (bZmakebas && (bExpand || args.Has("--utf8"))) {
        err << kWho << "--zmakebas takes neither --expand nor --utf8\n";
        return ExitUsage;
    }
    OpenedDisk disk;
    std::size_t lIndex = 0;
    if (const int rc = OpenDiskFile(args, "list", disk, lIndex, err); rc != ExitOk) return rc;
    // Faults the analysis logs go to the error stream; the output still
    // shows what was decoded.
    CliLog log(err, kWho, args.bVerbose);
    const BASICAnalysis analysis = AnalyzeBlock(disk.files[lIndex].Data, log);
    if (bZmakebas || args.Has("--utf8")) {
        const SharedListingForm form = bZmakebas ? SharedListingForm::Zmakebas
                                       : bExpand ? SharedListingForm::UnicodeExpanded
                                                 : SharedListingForm::Unicode;
        std::string text = SharedListingText(analysis.Lines, form);
        // One line end on standard output, as the other forms write.
        if (form != SharedListingForm::Zmakebas) std::erase(text, '\r');
        out << text;
    } else {
        out << ConsoleListingText(analysis.Lines, bExpand);
    }
    out.flush();
    WriteNotes(err, kWho, analysis.Notes, args.bVerbose);
    if (args.Has("--check-numbers")) {
        // A finding about the program, not a failure of the command: the
        // listing stands and the status stays 0.
        const auto mismatches = FindHiddenNumberMismatches(disk.files[lIndex].Data);
        if (!mismatches.empty()) {
            WriteText(err, kWho + HiddenNumberStatus(mismatches));
            err << '\n';
        }
        for (const auto& m : mismatches) {
            WriteText(err, std::string(kWho) + "line " + std::to_string(m.lLineNumber) + " shows " +
                               (m.sShown.empty() ? std::string("no number") : m.sShown) +
                               ", holds " + m.sHidden);
            err << '\n';
        }
    }
    return out ? ExitOk : ExitFailure;
}

} // namespace

VARNEX_CLI_COMMAND("list", "IMAGE INDEX [--expand] [--utf8 | --zmakebas] [--check-numbers]",
                   "Lists file INDEX as a ZX BASIC program, one program line per output line\n"
                   "(UTF-8), as the BASIC window shows it. --expand spells out control codes,\n"
                   "graphics, hidden numbers and each line's ENTER in braces.\n"
                   "--utf8 writes the Spectrum's characters as Unicode: the pound sign, the\n"
                   "copyright sign, block graphics as quadrant characters, user-defined\n"
                   "graphics as {A}..{U}, control codes always in braces.\n"
                   "--zmakebas writes the listing in the escapes of the zmakebas tokeniser,\n"
                   "which rebuilds the program from it. Faults found in\n"
                   "the data are reported on standard error, once per kind (--verbose: each as\n"
                   "the log words it); the listing shows what was decoded.\n"
                   "--check-numbers also names, on standard error, the lines holding a hidden\n"
                   "number other than the digits in front of it shows (status still 0).",
                   2, {"--expand", "--utf8", "--zmakebas", "--check-numbers"}, {}, {}, RunList);

} // namespace varnex::cli
