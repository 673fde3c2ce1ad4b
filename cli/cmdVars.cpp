// varnex-cli vars IMAGE INDEX: the variables saved with a BASIC program.

#include "BasicAnalysis.h"
#include "CliCommand.h"
#include "CliSupport.h"
#include "StreamSeams.h"

#include <ostream>

namespace varnex::cli {

namespace {

int RunVars(const ParsedArgs& args, std::ostream& out, std::ostream& err) {
    OpenedDisk disk;
    std::size_t lIndex = 0;
    if (!OpenDiskFile(args, disk, lIndex, err)) return ExitFailure;
    // Faults the analysis logs go to the error stream; the output still
    // shows what was decoded.
    StreamLogSink log(err, "varnex-cli vars: ", true);
    // Every decoded variable, duplicates included: unlike the window's table
    // this listing has no key that two equal names could clash on.
    for (const auto& var : AnalyzeBlock(disk.files[lIndex].Data, log).Variables) {
        WriteText(out, var.VariableName());
        out << '\t' << var.VariableTypeString() << '\t';
        WriteText(out, var.VariableValues());
        out << '\n';
    }
    out.flush();
    return out ? ExitOk : ExitFailure;
}

} // namespace

VARNEX_CLI_COMMAND("vars", "IMAGE INDEX",
                   "Lists the variables saved with file INDEX as a ZX BASIC program, in stored\n"
                   "order, one per line: name, type and contents separated by tabs (UTF-8).\n"
                   "Faults found in the data are reported on standard error.",
                   2, {}, {}, RunVars);

} // namespace varnex::cli
