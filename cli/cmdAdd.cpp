// varnex-cli add IMAGE FILE...: files from tapes and from the computer put
// on a disk image, all of them in one step or none.

#include "AppError.h"
#include "CliCommand.h"
#include "CliSupport.h"
#include "DiskImport.h"
#include "ImageEdit.h"
#include "LocalFileStore.h"
#include "OpusDiskEditor.h"
#include "TapeImage.h"

#include <charconv>
#include <ostream>

namespace varnex::cli {

namespace {

bool ParseAddress(const std::string& sText, std::uint16_t& wAddress) {
    const bool bHex = sText.rfind("0x", 0) == 0 || sText.rfind("0X", 0) == 0;
    const char* first = sText.data() + (bHex ? 2 : 0);
    const char* last = sText.data() + sText.size();
    unsigned long value = 0;
    const auto res = std::from_chars(first, last, value, bHex ? 16 : 10);
    if (first == last || res.ec != std::errc() || res.ptr != last || value > 0xFFFF) return false;
    wAddress = static_cast<std::uint16_t>(value);
    return true;
}

struct Source {
    std::string sPath;
    DiskImport import;
};

// Puts every file of the sources on the disk; the lines that report it.
std::vector<std::string> AddSources(OpusDiskEditor& disk, const std::vector<Source>& sources,
                                    NameClash clash, const std::string& sImage) {
    std::vector<ByteString> added;
    for (const Source& source : sources) {
        const DiskImport& import = source.import;
        for (std::size_t i = 0; i < import.Files.size(); ++i) {
            try {
                const std::size_t lIndex =
                    disk.AddFile(import.Files[i], import.NamedByUs[i] ? NameClash::Rename : clash);
                added.push_back(disk.File(lIndex).sName);
            } catch (const AppError& e) {
                throw AppError(e.Number(), source.sPath + ": " + e.Description() +
                                               (e.Number() == ErrorNumber::DuplicateKey
                                                    ? " (add --rename to give it a free name)"
                                                    : ""));
            }
        }
    }
    // Indices are told once all are in: a file put into a gap moves the ones
    // above it down the catalogue.
    std::vector<std::string> report;
    for (const ByteString& name : added) {
        for (std::size_t i = 1; i <= disk.FileCount(); ++i) {
            const EditorFile& f = disk.File(i);
            if (f.sName != name) continue;
            report.push_back("added " + FileMention(i, name) + ", blocks " +
                             std::to_string(f.wFirstBlock) + " to " + std::to_string(f.wLastBlock));
        }
    }
    report.push_back(std::to_string(added.size()) + (added.size() == 1 ? " file" : " files") +
                     " added to [" + sImage + "]; " + std::to_string(disk.FreeBlocks()) +
                     " blocks free.");
    return report;
}

int RunAdd(const ParsedArgs& args, std::ostream&, std::ostream& err) {
    const std::string& sImage = args.positional[0];
    std::uint16_t wAddress = kDefaultCodeAddress;
    if (args.Has("--address") && !ParseAddress(args.Value("--address", ""), wAddress)) {
        err << "varnex-cli add: --address must be a number from 0 to 65535 (or 0x0000 to "
               "0xFFFF), not '"
            << args.Value("--address", "") << "'\n";
        return ExitUsage;
    }
    const NameClash clash = args.Has("--rename") ? NameClash::Rename : NameClash::Refuse;

    // Every file is read and understood before the image is touched.
    LocalFileStore files;
    std::vector<Source> sources;
    std::size_t lFiles = 0;
    for (std::size_t i = 1; i < args.positional.size(); ++i) {
        const std::string& sPath = args.positional[i];
        try {
            sources.push_back({sPath, ImportFile(files, sPath, wAddress)});
        } catch (const InvalidTape& e) {
            // Its words already say that nothing was added.
            err << "varnex-cli add: " << e.Description() << "\n";
            return ExitFailure;
        } catch (const AppError& e) {
            err << "varnex-cli add: ";
            WriteText(err, e.Description());
            err << "; the image was not changed\n";
            return ExitFailure;
        }
        for (const std::string& note : sources.back().import.Notes) {
            err << "varnex-cli add: note: " << sPath << ": ";
            WriteText(err, note);
            err << "\n";
        }
        lFiles += sources.back().import.Files.size();
    }
    if (lFiles == 0) {
        err << "varnex-cli add: nothing to add (no file holds a block that makes a file); the "
               "image was not changed\n";
        return ExitFailure;
    }

    return EditImageFile(
        "add", sImage,
        [&](OpusDiskEditor& disk) { return AddSources(disk, sources, clash, sImage); }, err);
}

} // namespace

VARNEX_CLI_COMMAND("add", "IMAGE FILE... [--address N] [--rename]",
                   "Puts files on the disk image IMAGE. From a .tap tape every header and the\n"
                   "data block after it become one file with the header's name, type and\n"
                   "parameters; a data block without a header becomes a CODE file named after\n"
                   "the tape. From a .tzx tape its standard-speed data blocks the same way;\n"
                   "blocks of other kinds are skipped and listed. Any other file goes on as\n"
                   "CODE at address N (default 32768), named after the file. Each file takes\n"
                   "the first free run of blocks long enough. A name the disk already holds\n"
                   "is refused unless --rename gives the new file a free one (\"name~1\").\n"
                   "All the files go on in one step or none do: a full disk, a broken tape or\n"
                   "a clash leaves the image unchanged, and a kill leaves the old image or\n"
                   "the complete new one.",
                   2, {"--rename"}, {{"--address", {}}}, {}, RunAdd, true);

} // namespace varnex::cli
