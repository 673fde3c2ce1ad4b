/*
 * Pure decisions for the screen and palette windows: sizes for a zoom, the zoom and preset read
 * from settings, where a picture lands on the printed page, and message and slider texts. Nothing
 * here touches a widget, so each result depends only on its arguments and the constant tables.
 */
#include "ScreenWindowLogic.h"

#include "AppError.h"
#include "ByteString.h"
#include "Rounding.h"
#include "ScreenLayout.h"
#include "Severity.h"

namespace varnex {

const char* const kScreenSaveFilter = "ZX Spectrum Tape Files (*.tap)|*.tap|"
                                      "ZX Spectrum Screen Files (*.scr)|*.scr|"
                                      "Windows Bitmap (*.bmp)|*.bmp|"
                                      "Portable Network Graphics (*.png)|*.png|"
                                      "Animated GIF (*.gif)|*.gif";
const char* const kScreenSaveDialogTitle = "Save current SCREEN$ as...";
const char* const kScreenPrintDialogTitle = "Select printer to print this SCREEN$ to...";

// At k = 2 the control is 512 x 384.
PixelSize ControlSizeForFactor(int k) {
    return {256 * k, 192 * k};
}

int DefaultSizeFactor(std::string_view sIniValue) {
    // The settings file's numbers all follow one rule (leading number, halves
    // to even, held in 32 bits); the log level reads its value the same way.
    const std::int32_t k = SeverityFromText(sIniValue);
    // A value of 0 or 4, or text with no number, falls back to 2.
    return k >= 1 && k <= 3 ? static_cast<int>(k) : 2;
}

const char* const kPalettePresetKey = "Palette";

const pixmosa::PalettePreset& SavedPalettePreset(std::string_view sIniValue) {
    const pixmosa::PalettePreset* preset = pixmosa::FindPalettePreset(sIniValue);
    // The first preset is the fallback for an unknown or empty name.
    return preset ? *preset : pixmosa::PalettePresets().front();
}

namespace {
long RoundedRatio(long a, long b, long c) {
    // The product is taken in double, so a * b cannot overflow long. For example,
    // RoundedRatio(4800, 192, 256) gives 3600.
    return RoundHalfEven(static_cast<double>(a) * b / c);
}
} // namespace

// x and y stay 0, so the picture starts at the printable area's origin. Portrait with a 256 x 192
// picture on a 4800 x 6000 area gives 4800 x 3600, which fits. Landscape on a 6000 x 4800 area
// first gives 6400 x 4800, which is too wide, so it becomes 6000 x 4500.
PrintRect PicturePrintRect(long lPictureWidth, long lPictureHeight, long lAreaWidth,
                           long lAreaHeight, bool bLandscape) {
    if (lPictureWidth <= 0 || lPictureHeight <= 0 || lAreaWidth <= 0 || lAreaHeight <= 0)
        throw InvalidArgumentError();
    PrintRect r;
    if (!bLandscape) {
        r.width = lAreaWidth;
        r.height = RoundedRatio(lAreaWidth, lPictureHeight, lPictureWidth);
        if (r.height > lAreaHeight) {
            r.height = lAreaHeight;
            r.width = RoundedRatio(lAreaHeight, lPictureWidth, lPictureHeight);
        }
    } else {
        r.height = lAreaHeight;
        r.width = RoundedRatio(lAreaHeight, lPictureWidth, lPictureHeight);
        if (r.width > lAreaWidth) {
            r.width = lAreaWidth;
            r.height = RoundedRatio(lAreaWidth, lPictureHeight, lPictureWidth);
        }
    }
    return r;
}

std::string NotAScreenMessage(const std::string& sName, std::size_t lLength) {
    std::string sShown = sName;
    // Trailing spaces are trimmed from the name before it is shown in brackets.
    while (!sShown.empty() && sShown.back() == ' ')
        sShown.pop_back();
    return "[" + sShown + "] is not a SCREEN$: it holds " + NumberWithCommas(lLength) +
           (lLength == 1 ? " byte" : " bytes") + ", and a screen holds " +
           NumberWithCommas(pixmosa::kScreenBytes) + ". Ctrl+B shows its bytes.";
}

std::string CannotRenderMessage(const std::string& sDescription) {
    return "File cannot be rendered as a ZX Spectrum Screen:\r\n" + sDescription;
}

std::string SliderText(int lValue) {
    static const char* const digits = "0123456789ABCDEF";
    // Only the low byte is shown: 300 becomes 0x2C, shown as "&h2C".
    const unsigned v = static_cast<unsigned>(lValue) & 0xFF;
    return std::string("&h") + digits[v >> 4] + digits[v & 15];
}

const std::vector<std::string>& ColorScreenNames() {
    static const std::vector<std::string> names{
        "Black",       "Blue",       "Red",          "Magenta",    "Green",     "Cyan",
        "Yellow",      "White",      "Brite Black",  "Brite Blue", "Brite Red", "Brite Magenta",
        "Brite Green", "Brite Cyan", "Brite Yellow", "Brite White"};
    return names;
}

const std::vector<std::string>& MonoBitmapNames() {
    static const std::vector<std::string> names{"Background", "Foreground"};
    return names;
}

int ResetDetourEntry(int lCurrent, int lCount) {
    // With 16 entries, current 0 detours through 15, and any other current detours through 0.
    return lCurrent != 0 ? 0 : lCount - 1;
}

} // namespace varnex
