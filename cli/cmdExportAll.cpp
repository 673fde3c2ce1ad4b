// varnex-cli export-all IMAGE OUT.tap: every file of the disk appended to one
// tape image, in catalogue order.

#include "AppInfo.h"
#include "CliCommand.h"
#include "CliSupport.h"
#include "FileWriters.h"
#include "LocalFileStore.h"
#include "SaveExtension.h"
#include "StreamSeams.h"

#include <ostream>

namespace varnex::cli {

namespace {

int RunExportAll(const ParsedArgs& args, std::ostream&, std::ostream& err) {
    const std::string& sImage = args.positional[0];
    const std::string& sOut = args.positional[1];
    const std::string ext = SaveExtension(sOut);
    if (ext != "TAP") {
        err << "varnex-cli export-all: Extension [" << ext << "] not recognized.\n";
        return ExitUsage;
    }
    OpenedDisk disk;
    if (!OpenDisk(sImage, disk, err)) return ExitFailure;
    if (disk.files.size() < 2) {
        err << "varnex-cli export-all: " << sImage << " holds no files; nothing written\n";
        return ExitFailure;
    }

    const AppInfo app = ThisProgram();
    StreamLogSink log(err, "varnex-cli export-all: ");
    // One success line for the whole tape instead of one per file; failures
    // still come through as they happen.
    StreamPrompt prompt(err, false, false);
    LocalFileStore files;
    WriterContext ctx{log, prompt, files, nullptr, app.sTitle + AppVersionText(app)};

    int lFailed = 0;
    for (std::size_t i = 1; i < disk.files.size(); ++i) {
        if (SaveTAP(disk.files[i], sOut, ctx) == SaveResult::Saved) continue;
        ++lFailed;
        err << "varnex-cli export-all: file " << i << " [";
        WriteText(err, disk.files[i].Entry.Name);
        err << "] was not added to " << sOut << "\n";
    }
    const std::size_t lSaved = disk.files.size() - 1 - static_cast<std::size_t>(lFailed);
    err << lSaved << " of " << disk.files.size() - 1 << " files saved to [" << sOut << "].\n";
    return lFailed == 0 ? ExitOk : ExitFailure;
}

} // namespace

VARNEX_CLI_COMMAND("export-all", "IMAGE OUT.tap",
                   "Appends every file of the disk to the tape image OUT.tap (created when\n"
                   "missing), in catalogue order, each as a header and a data block. A file\n"
                   "that cannot be added is reported and the others are still saved.",
                   2, {}, {}, RunExportAll);

} // namespace varnex::cli
