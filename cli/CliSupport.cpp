#include "CliSupport.h"

#include "AppInfo.h"
#include "DiskImage.h"
#include "FaultReport.h"
#include "ImageLoader.h"
#include "LocalFileStore.h"
#include "OpusCatalogue.h"
#include "PathSeparator.h"
#include "TextEncoding.h"

#include <charconv>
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
        if (eStyle == MessageStyle::QuestionYesNo) {
            m_bAsked = true;
            return MessageButton::Yes;
        }
        m_err << "varnex-cli: " << sText << "\n";
        return MessageButton::OK;
    }
    bool Asked() const { return m_bAsked; }

private:
    std::ostream& m_err;
    bool m_bAsked = false;
};

} // namespace

bool ParseIndex(const std::string& sIndex, std::size_t& lValue) {
    const char* first = sIndex.data();
    const char* last = first + sIndex.size();
    const auto res = std::from_chars(first, last, lValue);
    return !sIndex.empty() && res.ec == std::errc() && res.ptr == last;
}

bool LoadDisk(const std::string& sPath, ByteString& image, ImageLoadDetails& details,
              std::ostream& err, bool bVerbose) {
    LocalFileStore store;
    LoaderPrompt prompt(err);
    const AppInfo app = ThisProgram();
    const std::string sShown = ShownPath(sPath);
    {
        FaultReport log(err, "varnex-cli: ", bVerbose);
        if (!LoadImageFile(store, sPath, image, log, prompt, app.sTitle + AppVersionText(app),
                           &details)) {
            // Either the loader said why on the prompt, or it logged the
            // error: that is said once, in its own words.
            if (!bVerbose && !log.FirstDescription().empty())
                err << "varnex-cli: cannot read the image: " << log.FirstDescription() << "\n";
            log.Forget();
            return false;
        }
    }
    if (prompt.Asked())
        err << "varnex-cli: warning: " << sShown << " is " << image.size()
            << " bytes, a length that fits no Opus disk layout; decoding it anyway\n";
    return true;
}

bool OpenDisk(const std::string& sPath, OpenedDisk& disk, std::ostream& err, bool bVerbose) {
    ByteString image;
    ImageLoadDetails details;
    if (!LoadDisk(sPath, image, details, err, bVerbose)) return false;
    const std::string sShown = ShownPath(sPath);

    std::optional<DiskCatalogue> catalogue;
    {
        FaultReport log(err, "varnex-cli: warning: " + sShown + ": ", bVerbose);
        catalogue = ReadDiskCatalogue(image, log);
        if (!catalogue) {
            const bool bHoldsAnEntry =
                image.size() >= OpusGeometry::CatalogueStart + OpusGeometry::EntrySize;
            err << "varnex-cli: " << sShown << ": the catalogue cannot be decoded ("
                << (bHoldsAnEntry ? "no entry before its end mark"
                                  : "the image ends before its first entry")
                << ")\n";
            return false;
        }
    }
    for (const DecodeNote& note : catalogue->Notes)
        // The length was said above, in the words of the question answered.
        if (note.Kind != DecodeNoteKind::LengthUnexplained)
            err << "varnex-cli: warning: " << sShown << ": " << DecodeNoteText(note) << "\n";
    // Said only of a catalogue that decodes: the files shown may be junk.
    if (!LooksLikeOpusDisk(image))
        err << "varnex-cli: warning: " << sShown
            << " does not look like an Opus disk (no boot sector or disk entry); decoding it "
               "anyway.\n";
    disk.sPath = sPath;
    disk.image = std::move(image);
    disk.files = std::move(catalogue->Files);
    disk.geometry = catalogue->Geometry;
    disk.load = std::move(details);
    return true;
}

int ResolveIndex(const OpenedDisk& disk, const std::string& sIndex, std::size_t& lIndex,
                 std::ostream& err, const std::string& sCommand) {
    std::size_t value = 0;
    if (!ParseIndex(sIndex, value)) {
        err << "varnex-cli " << sCommand << ": INDEX must be a number, not '" << sIndex << "'\n";
        return ExitUsage;
    }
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
    std::size_t ignored = 0;
    if (!ParseIndex(sIndex, ignored)) return ResolveIndex(disk, sIndex, lIndex, err, sCommand);
    if (!OpenDisk(args.positional.at(0), disk, err, args.bVerbose)) return ExitFailure;
    return ResolveIndex(disk, sIndex, lIndex, err, sCommand);
}

void WriteText(std::ostream& out, std::string_view sCp1252) {
    out << ProgramTextToUtf8(sCp1252);
}

bool IsRegularOrMissing(IFileStore& files, const std::string& sOut, const std::string& sPrefix,
                        const std::string& sNothing, std::ostream& err) {
    const FileKind eKind = files.KindOf(sOut);
    if (eKind == FileKind::Missing || eKind == FileKind::Regular) return true;
    err << sPrefix << ShownPath(sOut) << " is " << FileKindText(eKind) << ", not a regular file; "
        << sNothing << "\n";
    return false;
}

bool VerboseLog::LogThis(const std::string& sWhat, int, bool) {
    if (m_bVerbose) m_err << m_sPrefix << sWhat << "\n";
    return true;
}

} // namespace varnex::cli
