// varnex-cli add IMAGE FILE...: files from tapes and from the computer put
// on a disk image, all of them in one step or none.

#include "AddPlan.h"
#include "AddressText.h"
#include "AppError.h"
#include "CliCommand.h"
#include "CliSupport.h"
#include "ImageEdit.h"
#include "LocalFileStore.h"
#include "OpusNames.h"
#include "TapeImage.h"

#include <ostream>

namespace varnex::cli {

namespace {

// Appended only to a DuplicateKey error from ApplyAdd, to name the three ways out of a clash.
constexpr const char* kClashHint =
    " (add --rename to give it a free name, --skip to leave it out or --replace to put it in "
    "the place of the disk's file)";

// The lines that report the add: each file in, renamed, put in another's
// place or left out, then the count.
std::vector<std::string> AddReport(const OpusDiskEditor& disk, const std::vector<AddedFile>& files,
                                   const std::string& sImage) {
    std::vector<std::string> report;
    std::size_t lAdded = 0;
    for (const AddedFile& file : files) {
        // A skipped file gets a line but is not counted in lAdded.
        if (file.Outcome == AddOutcome::Skipped) {
            report.push_back("skipped [" + OpusNameText(file.AskedName) + "] from " + file.From +
                             ": the name is taken");
            continue;
        }
        ++lAdded;
        // Looked up by file.Name, the name the file ended with (a renamed file's "name~1"), not
        // AskedName; disk is the editor after ApplyAdd, so the blocks are where the file was put.
        const std::size_t lIndex = IndexOfFile(disk, file.Name);
        const EditorFile& f = disk.File(lIndex);
        report.push_back((file.Outcome == AddOutcome::Replaced ? "replaced " : "added ") +
                         FileMention(lIndex, file.Name) + ", blocks " +
                         std::to_string(f.wFirstBlock) + " to " + std::to_string(f.wLastBlock));
    }
    // With one file added and 12 blocks left: "1 file added to [disk.img]; 12 blocks free."
    report.push_back(std::to_string(lAdded) + (lAdded == 1 ? " file" : " files") + " added to [" +
                     sImage + "]; " + std::to_string(disk.FreeBlocks()) + " blocks free.");
    return report;
}

int RunAdd(const ParsedArgs& args, std::ostream&, std::ostream& err) {
    // The image comes first; every later positional argument is a file to add.
    const std::string& sImage = args.positional[0];
    std::uint16_t wAddress = kDefaultCodeAddress;
    if (args.Has("--address")) {
        // An --address that ParseAddress cannot read is wrong usage, found before any file is
        // opened.
        const auto address = ParseAddress(args.Value("--address", ""));
        if (!address) {
            err << "varnex-cli add: --address must be a number from " << kAddressForms << ", not '"
                << args.Value("--address", "") << "'\n";
            return ExitUsage;
        }
        wAddress = *address;
    }
    // Each Has gives 0 or 1, so a sum above 1 means two or three clash answers were given.
    if (int(args.Has("--rename")) + int(args.Has("--skip")) + int(args.Has("--replace")) > 1) {
        err << "varnex-cli add: give one of --rename, --skip and --replace\n";
        return ExitUsage;
    }
    // With none of the three, a clash is refused.
    const ClashAnswer answer = args.Has("--rename")    ? ClashAnswer::Rename
                               : args.Has("--skip")    ? ClashAnswer::Skip
                               : args.Has("--replace") ? ClashAnswer::Replace
                                                       : ClashAnswer::Refuse;

    // Every file is read and understood before the image is touched.
    LocalFileStore files;
    AddPlan plan;
    try {
        // A failure here comes before EditImageFile, so the image is never locked or opened for
        // writing.
        plan = PlanAdd(files, {args.positional.begin() + 1, args.positional.end()}, wAddress);
    } catch (const InvalidTape& e) {
        // Its words already say that nothing was added.
        err << "varnex-cli add: " << e.Description() << "\n";
        return ExitFailure;
    } catch (const AppError& e) {
        err << "varnex-cli add: ";
        // The description may hold program text, hence WriteText rather than <<.
        WriteText(err, e.Description());
        err << "; the image was not changed\n";
        return ExitFailure;
    }
    // Import notes are written before the edit, so they show even if the edit later fails.
    for (const AddSource& source : plan.Sources)
        for (const ImportNote& note : source.Import.Notes) {
            err << "varnex-cli add: note: " << source.Path << ": ";
            WriteText(err, ImportNoteText(note));
            err << "\n";
        }
    // A plan with no file is a failure, and the image is left unopened.
    if (plan.FileCount() == 0) {
        err << "varnex-cli add: nothing to add (no file holds a block that makes a file); the "
               "image was not changed\n";
        return ExitFailure;
    }

    // The lambda may run more than once, each time on a fresh editor of the image's current bytes,
    // and its report is what EditImageFile prints on success.
    return EditImageFile(
        "add", sImage,
        [&](OpusDiskEditor& disk) {
            try {
                return AddReport(disk, ApplyAdd(disk, plan, answer), sImage);
            } catch (const AppError& e) {
                // The error's number is kept and e.Source() is put in front, so EditImageFile's
                // line starts with where the failure came from.
                throw AppError(e.Number(),
                               e.Source() + ": " + e.Description() +
                                   (e.Number() == ErrorNumber::DuplicateKey ? kClashHint : ""));
            }
        },
        err);
}

} // namespace

// Registers add with RunAdd as its handler, --rename, --skip and --replace as bare switches and
// --address as the option that carries a value.
VARNEX_CLI_COMMAND("add", "IMAGE FILE... [--address N] [--rename | --skip | --replace]",
                   "Puts files on the disk image IMAGE. From a .tap tape every header and the\n"
                   "data block after it become one file with the header's name, type and\n"
                   "parameters; a data block without a header becomes a CODE file named after\n"
                   "the tape. From a .tzx tape its standard-speed data blocks the same way;\n"
                   "blocks of other kinds are skipped and listed. Any other file goes on as\n"
                   "CODE at address N (default 32768; #8000, $8000 or 0x8000 in hexadecimal),\n"
                   "named after the file. Each file takes the first free run of blocks long\n"
                   "enough. A name the disk or an earlier file already has is refused unless\n"
                   "--rename gives the new file a free one (\"name~1\"), --skip leaves it out,\n"
                   "or --replace deletes the disk's file of that name first (a name two new\n"
                   "files share still takes a free one).\n"
                   "All the files go on in one step or none do: a full disk, a broken tape or\n"
                   "a clash leaves the image unchanged, and a kill leaves the old image or\n"
                   "the complete new one.",
                   2, {"--rename", "--skip", "--replace"}, {{"--address", {}}}, {}, RunAdd, true);

} // namespace varnex::cli
