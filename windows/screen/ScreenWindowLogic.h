#pragma once
// The screen window's and the palette window's decisions, kept apart from
// the widgets: the zoom the settings file asks for, the sizes a zoom gives,
// where a picture lands on the printed page, the formats Save As offers,
// and the texts both windows show.

#include "PalettePresets.h"
#include "SaveExtension.h"

#include <array>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace varnex {

// The control sits this many pixels from the left and top of the window's
// client area (and keeps as much room on the right and at the bottom).
inline constexpr int kScreenMargin = 4;

struct PixelSize {
    int width = 0;
    int height = 0;
    bool operator==(const PixelSize&) const = default;
};

// The control's size at zoom k: every Spectrum pixel a k x k block.
PixelSize ControlSizeForFactor(int k);

// The zoom factor of "ScreenViewer"/"DefaultSize": the leading number of the
// text rounded with halves to even; 2 when there is none or it is not 1-3.
int DefaultSizeFactor(std::string_view sIniValue);

// The colour palette preset remembered in "ScreenViewer"/"Palette" (a
// preset's name in any letter case); the first, the control's own, when the
// key is missing or names none.
const pixmosa::PalettePreset& SavedPalettePreset(std::string_view sIniValue);
extern const char* const kPalettePresetKey; // "Palette", in "ScreenViewer"

// Where the picture goes on the page, in printer units from the origin of
// the printable area. Portrait fills the printable width, landscape the
// printable height, keeping the picture's proportions; a picture stretched
// so far that this would run off the page is fitted inside it instead.
// Throws AppError 5 for a picture or an area without size.
struct PrintRect {
    long x = 0;
    long y = 0;
    long width = 0;
    long height = 0;
    bool operator==(const PrintRect&) const = default;
};
PrintRect PicturePrintRect(long lPictureWidth, long lPictureHeight, long lAreaWidth,
                           long lAreaHeight, bool bLandscape);

// The formats Save As offers, in the order of the dialog's choices.
inline constexpr std::array<SaveFormat, 5> kScreenSaveFormats{
    SaveFormat::Tape, SaveFormat::Screen, SaveFormat::Bitmap, SaveFormat::Png, SaveFormat::Gif};

// The save dialog's choices, "description|pattern|..." (see SaveDialog.h).
extern const char* const kScreenSaveFilter;
extern const char* const kScreenSaveDialogTitle;
extern const char* const kScreenPrintDialogTitle;

// "File cannot be rendered as a ZX Spectrum Screen:" CR LF and the reason.
// Ctrl+E on a file of another length: "[demo] is not a SCREEN$: it holds
// 674 bytes, and a screen holds 6,912. Ctrl+B shows its bytes."
std::string NotAScreenMessage(const std::string& sName, std::size_t lLength);
std::string CannotRenderMessage(const std::string& sDescription);

// The palette window.

// A slider's value as its text box shows it: "&h" and two upper-case hex digits.
std::string SliderText(int lValue);

// The colours of each palette, in list order; an entry's position is its
// palette index.
const std::vector<std::string>& ColorScreenNames();
const std::vector<std::string>& MonoBitmapNames();

// The entry a reset passes through before coming back to `lCurrent`, so that
// the colour is loaded afresh: the first entry, or the last one when the
// first is the current one.
int ResetDetourEntry(int lCurrent, int lCount);

} // namespace varnex
