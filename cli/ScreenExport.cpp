#include "ScreenExport.h"

#include "AppError.h"
#include "BitmapInfo.h"
#include "BmpWriter.h"
#include "CliCommand.h"
#include "FileWriters.h"
#ifdef VARNEX_HAVE_GIF
#include "GifWriter.h"
#endif
#include "PalettePresets.h"
#include "PngWriter.h"
#include "ScreenDecoder.h"
#include "ScreenErrors.h"

#include <ostream>
#include <stdexcept>

namespace varnex::cli {

int ExportScreenPicture(const OpusFileInfo& file, const std::string& sOutPath,
                        const PictureOptions& o, IFileStore& files, std::ostream& err) {
    // The same refusal and the same frames as the screen control.
    if (file.Data.size() != pixmosa::kScreenBytes) {
        err << "varnex-cli export: " << pixmosa::WrongLengthText(file.Data.size()) << "\n";
        return ExitFailure;
    }
    pixmosa::ScreenFrames frames;
    if (!pixmosa::DecodeScreen(file.Data, frames)) {
        err << "varnex-cli export: " << pixmosa::kFailedMainBufferText << "\n";
        return ExitFailure;
    }
    pixmosa::BitmapInfo bmi;
    if (o.bMono)
        pixmosa::InitMonoBitmapInfo(bmi);
    else
        pixmosa::InitColorBitmapInfo(bmi);
    if (const pixmosa::PalettePreset* preset = pixmosa::FindPalettePreset(o.sPalette);
        preset && !o.bMono)
        pixmosa::ApplyPalettePreset(bmi, *preset);
    const pixmosa::Frame& frame = o.bMono ? frames.mono : (o.bFlash ? frames.flash : frames.normal);
    const pixmosa::IndexedImage img = pixmosa::StretchFrame(frame, bmi, o.lZoom);

    std::string bytes;
    try {
        if (o.bGif)
#ifdef VARNEX_HAVE_GIF
            bytes = pixmosa::EncodeScreenGif(file.Data, bmi, o.lZoom, o.bMono);
#else
            throw std::runtime_error("this build writes no GIF pictures (built without giflib)");
#endif
        else
            bytes = o.bPng ? pixmosa::EncodePng(img) : pixmosa::EncodeBmp(img);
    } catch (const std::exception& e) {
        err << "varnex-cli export: " << e.what() << "\n";
        return ExitFailure;
    }
    // Written beside the target and renamed over it, so a failed write never
    // costs the user an earlier picture of that name.
    try {
        files.Replace(sOutPath, bytes);
    } catch (const AppError& e) {
        err << "varnex-cli export: " << CouldNotSaveText(e) << "\n";
        return ExitFailure;
    }
    return ExitOk;
}

} // namespace varnex::cli
