// varnex-cli dump IMAGE INDEX: a file's bytes as the bytes window prints them.

#include "CliCommand.h"
#include "CliSupport.h"
#include "HexDump.h"

#include <ostream>

namespace varnex::cli {

namespace {

int RunDump(const ParsedArgs& args, std::ostream& out, std::ostream& err) {
    OpenedDisk disk;
    std::size_t lIndex = 0;
    // OpenDiskFile opens the image and checks INDEX; any status other than ExitOk is passed back
    // unchanged, with its message already written.
    if (const int rc = OpenDiskFile(args, "dump", disk, lIndex, err); rc != ExitOk) return rc;
    for (const auto& line : DumpPrintLines(BuildHexDump(disk.files[lIndex]))) {
        // Each line goes through WriteText, and the newline is added here.
        WriteText(out, line);
        out << '\n';
    }
    out.flush();
    return out ? ExitOk : ExitFailure;
}

} // namespace

VARNEX_CLI_COMMAND("dump", "IMAGE INDEX",
                   "Prints file INDEX as a hex dump, as the bytes window prints it: a header\n"
                   "line, then one line per 16 bytes with the Spectrum address of the first\n"
                   "(BASIC from 5CCB, CODE from its load address, arrays from 0000), the byte\n"
                   "values and the characters 32 to 127 (others as \".\").",
                   2, {}, {}, {}, RunDump);

} // namespace varnex::cli
