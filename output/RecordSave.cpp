/*
 * Routes a record's Save As to the writer for the chosen format. Tape and raw formats go straight
 * to their writers. Picture formats go through SaveWholeFile with a producer that encodes the
 * screen, so they get the same overwrite question, write and messages as raw files. Encoder errors
 * are rethrown as AppError InvalidArgument, so the writer reports them like disk failures.
 */
#include "RecordSave.h"

#include <stdexcept>

namespace varnex {

namespace {

pixmosa::PictureFormat PictureFormatOf(SaveFormat format) {
    switch (format) {
    case SaveFormat::Bitmap:
        return pixmosa::PictureFormat::Bmp;
    case SaveFormat::Png:
        return pixmosa::PictureFormat::Png;
    case SaveFormat::Gif:
        return pixmosa::PictureFormat::Gif;
    default:
        throw AppError(ErrorNumber::InvalidArgument, "Not a picture format");
    }
}

// The producer runs inside SaveWholeFile, so its errors are logged as the write step (5) rather
// than escaping.
SaveResult SavePicture(const OpusFileInfo& file, const std::string& sFileName, SaveFormat format,
                       WriterContext& ctx, const pixmosa::ScreenView* view) {
    // The screen window's Save As has always logged its picture steps under
    // its own name, both as step 5.
    return SaveWholeFile(
        sFileName,
        [&] {
            if (!view) throw AppError(ErrorNumber::InvalidArgument, "There is no picture to save");
            return ScreenPictureBytes(file, format, *view);
        },
        {"mnuFileSaveAs", ErrorEnding::ParenIn, 5, 5}, ctx);
}

} // namespace

std::string ScreenPictureBytes(const OpusFileInfo& file, SaveFormat format,
                               const pixmosa::ScreenView& view) {
    // Called outside the try, so a non-picture format's error leaves unchanged instead of being
    // wrapped again.
    const pixmosa::PictureFormat picture = PictureFormatOf(format);
    try {
        return pixmosa::EncodeScreenPicture(file.Data, view, picture);
    } catch (const std::exception& e) {
        // Any encoder exception becomes error 5 and keeps its message.
        throw AppError(ErrorNumber::InvalidArgument, e.what());
    }
}

SaveResult SaveRecord(const OpusFileInfo& file, const std::string& sFileName, SaveFormat format,
                      WriterContext& ctx, const pixmosa::ScreenView* view) {
    switch (format) {
    case SaveFormat::Tape:
        return SaveTAP(file, sFileName, ctx);
    case SaveFormat::Binary:
        return SaveBIN(file, sFileName, ctx);
    case SaveFormat::Screen:
        return SaveSCR(file, sFileName, ctx);
    case SaveFormat::Bitmap:
    case SaveFormat::Png:
    case SaveFormat::Gif:
        return SavePicture(file, sFileName, format, ctx, view);
    case SaveFormat::Listing:
        // Throws instead of returning, so callers must catch it.
        throw AppError(ErrorNumber::InvalidArgument, "A listing is saved by its viewer");
    case SaveFormat::Unknown:
        break;
    }
    // For example, "notes.doc" gives "Extension [DOC] not recognized. Command ignored."
    ctx.prompt.Show(UnknownExtensionMessage(SaveExtension(sFileName)), MessageStyle::ExclamationOK,
                    ctx.sMessageTitle);
    return SaveResult::Ignored;
}

} // namespace varnex
