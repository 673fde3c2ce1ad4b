// The screen window's decisions: the zoom the settings file asks for, where
// the picture lands on paper, which writer a chosen name goes to, the save
// dialog's choices and the palette window's texts.

#include "AppError.h"
#include "SaveExtension.h"
#include "ScreenWindowLogic.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace varnex {
namespace {

// sValue is the DefaultSize setting text and k is the zoom factor expected from it.
struct SizeCase {
    const char* sValue;
    int k;
};

class DefaultSize : public ::testing::TestWithParam<SizeCase> {};

TEST_P(DefaultSize, LeadingNumberRoundedHalfToEvenElseTwo) {
    EXPECT_EQ(DefaultSizeFactor(GetParam().sValue), GetParam().k) << GetParam().sValue;
}

// Only factors 1 to 3 survive. The leading number is read after spaces, and any trailing text is
// ignored. Halves round to even: "1.5" gives 2, "2.5" gives 2, and "3.5" gives 4, which is out of
// range, so 2. "0.5" gives 0, so 2, while "2.6" gives 3 and "1e0" gives 1. An overflowing number,
// "x" and an empty value all fall back to 2.
INSTANTIATE_TEST_SUITE_P(Values, DefaultSize,
                         ::testing::Values(SizeCase{"1", 1}, SizeCase{"3", 3}, SizeCase{"2", 2},
                                           SizeCase{"0", 2}, SizeCase{"4", 2}, SizeCase{"-1", 2},
                                           SizeCase{"x", 2}, SizeCase{"", 2}, SizeCase{"  3", 3},
                                           SizeCase{"3 times", 3}, SizeCase{"1.5", 2},
                                           SizeCase{"2.5", 2}, SizeCase{"3.5", 2},
                                           SizeCase{"0.5", 2}, SizeCase{"2.6", 3},
                                           SizeCase{"1e0", 1}, SizeCase{"99999999999", 2}));

// The picture size in pixels, the printable area, the orientation, and the rectangle expected
// back.
struct PrintCase {
    const char* sWhat;
    long picW, picH, areaW, areaH;
    bool bLandscape;
    PrintRect want;
};

class PrintPlacement : public ::testing::TestWithParam<PrintCase> {};

TEST_P(PrintPlacement, FillsTheSideTheOrientationGivesKeepingProportions) {
    const PrintCase& c = GetParam();
    EXPECT_EQ(PicturePrintRect(c.picW, c.picH, c.areaW, c.areaH, c.bLandscape), c.want) << c.sWhat;
}

// 256x192 across 9600 is 9600*192/256 = 7200 high. Across 1001 it is 750.75, rounded to 751.
// Landscape fills the height of 9600, giving a width of 9600*512/384 = 12800. For 256x1000 in
// 1000x2000, filling the width would need 3906 rows, so the height is filled instead and the width
// is 2000*256/1000 = 512. For 2000x100 in 3000x1000, the width is filled and the height is
// 3000*100/2000 = 150.
INSTANTIATE_TEST_SUITE_P(
    Pages, PrintPlacement,
    ::testing::Values(
        // A4 at 1200 dpi, printable 9600 x 13200: 4:3 fills the width.
        PrintCase{"portrait 100%", 256, 192, 9600, 13200, false, {0, 0, 9600, 7200}},
        PrintCase{"portrait 300%", 768, 576, 9600, 13200, false, {0, 0, 9600, 7200}},
        PrintCase{"portrait rounds", 256, 192, 1001, 2000, false, {0, 0, 1001, 751}},
        PrintCase{"landscape fills the height", 512, 384, 13200, 9600, true, {0, 0, 12800, 9600}},
        // Stretched by hand far beyond 4:3 the page cannot hold it; it is
        // fitted rather than cut off.
        PrintCase{"portrait, very tall picture", 256, 1000, 1000, 2000, false, {0, 0, 512, 2000}},
        PrintCase{"landscape, very wide picture", 2000, 100, 3000, 1000, true, {0, 0, 3000, 150}}),
    [](const auto& info) {
        // GoogleTest parameter names accept only letters, digits and underscores, so every other
        // character becomes '_', as in "portrait 100%" to "portrait_100_".
        std::string s = info.param.sWhat;
        for (char& ch : s)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return s;
    });

// Each set has a zero picture or paper dimension. ADD_FAILURE is reached only if no AppError is
// thrown, and any other exception type escapes and fails the test.
TEST(PrintPlacement, NoPictureOrNoPaperIsAnErrorNotADivisionByZero) {
    for (const auto& [w, h, aw, ah] :
         {std::array<long, 4>{0, 0, 100, 100}, std::array<long, 4>{256, 192, 0, 100},
          std::array<long, 4>{256, 0, 100, 100}}) {
        try {
            PicturePrintRect(w, h, aw, ah, false);
            ADD_FAILURE() << w << "x" << h << " on " << aw << "x" << ah;
        } catch (const AppError& e) {
            EXPECT_EQ(e.Number(), 5);
        }
    }
}

struct SaveCase {
    const char* sPath;
    const char* sExtension;
    SaveFormat format;
};

class SaveChoice : public ::testing::TestWithParam<SaveCase> {};

// The extension is taken after the last dot, trimmed and upper-cased, so "a.b.Scr " gives "SCR". A
// path without a dot comes back whole in upper case, and a trailing dot gives empty. JPG and BIN
// match none of kScreenSaveFormats, so they are Unknown.
TEST_P(SaveChoice, ExtensionComparedTrimmedInUpperCase) {
    const std::string ext = SaveExtension(GetParam().sPath);
    EXPECT_EQ(ext, GetParam().sExtension);
    EXPECT_EQ(SaveFormatFor(GetParam().sPath, kScreenSaveFormats), GetParam().format)
        << GetParam().sPath;
}

INSTANTIATE_TEST_SUITE_P(Paths, SaveChoice,
                         ::testing::Values(SaveCase{"/tmp/pic.bmp", "BMP", SaveFormat::Bitmap},
                                           SaveCase{"/tmp/PIC.Bmp", "BMP", SaveFormat::Bitmap},
                                           SaveCase{"/tmp/a.tap", "TAP", SaveFormat::Tape},
                                           SaveCase{"/tmp/a.b.Scr ", "SCR", SaveFormat::Screen},
                                           SaveCase{"/tmp/a.png", "PNG", SaveFormat::Png},
                                           SaveCase{"/tmp/a.Gif", "GIF", SaveFormat::Gif},
                                           SaveCase{"/tmp/a.jpg", "JPG", SaveFormat::Unknown},
                                           SaveCase{"/tmp/a.bin", "BIN", SaveFormat::Unknown},
                                           SaveCase{"/tmp/picture", "/TMP/PICTURE",
                                                    SaveFormat::Unknown},
                                           SaveCase{"/tmp/a.", "", SaveFormat::Unknown}));

// Preset names match regardless of case and come back in their own spelling. An empty or unknown
// name falls back to Default.
TEST(PalettePreset, RememberedByNameElseTheDefault) {
    EXPECT_EQ(SavedPalettePreset("").sName, "Default");
    EXPECT_EQ(SavedPalettePreset("grey-SCALE").sName, "Grey-scale");
    EXPECT_EQ(SavedPalettePreset("0xCD/0xFF").sName, "0xCD/0xFF");
    EXPECT_EQ(SavedPalettePreset("vivid").sName, "Default");
    EXPECT_STREQ(kPalettePresetKey, "Palette");
}

TEST(SaveDialogFilter, FiveChoicesTapeFirstInLowerCase) {
    const std::string sFilter = kScreenSaveFilter;
    EXPECT_EQ(sFilter.rfind("ZX Spectrum Tape Files (*.tap)|*.tap|", 0), 0u);
    EXPECT_NE(sFilter.find("|Portable Network Graphics (*.png)|*.png|"), std::string::npos);
    EXPECT_NE(sFilter.find("|Animated GIF (*.gif)|*.gif"), std::string::npos);
    // Five description-and-pattern pairs make ten fields, which need nine separators; the last
    // pattern has no trailing bar.
    EXPECT_EQ(std::count(sFilter.begin(), sFilter.end(), '|'), 9);
}

TEST(Messages, AFileOfAnotherLengthIsNamedAsNoScreen) {
    // The name's padding is trimmed inside the brackets, and 6912 is written with a thousands
    // comma.
    EXPECT_EQ(NotAScreenMessage("demo      ", 674),
              "[demo] is not a SCREEN$: it holds 674 bytes, and a screen holds 6,912. Ctrl+B "
              "shows its bytes.");
}

TEST(Messages, CannotRenderPutsTheReasonOnItsOwnLine) {
    EXPECT_EQ(CannotRenderMessage("why"),
              "File cannot be rendered as a ZX Spectrum Screen:\r\nwhy");
}

TEST(PaletteWindow, SliderTextIsTwoUpperCaseHexDigits) {
    // The text is "&h" followed by two zero-padded upper-case hex digits: 9 gives "&h09" and 171
    // gives "&hAB".
    const std::pair<int, const char*> cases[] = {{0, "&h00"},  {9, "&h09"},   {15, "&h0F"},
                                                 {16, "&h10"}, {171, "&hAB"}, {255, "&hFF"}};
    for (const auto& [v, text] : cases)
        EXPECT_EQ(SliderText(v), text) << v;
}

TEST(PaletteWindow, ResetLeavesForTheFirstEntryOrFromItForTheLast) {
    // Any entry but the first detours to entry 0, and entry 0 detours to the last one, n-1: 15 of
    // 16 entries, or 1 of 2.
    EXPECT_EQ(ResetDetourEntry(7, 16), 0);
    EXPECT_EQ(ResetDetourEntry(15, 16), 0);
    EXPECT_EQ(ResetDetourEntry(0, 16), 15);
    EXPECT_EQ(ResetDetourEntry(0, 2), 1);
    EXPECT_EQ(ResetDetourEntry(1, 2), 0);
}

TEST(ZoomSizes, EverySpectrumPixelAWholeBlock) {
    // The factor multiplies both sides of 256x192, so 3 gives 768x576.
    EXPECT_EQ(ControlSizeForFactor(1), (PixelSize{256, 192}));
    EXPECT_EQ(ControlSizeForFactor(3), (PixelSize{768, 576}));
}

} // namespace
} // namespace varnex
