// varnex-cli export-all IMAGE OUT.tap: every file of the disk appended to one
// tape image, in catalogue order, as one transaction.

#include "AppError.h"
#include "CliCommand.h"
#include "CliSupport.h"
#include "FileWriters.h"
#include "LocalFileStore.h"
#include "PathSeparator.h"
#include "TapeBlocks.h"
#include "TapeImage.h"

#include <ostream>

namespace varnex::cli {

namespace {

int RunExportAll(const ParsedArgs& args, std::ostream&, std::ostream& err) {
    const std::string& sImage = args.positional[0];
    const std::string& sOut = args.positional[1];
    OpenedDisk disk;
    if (!OpenDisk(sImage, disk, err, args.bVerbose)) return ExitFailure;
    // Entry 0 stands for the disk itself, so the file count is one less than the size of
    // disk.files.
    const std::size_t lFiles = disk.files.size() - 1;
    if (lFiles == 0) {
        err << "varnex-cli export-all: " << ShownPath(sImage)
            << " holds no files; nothing written\n";
        return ExitFailure;
    }

    // Every file that makes tape blocks, then all of them added at once: the
    // tape gains them all or, when it cannot be written, nothing.
    ByteString blocks;
    std::size_t lAdded = 0;
    for (std::size_t i = 1; i <= lFiles; ++i) {
        try {
            // A file whose blocks cannot be built is reported and skipped; the files already built
            // stay in blocks.
            blocks += BuildTapBlocks(disk.files[i]);
            ++lAdded;
        } catch (const AppError& e) {
            err << "varnex-cli export-all: file " << i << " [";
            WriteText(err, disk.files[i].Entry.Name);
            err << "] was not added: " << e.Description() << "\n";
        }
    }
    LocalFileStore files = CommandFileStore("export-all", err);
    // This check comes after the blocks are built, so a refused OUT still follows any per-file
    // messages above it.
    if (!IsRegularOrMissing(files, sOut, "varnex-cli export-all: ", "nothing was written", err))
        return ExitFailure;
    // When no file produced blocks, the tape is not touched at all, and the summary below reports
    // "0 of N" with a failing status.
    if (lAdded > 0) {
        try {
            AppendToTape(files, sOut, blocks);
        } catch (const InvalidTape& e) {
            err << "varnex-cli export-all: " << e.Description() << "\n";
            return ExitFailure;
        } catch (const AppError& e) {
            err << "varnex-cli export-all: " << CouldNotSaveText(e) << "\n";
            return ExitFailure;
        }
    }
    err << lAdded << " of " << lFiles << " files saved to [" << ShownPath(sOut) << "].\n";
    // Success needs every file added; a single skipped file gives a failing status even though the
    // tape was written.
    return lAdded == lFiles ? ExitOk : ExitFailure;
}

} // namespace

VARNEX_CLI_COMMAND("export-all", "IMAGE OUT.tap",
                   "Appends every file of the disk to the tape image OUT.tap (created when\n"
                   "missing), in catalogue order, each as a header and a data block. A file\n"
                   "too long for a tape block is reported and the others are still saved. The\n"
                   "tape gains all of them in one step, or nothing: a kill leaves the old tape\n"
                   "or the complete new one, a second writer waits its turn, and a file that\n"
                   "is not a sound tape is refused unchanged.",
                   2, {}, {}, {"TAP"}, RunExportAll);

} // namespace varnex::cli
