// varnex-cli vars IMAGE INDEX: the variables saved with a BASIC program.

#include "BasicAnalysis.h"
#include "CliCommand.h"
#include "CliSupport.h"
#include "FaultReport.h"

#include <ostream>
#include <string>

namespace varnex::cli {

namespace {

constexpr const char* kWho = "varnex-cli vars: ";

// A long name keeps its bytes with only bit 7 cleared, so a damaged record
// can carry control characters; shown as they are, a tab or a line break in
// a name would split one variable's row. They show as "?", the sign the
// plain listing gives unprintable codes.
std::string PrintableName(std::string sName) {
    for (char& c : sName)
        if (static_cast<unsigned char>(c) < 32) c = '?';
    return sName;
}

int RunVars(const ParsedArgs& args, std::ostream& out, std::ostream& err) {
    OpenedDisk disk;
    std::size_t lIndex = 0;
    if (const int rc = OpenDiskFile(args, "vars", disk, lIndex, err); rc != ExitOk) return rc;
    // Faults the analysis logs go to the error stream; the output still
    // shows what was decoded.
    CliLog log(err, kWho, args.bVerbose);
    // Every decoded variable, duplicates included: unlike the window's table
    // this listing has no key that two equal names could clash on.
    const BASICAnalysis analysis = AnalyzeBlock(disk.files[lIndex].Data, log);
    for (const auto& var : analysis.Variables) {
        WriteText(out, PrintableName(var.VariableName()));
        out << '\t' << var.VariableTypeString() << '\t';
        WriteText(out, var.VariableValues());
        out << '\n';
    }
    out.flush();
    WriteNotes(err, kWho, analysis.Notes, args.bVerbose);
    return out ? ExitOk : ExitFailure;
}

} // namespace

VARNEX_CLI_COMMAND("vars", "IMAGE INDEX",
                   "Lists the variables saved with file INDEX as a ZX BASIC program, in stored\n"
                   "order, one per line: name, type and contents separated by tabs (UTF-8).\n"
                   "Faults found in the data are reported on standard error, once per kind\n"
                   "(--verbose: each as the log words it).",
                   2, {}, {}, {}, RunVars);

} // namespace varnex::cli
