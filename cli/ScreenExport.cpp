#include "ScreenExport.h"

#include "AppError.h"
#include "CliCommand.h"
#include "FileWriters.h"
#include "PalettePresets.h"
#include "RecordSave.h"

#include <ostream>

namespace varnex::cli {

int ExportScreenPicture(const OpusFileInfo& file, const std::string& sOutPath, SaveFormat format,
                        const PictureOptions& o, IFileStore& files, std::ostream& err) {
    const pixmosa::ShownFrame frame = o.bMono    ? pixmosa::ShownFrame::Mono
                                      : o.bFlash ? pixmosa::ShownFrame::Flash
                                                 : pixmosa::ShownFrame::Normal;
    const pixmosa::ScreenView view =
        pixmosa::DefaultScreenView(frame, o.lZoom, pixmosa::FindPalettePreset(o.sPalette));
    std::string bytes;
    try {
        // The same refusal of another length as the screen control's.
        bytes = ScreenPictureBytes(file, format, view);
    } catch (const AppError& e) {
        err << "varnex-cli export: " << e.Description() << "\n";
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
