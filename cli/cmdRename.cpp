// varnex-cli rename IMAGE INDEX NEWNAME: a file of a disk image renamed.

#include "CliCommand.h"
#include "CliSupport.h"
#include "ImageEdit.h"
#include "OpusNames.h"

#include <ostream>

namespace varnex::cli {

namespace {

int RunRename(const ParsedArgs& args, std::ostream&, std::ostream& err) {
    const std::string& sImage = args.positional[0];
    const std::string& sIndex = args.positional[1];
    const std::string& sName = args.positional[2];
    // An index that does not parse is a usage error, reported before the image is opened.
    const std::optional<std::size_t> parsed = ParseIndexArgument(sIndex, "rename", err);
    if (!parsed) return ExitUsage;
    const std::size_t lIndex = *parsed;
    return EditImageFile(
        "rename", sImage,
        [&](OpusDiskEditor& disk) {
            const ByteString name = SpectrumNameFromText(sName);
            // The old name is copied before RenameFile, because File(lIndex) afterwards gives the
            // new one. The report then reads the new name back from the disk rather than using
            // NEWNAME as typed.
            const ByteString old = disk.File(lIndex).sName;
            disk.RenameFile(lIndex, name);
            return std::vector<std::string>{"renamed " + FileMention(lIndex, old) + " to " +
                                            FileMention(lIndex, disk.File(lIndex).sName)};
        },
        err);
}

} // namespace

// Exactly three positional arguments: the image, the index and the new name.
VARNEX_CLI_COMMAND("rename", "IMAGE INDEX NEWNAME",
                   "Renames file INDEX of the disk image IMAGE. NEWNAME holds at most ten\n"
                   "printable ASCII characters (and \xC2\xA9); a name another file of the disk\n"
                   "has is refused and the image left unchanged.",
                   3, {}, {}, {}, RunRename);

} // namespace varnex::cli
