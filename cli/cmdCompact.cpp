// varnex-cli compact IMAGE: the files of a disk image moved together.

#include "CliCommand.h"
#include "ImageEdit.h"

#include <ostream>

namespace varnex::cli {

namespace {

int RunCompact(const ParsedArgs& args, std::ostream&, std::ostream& err) {
    const std::string& sImage = args.positional[0];
    return EditImageFile(
        "compact", sImage,
        [&](OpusDiskEditor& disk) {
            // Holds each file's first block before the move; file i is kept at position i - 1,
            // because files are numbered from 1.
            std::size_t lMoved = 0;
            std::vector<std::uint16_t> before;
            for (std::size_t i = 1; i <= disk.FileCount(); ++i)
                before.push_back(disk.File(i).wFirstBlock);
            disk.Compact();
            // Files are compared by position, which relies on Compact keeping the catalogue's
            // order and count, as the help text states. A file counts as moved only when its first
            // block changed.
            for (std::size_t i = 1; i <= disk.FileCount(); ++i)
                lMoved += disk.File(i).wFirstBlock != before[i - 1] ? 1 : 0;
            // The count decides singular or plural: 1 gives "1 file moved", and 0 or 2 give
            // "files".
            return std::vector<std::string>{std::to_string(lMoved) +
                                            (lMoved == 1 ? " file" : " files") + " moved on [" +
                                            sImage + "]; the free space is one run of " +
                                            std::to_string(disk.FreeBlocks()) + " blocks."};
        },
        err);
}

} // namespace

VARNEX_CLI_COMMAND("compact", "IMAGE",
                   "Moves the files of the disk image IMAGE down, in the order of their\n"
                   "blocks, so that the free space is one run at the end of the disk (the\n"
                   "catalogue's order is kept; the free blocks are blanked as a fresh format\n"
                   "leaves them). A kill leaves the old image or the complete new one.",
                   1, {}, {}, {}, RunCompact);

} // namespace varnex::cli
