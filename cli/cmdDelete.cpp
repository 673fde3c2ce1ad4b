// varnex-cli delete IMAGE INDEX...: files taken off a disk image.

#include "CliCommand.h"
#include "CliSupport.h"
#include "ImageEdit.h"

#include <ostream>

namespace varnex::cli {

namespace {

int RunDelete(const ParsedArgs& args, std::ostream&, std::ostream& err) {
    std::vector<std::size_t> indices;
    // Position 0 is the image, so indices start at position 1. Any index that does not parse
    // returns the usage status before the image is opened.
    for (std::size_t i = 1; i < args.positional.size(); ++i) {
        const std::string& s = args.positional[i];
        const std::optional<std::size_t> value = ParseIndexArgument(s, "delete", err);
        if (!value) return ExitUsage;
        indices.push_back(*value);
    }
    const std::string& sImage = args.positional[0];
    return EditImageFile(
        "delete", sImage,
        [&](OpusDiskEditor& disk) {
            // Names are read before DeleteFiles, so each report line pairs an index with the name
            // it had in the catalogue before the command.
            std::vector<std::string> report;
            for (std::size_t lIndex : indices)
                report.push_back("deleted " + FileMention(lIndex, disk.File(lIndex).sName));
            // All the indices are handed over in one call, so each keeps its original meaning
            // instead of shifting after an earlier deletion.
            disk.DeleteFiles(indices);
            report.push_back(std::to_string(disk.FreeBlocks()) + " blocks free on [" + sImage +
                             "].");
            return report;
        },
        err);
}

} // namespace

VARNEX_CLI_COMMAND("delete", "IMAGE INDEX...",
                   "Deletes the files INDEX... (numbered as the catalogue lists them before\n"
                   "the command) from the disk image IMAGE, all in one step; their blocks are\n"
                   "blanked as a fresh format leaves them. An index the disk does not hold\n"
                   "leaves the image unchanged.",
                   2, {}, {}, {}, RunDelete, true);

} // namespace varnex::cli
