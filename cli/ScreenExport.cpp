#include "ScreenExport.h"

#include "AppError.h"
#include "BitmapInfo.h"
#include "BmpWriter.h"
#include "LocalFileStore.h"
#include "PngWriter.h"
#include "SaveExtension.h"
#include "ScreenDecoder.h"
#include "ScreenErrors.h"

#include <ostream>

namespace varnex::cli {

namespace {

struct ExportOptions {
    int zoom = 1;
    bool mono = false;
    bool flash = false;
};

// --zoom takes its value as the next argument or after "=". Arguments that
// are not ours belong to the export command and are left to it.
bool ParseOptions(const CommandArgs& options, ExportOptions& o, std::ostream& err) {
    for (std::size_t i = 0; i < options.size(); ++i) {
        const std::string& a = options[i];
        std::string value;
        if (a == "--mono") {
            o.mono = true;
            continue;
        }
        if (a == "--flash") {
            o.flash = true;
            continue;
        }
        if (a == "--zoom") {
            if (i + 1 >= options.size()) {
                err << "varnex-cli export: --zoom needs a value of 1, 2 or 3\n";
                return false;
            }
            value = options[++i];
        } else if (a.rfind("--zoom=", 0) == 0) {
            value = a.substr(7);
        } else {
            continue;
        }
        if (value != "1" && value != "2" && value != "3") {
            err << "varnex-cli export: --zoom must be 1, 2 or 3, not '" << value << "'\n";
            return false;
        }
        o.zoom = value[0] - '0';
    }
    return true;
}

} // namespace

int ExportScreenPicture(const OpusFileInfo& file, const std::string& sOutPath,
                        const CommandArgs& options, std::ostream& err) {
    ExportOptions o;
    if (!ParseOptions(options, o, err)) return ExitUsage;
    const std::string ext = SaveExtension(sOutPath);
    if (ext != "BMP" && ext != "PNG") {
        err << "varnex-cli export: a picture is written as .bmp or .png, not '" << sOutPath
            << "'\n";
        return ExitUsage;
    }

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
    if (o.mono)
        pixmosa::InitMonoBitmapInfo(bmi);
    else
        pixmosa::InitColorBitmapInfo(bmi);
    const pixmosa::Frame& frame = o.mono ? frames.mono : (o.flash ? frames.flash : frames.normal);
    const pixmosa::IndexedImage img = pixmosa::StretchFrame(frame, bmi, o.zoom);

    std::string bytes;
    try {
        bytes = ext == "PNG" ? pixmosa::EncodePng(img) : pixmosa::EncodeBmp(img);
    } catch (const std::exception& e) {
        err << "varnex-cli export: " << e.what() << "\n";
        return ExitFailure;
    }
    // Written beside the target and renamed over it, so a failed write never
    // costs the user an earlier picture of that name.
    try {
        LocalFileStore().Replace(sOutPath, bytes);
    } catch (const AppError& e) {
        err << "varnex-cli export: cannot write '" << sOutPath << "': " << e.Description() << "\n";
        return ExitFailure;
    }
    return ExitOk;
}

} // namespace varnex::cli
