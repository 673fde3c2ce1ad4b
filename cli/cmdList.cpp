// varnex-cli list IMAGE INDEX [--expand]: a file's BASIC listing, as the
// BASIC window shows it.

#include "BasicAnalysis.h"
#include "CliCommand.h"
#include "CliSupport.h"
#include "StreamSeams.h"

#include <ostream>

namespace varnex::cli {

namespace {

int RunList(const ParsedArgs& args, std::ostream& out, std::ostream& err) {
    const bool bExpand = args.Has("--expand");
    OpenedDisk disk;
    std::size_t lIndex = 0;
    if (!OpenDiskFile(args, disk, lIndex, err)) return ExitFailure;
    // Faults the analysis logs go to the error stream; the output still
    // shows what was decoded.
    StreamLogSink log(err, "varnex-cli list: ", true);
    const BASICAnalysis analysis = AnalyzeBlock(disk.files[lIndex].Data, log);
    for (const auto& line : analysis.Lines) {
        WriteText(out, bExpand ? line.oLine.ExpandedLine() : line.oLine.UnexpandedLine());
        out << '\n';
    }
    out.flush();
    return out ? ExitOk : ExitFailure;
}

} // namespace

VARNEX_CLI_COMMAND("list", "IMAGE INDEX [--expand]",
                   "Lists file INDEX as a ZX BASIC program, one program line per output line\n"
                   "(UTF-8), as the BASIC window shows it. --expand spells out control codes,\n"
                   "graphics, hidden numbers and each line's ENTER in braces. Faults found in\n"
                   "the data are reported on standard error; the listing shows what was decoded.",
                   2, {"--expand"}, {}, RunList);

} // namespace varnex::cli
