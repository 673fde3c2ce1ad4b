#include "ScreenExport.h"

#include "BitmapInfo.h"
#include "BmpWriter.h"
#include "PngWriter.h"
#include "ScreenDecoder.h"
#include "ScreenErrors.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <ostream>

namespace varnex::cli {

namespace {

std::string UpperExtension(const std::string& sPath) {
    const auto dot = sPath.find_last_of('.');
    const auto slash = sPath.find_last_of("/\\");
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return {};
    std::string ext = sPath.substr(dot + 1);
    const auto last = ext.find_last_not_of(" \t");
    ext.erase(last == std::string::npos ? 0 : last + 1);
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return ext;
}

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
    const std::string ext = UpperExtension(sOutPath);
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
    std::ofstream out(sOutPath, std::ios::binary | std::ios::trunc);
    if (!out || !out.write(bytes.data(), static_cast<std::streamsize>(bytes.size())) ||
        !out.flush()) {
        err << "varnex-cli export: cannot write '" << sOutPath << "'\n";
        return ExitFailure;
    }
    return ExitOk;
}

} // namespace varnex::cli
