/*
 * Makes a change to a disk image as one read-change-write through the command's LocalFileStore,
 * and writes a new image the same way. EditImageFile first refuses, in clear words, a path that is
 * not a regular file, a missing file, a flux capture by its extension and a file too long to be an
 * image. It then repeats these checks on the bytes Update hands its callback. The change runs on
 * an OpusDiskEditor made from those bytes, and the editor's image is what the callback gives back
 * to be written.
 */
#include "ImageEdit.h"

#include "AppError.h"
#include "CliSupport.h"
#include "DiskImage.h"
#include "FluxImageLoader.h"
#include "LocalFileStore.h"
#include "OpusNames.h"
#include "PathSeparator.h"
#include "TextEncoding.h"
#include "ZXText.h"

#include <ostream>

namespace varnex::cli {

namespace {

std::string Prefix(const std::string& sCommand) {
    return "varnex-cli " + sCommand + ": ";
}

// A flux capture records how a disk read, not a disk to write to; its size
// or its length are no reason to give for that.
AppError CaptureNotEdited(const std::string& sImage, const std::string& sKind) {
    return AppError(ErrorNumber::InvalidArgument,
                    ShownPath(sImage) + " is a flux capture" + sKind +
                        ": captures are read, not edited (write the disk out as an image with "
                        "varnex-cli convert, and edit that)");
}

} // namespace

std::string FileMention(std::size_t lIndex, const ByteString& sName) {
    // Expanded as the catalogue lists it, so control codes in a name taken
    // from a tape read the same in every command.
    std::string sShown = ExpandZXString(sName, true);
    // When the name is all spaces, find_last_not_of gives npos, and npos + 1 wraps to 0, so the
    // whole string is erased; "prog      " becomes "prog".
    sShown.erase(sShown.find_last_not_of(' ') + 1);
    std::string sMention = std::to_string(lIndex) + " [" + ProgramTextToUtf8(sShown) + "]";
    // The emptiness test keeps sName[0] in range for an empty name.
    if (!sName.empty() && sName[0] == '\0')
        sMention += " (hidden: the name begins with CHR$ 0, which the Spectrum's CAT skips)";
    return sMention;
}

int EditImageFile(const std::string& sCommand, const std::string& sImage, const ImageChange& change,
                  std::ostream& err) {
    LocalFileStore files = CommandFileStore(sCommand, err);
    const std::string sNothing = "the image was not changed";
    if (!IsRegularOrMissing(files, sImage, Prefix(sCommand), sNothing, err)) return ExitFailure;
    std::vector<std::string> report;
    try {
        if (!files.Exists(sImage))
            throw AppError(ErrorNumber::FileNotFound, "File not found: " + sImage);
        if (HasFluxExtension(sImage)) throw CaptureNotEdited(sImage, "");
        // The length is checked here, before Update reads the whole file into memory.
        if (const std::uintmax_t lLength = files.Length(sImage); lLength > kMaxImageFileLength)
            throw AppError(ErrorNumber::Overflow, TooLargeForAnImageText(sImage, lLength));
        // The same checks run again on the bytes actually read, which may not be what the checks
        // above saw.
        files.Update(sImage, [&](std::string_view sOld, bool bExisted) {
            if (!bExisted) throw AppError(ErrorNumber::FileNotFound, "File not found: " + sImage);
            if (sOld.size() > kMaxImageFileLength)
                throw AppError(ErrorNumber::Overflow, TooLargeForAnImageText(sImage, sOld.size()));
            // Looking at the bytes catches a capture whose name lacks a flux extension.
            if (const FluxContainer eKind = FluxContainerOfBytes(sOld);
                eKind != FluxContainer::None)
                throw CaptureNotEdited(sImage, " (" + FluxContainerName(eKind) + ")");
            OpusDiskEditor editor(sOld);
            // Overwritten on each call, so only the last call's report is kept.
            report = change(editor);
            return editor.Image();
        });
    } catch (const AppError& e) {
        err << Prefix(sCommand);
        WriteText(err, e.Description());
        err << "; " << sNothing << "\n";
        return ExitFailure;
    }
    for (const std::string& line : report)
        err << line << "\n";
    return ExitOk;
}

int CreateImageFile(const std::string& sCommand, const std::string& sOut, bool bReplace,
                    const std::function<ByteString()>& make, std::ostream& err) {
    LocalFileStore files = CommandFileStore(sCommand, err);
    if (!IsRegularOrMissing(files, sOut, Prefix(sCommand), "nothing was written", err))
        return ExitFailure;
    try {
        files.Update(sOut, [&](std::string_view, bool bExisted) {
            // An existing file is refused before make runs, so nothing is built that would not be
            // written.
            if (bExisted && !bReplace)
                throw AppError(ErrorNumber::PathFileAccessError,
                               sOut + " already exists; add --force to replace it");
            return make();
        });
    } catch (const AppError& e) {
        err << Prefix(sCommand) << e.Description() << "; nothing was written\n";
        return ExitFailure;
    }
    return ExitOk;
}

} // namespace varnex::cli
