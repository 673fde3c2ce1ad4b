/*
 * Holds the steps the command-line commands share: parsing a catalogue index, loading a disk
 * image, decoding its catalogue with warnings on the error stream, and checking output paths.
 * LoadDisk answers the loader's questions through LoaderPrompt and logs through CliLog. OpenDisk
 * builds on LoadDisk to fill an OpenedDisk. OpenDiskFile chains index parsing, OpenDisk and
 * ResolveIndex in an order that makes a non-numeric INDEX a usage error before any file is read.
 */
#include "CliSupport.h"

#include "AppInfo.h"
#include "DiskImage.h"
#include "FaultReport.h"
#include "FileErrors.h"
#include "ImageLoader.h"
#include "LocalFileStore.h"
#include "OpusCatalogue.h"
#include "PathSeparator.h"
#include "Severity.h"
#include "TextEncoding.h"

#include <charconv>
#include <memory>
#include <ostream>

namespace varnex::cli {

namespace {

// The loader's questions as the command line answers them: Yes to loading a
// file of another size, which is then decoded after a warning; its messages
// (a file too large to be a disk) become lines on the error stream.
class LoaderPrompt : public IPrompt {
public:
    explicit LoaderPrompt(std::ostream& err) : m_err(err) {}
    MessageButton Show(const std::string& sText, MessageStyle eStyle, const std::string&) override {
        // Any yes/no question is answered Yes, so an image of unexpected size is still loaded;
        // every other message is printed and acknowledged with OK.
        if (eStyle == MessageStyle::QuestionYesNo) return MessageButton::Yes;
        m_err << "varnex-cli: " << sText << "\n";
        return MessageButton::OK;
    }

private:
    std::ostream& m_err;
};

} // namespace

std::optional<std::size_t> ParseIndex(const std::string& sIndex) {
    const char* first = sIndex.data();
    const char* last = first + sIndex.size();
    std::size_t lValue = 0;
    const auto res = std::from_chars(first, last, lValue);
    // For an unsigned target, from_chars takes only digits, so "", "-1", "+3", "12x" and a value
    // too large for size_t all give nothing, while "007" gives 7.
    if (sIndex.empty() || res.ec != std::errc() || res.ptr != last) return std::nullopt;
    return lValue;
}

std::optional<std::size_t> ParseIndexArgument(const std::string& sIndex,
                                              const std::string& sCommand, std::ostream& err) {
    const std::optional<std::size_t> parsed = ParseIndex(sIndex);
    if (!parsed)
        err << "varnex-cli " << sCommand << ": INDEX must be a number, not '" << sIndex << "'\n";
    return parsed;
}

std::optional<LoadedImage> LoadDisk(const std::string& sPath, std::ostream& err, bool bVerbose) {
    LocalFileStore store;
    LoaderPrompt prompt(err);
    const AppInfo app = ThisProgram();
    CliLog log(err, "varnex-cli: ", bVerbose);
    LoadedImage loaded;
    ImageLoadResult result =
        LoadImageFile(store, sPath, loaded.image, log, prompt, app.sTitle + AppVersionText(app));
    if (!result.Loaded()) {
        // A refusal was said on the prompt; an error, with --verbose, by the
        // log. Otherwise it is said once, in its own words.
        if (!bVerbose && result.Error)
            err << "varnex-cli: cannot read the image: " << result.Error->Description() << "\n";
        return std::nullopt;
    }
    // SizeQuestionAsked means the loader asked about the length and was answered Yes, so the load
    // went ahead on a length no layout fits; this warning states that choice once.
    if (result.SizeQuestionAsked)
        err << "varnex-cli: warning: " << ShownPath(sPath) << " is " << loaded.image.size()
            << " bytes, a length that fits no Opus disk layout; decoding it anyway\n";
    loaded.details = std::move(result.Details);
    return loaded;
}

bool OpenDisk(const std::string& sPath, OpenedDisk& disk, std::ostream& err, bool bVerbose) {
    std::optional<LoadedImage> loaded = LoadDisk(sPath, err, bVerbose);
    if (!loaded) return false;
    const std::string sShown = ShownPath(sPath);
    const std::string sWarning = "varnex-cli: warning: " + sShown + ": ";

    CliLog log(err, sWarning, bVerbose);
    std::optional<DiskCatalogue> catalogue = ReadDiskCatalogue(loaded->image, log);
    if (!catalogue) {
        // The reason tells an image too short to hold its first entry (which starts at
        // CatalogueStart and is EntrySize long) apart from one whose entries run on with no end
        // mark.
        const bool bHoldsAnEntry =
            loaded->image.size() >= OpusGeometry::CatalogueStart + OpusGeometry::EntrySize;
        err << "varnex-cli: " << sShown << ": the catalogue cannot be decoded ("
            << (bHoldsAnEntry ? "no entry before its end mark"
                              : "the image ends before its first entry")
            << ")\n";
        return false;
    }
    // The entries left out first, then what the layout and the disk's entry
    // say; the length was said above, in the words of the question answered.
    std::vector<DecodeNote> entries;
    std::vector<DecodeNote> layout;
    // Notes logged as errors are gathered so they can be written first. LengthUnexplained is
    // dropped because LoadDisk has already warned about the length.
    for (const DecodeNote& note : catalogue->Notes)
        if (IsLoggedAsError(note.Kind))
            entries.push_back(note);
        else if (note.Kind != DecodeNoteKind::LengthUnexplained)
            layout.push_back(note);
    WriteNotes(err, sWarning, entries, bVerbose);
    WriteNotes(err, sWarning, layout, bVerbose);
    // Said only of a catalogue that decodes: the files shown may be junk.
    if (!LooksLikeOpusDisk(loaded->image))
        err << "varnex-cli: warning: " << sShown
            << " does not look like an Opus disk (no boot sector or disk entry); decoding it "
               "anyway.\n";
    disk.sPath = sPath;
    disk.image = std::move(loaded->image);
    disk.files = std::move(catalogue->Files);
    disk.geometry = catalogue->Geometry;
    disk.load = std::move(loaded->details);
    return true;
}

int ResolveIndex(const OpenedDisk& disk, const std::string& sIndex, std::size_t& lIndex,
                 std::ostream& err, const std::string& sCommand) {
    const std::optional<std::size_t> parsed = ParseIndexArgument(sIndex, sCommand, err);
    if (!parsed) return ExitUsage;
    const std::size_t value = *parsed;
    // Index 0 is never accepted. With 5 entries the valid indexes are 1 to 4, while an empty or
    // one-entry catalogue gives lastFile 0 and rejects every index.
    const std::size_t lastFile = disk.files.empty() ? 0 : disk.files.size() - 1;
    if (value < 1 || value > lastFile) {
        err << "varnex-cli: no file " << sIndex << " in the catalogue of " << ShownPath(disk.sPath);
        if (lastFile == 0)
            err << " (the disk holds no files)\n";
        else
            err << " (files are numbered 1 to " << lastFile << ")\n";
        return ExitFailure;
    }
    lIndex = value;
    return ExitOk;
}

int OpenDiskFile(const ParsedArgs& args, const std::string& sCommand, OpenedDisk& disk,
                 std::size_t& lIndex, std::ostream& err) {
    const std::string& sIndex = args.positional.at(1);
    // An INDEX that is no number is wrong usage, found before the disk is read.
    if (!ParseIndexArgument(sIndex, sCommand, err)) return ExitUsage;
    if (!OpenDisk(args.positional.at(0), disk, err, args.bVerbose)) return ExitFailure;
    return ResolveIndex(disk, sIndex, lIndex, err, sCommand);
}

LocalFileStore CommandFileStore(const std::string& sCommand, std::ostream& err) {
    LocalFileStore files;
    LockWaitRules rules;
    // The flag is shared by every copy of the callback, so the waiting line is printed at most
    // once per file store. err is captured by reference, so the returned store must not outlive
    // that stream; std::endl flushes the line while the wait is still going on.
    auto bSaid = std::make_shared<bool>(false);
    rules.OnWaiting = [&err, bSaid, sCommand](const std::string& sPath) {
        if (!*bSaid)
            err << "varnex-cli " << sCommand << ": " << WaitingForLockText(sPath) << std::endl;
        *bSaid = true;
        return true;
    };
    files.SetLockWaitRules(std::move(rules));
    return files;
}

void WriteText(std::ostream& out, std::string_view sCp1252) {
    out << ProgramTextToUtf8(sCp1252);
}

bool IsRegularOrMissing(IFileStore& files, const std::string& sOut, const std::string& sPrefix,
                        const std::string& sNothing, std::ostream& err) {
    // A missing path is accepted so that a new output can be created. A directory or any other
    // kind is refused, with sNothing saying what was not done.
    const FileKind eKind = files.KindOf(sOut);
    if (eKind == FileKind::Missing || eKind == FileKind::Regular) return true;
    err << sPrefix << ShownPath(sOut) << " is " << FileKindText(eKind) << ", not a regular file; "
        << sNothing << "\n";
    return false;
}

bool CliLog::LogThis(const std::string& sWhat, int eSeverity, bool bLogAnyway) {
    // Outside verbose mode nothing is written. In verbose mode an entry is printed when its
    // severity is at or below sev_2_Warning, when it is logged anyway, or with Echo::Everything.
    // The result is false only when the stream has failed.
    const bool bShown = m_eEcho == Echo::Everything || eSeverity <= sev_2_Warning || bLogAnyway;
    if (!m_bVerbose || !bShown) return true;
    m_err << m_sPrefix << sWhat << "\n";
    return static_cast<bool>(m_err);
}

} // namespace varnex::cli
