// A screen drawn into a picture file by the one path every front end uses:
// the frame a view asks for, its colours, its zoom, and a GIF that keeps
// both FLASH phases.

#include "BmpWriter.h"
#ifdef VARNEX_HAVE_GIF
#include "GifWriter.h"
#endif
#include "PalettePresets.h"
#include "ScreenErrors.h"
#include "ScreenPicture.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace pixmosa;

namespace {

// Every attribute value over a bitmap of alternating bytes: FLASH cells with
// ink and paper that differ, so the three frames all differ.
std::string Screen() {
    // The string starts as all zero bytes at the full screen length, so anything the two loops
    // below do not write stays zero.
    std::string s(kScreenBytes, '\0');
    // Bitmap bytes repeat the cycle 0xF0, 0x0F, 0x0F: index 0 gives 0xF0, indices 1 and 2 give
    // 0x0F, index 3 gives 0xF0 again, so set and clear pixels sit side by side in every cell.
    for (std::size_t i = 0; i < kBitmapBytes; ++i)
        s[i] = static_cast<char>(i % 3 == 0 ? 0xF0 : 0x0F);
    // Attribute byte i is i mod 256, so with enough cells every attribute value from 0 to 255
    // appears at least once, FLASH cells among them.
    for (std::size_t i = 0; i < kAttributeBytes; ++i)
        s[kBitmapBytes + i] = static_cast<char>(i & 0xFF);
    return s;
}

} // namespace

TEST(ScreenView, DrawsTheFrameItNamesInItsColoursAndZoom) {
    ScreenFrames frames;
    ASSERT_TRUE(DecodeScreen(Screen(), frames));
    const PalettePreset& grey = *FindPalettePreset("Grey-scale");
    // Each case pairs the frame a view names with the decoded frame its pixels must match, and the
    // palette size it must carry: 16 entries for either colour phase, 2 for the bitmap alone.
    const struct {
        ShownFrame shown;
        const Frame* frame;
        std::size_t colours;
    } cases[] = {{ShownFrame::Normal, &frames.normal, 16},
                 {ShownFrame::Flash, &frames.flash, 16},
                 {ShownFrame::Mono, &frames.mono, 2}};
    for (const auto& c : cases) {
        // Zoom 3 draws each screen pixel as a 3x3 block, so the 256x192 screen becomes the 768x576
        // image the next two assertions demand.
        const ScreenView view = DefaultScreenView(c.shown, 3, &grey);
        const IndexedImage img = RenderScreenView(frames, view);
        ASSERT_EQ(img.width, 768);
        ASSERT_EQ(img.height, 576);
        ASSERT_EQ(img.palette.size(), c.colours);
        // Samples the first pixel, one in the middle and the last, so a wrong row stride or a
        // wrong offset at either end of the picture would show.
        for (const std::size_t p : {std::size_t{0}, std::size_t{12345}, kFramePixels - 1}) {
            const auto x = static_cast<int>(p % kScreenWidth),
                       y = static_cast<int>(p / kScreenWidth);
            // Reads the block pixel at row offset 2 and column offset 1 of screen pixel (x, y);
            // for example p = 12345 gives x = 57 and y = 48, so the index is (48*3+2)*768 +
            // 57*3+1, and that pixel must hold the frame's colour index at p.
            EXPECT_EQ(img.pixels[static_cast<std::size_t>((y * 3 + 2) * 768 + x * 3 + 1)],
                      (*c.frame)[p]);
        }
        // A preset colours the attributes only; the bitmap keeps black and white.
        if (c.shown == ShownFrame::Mono) {
            // Whatever preset the view carries, the mono palette keeps black at index 0 and white
            // at index 1.
            EXPECT_EQ(img.palette[1].rgbRed, 255);
            EXPECT_EQ(img.palette[0].rgbRed, 0);
        } else {
            // In either colour phase, entry 2 of the picture's palette is taken straight from the
            // grey preset.
            EXPECT_EQ(img.palette[2].rgbRed, grey.colours[2].rgbRed);
            EXPECT_EQ(img.palette[2].rgbBlue, grey.colours[2].rgbBlue);
        }
    }
}

TEST(ScreenView, ZoomIsTheNearestWholeNumberAndAtLeastOne) {
    const struct {
        int width;
        int zoom;
    } cases[] = {{0, 1}, {100, 1}, {256, 1}, {383, 1}, {385, 2}, {512, 2}, {768, 3}, {1100, 4}};
    for (const auto& c : cases)
        EXPECT_EQ(ZoomForWidth(c.width), c.zoom) << c.width;
}

TEST(EncodeScreenPicture, IsTheWriterOfTheDrawnView) {
    ScreenFrames frames;
    ASSERT_TRUE(DecodeScreen(Screen(), frames));
    const ScreenView view = DefaultScreenView(ShownFrame::Flash, 2);
    // For BMP the picture path must produce the same bytes as EncodeBmp applied to the rendered
    // view, so it adds nothing of its own to this format.
    EXPECT_EQ(EncodeScreenPicture(Screen(), view, PictureFormat::Bmp),
              EncodeBmp(RenderScreenView(frames, view)));
}

TEST(EncodeScreenPicture, RefusesAnotherLengthWithTheControlsText) {
    for (const PictureFormat format :
         {PictureFormat::Bmp, PictureFormat::Png, PictureFormat::Gif}) {
        try {
            // substr(1) drops the first byte, leaving a screen one byte short; each of the three
            // formats must refuse it rather than draw.
            EncodeScreenPicture(Screen().substr(1), DefaultScreenView(ShownFrame::Normal, 1),
                                format);
            ADD_FAILURE() << "a short screen was drawn";
        } catch (const std::invalid_argument& e) {
            // The exception's text must equal the control's wrong-length message for 6911 bytes,
            // so a host sees the same words from either path.
            EXPECT_EQ(std::string(e.what()), WrongLengthText(kScreenBytes - 1));
        }
    }
}

#ifdef VARNEX_HAVE_GIF
TEST(EncodeScreenPicture, AGifHoldsBothFlashPhasesWhateverPhaseIsShown) {
    const std::string sScreen = Screen();
    ScreenFrames frames;
    ASSERT_TRUE(DecodeScreen(sScreen, frames));
    const ScreenView normal = DefaultScreenView(ShownFrame::Normal, 2);
    ScreenView flash = normal;
    flash.frame = ShownFrame::Flash;
    // The expected GIF holds two images in a set order, the normal phase and then the FLASH phase,
    // both at zoom 2.
    const std::string both =
        EncodeGif({RenderScreenView(frames, normal), RenderScreenView(frames, flash)});
    EXPECT_EQ(EncodeScreenPicture(sScreen, normal, PictureFormat::Gif), both);
    // Asking for the FLASH phase must give byte for byte the same two-image GIF, so the shown
    // phase does not choose the animation's order.
    EXPECT_EQ(EncodeScreenPicture(sScreen, flash, PictureFormat::Gif), both);
    // The bitmap alone does not flash: one still picture.
    const ScreenView mono = DefaultScreenView(ShownFrame::Mono, 2);
    EXPECT_EQ(EncodeScreenPicture(sScreen, mono, PictureFormat::Gif),
              EncodeGif({RenderScreenView(frames, mono)}));
    // Nor does a screen without FLASH cells.
    std::string still = sScreen;
    for (std::size_t i = kBitmapBytes; i < kScreenBytes; ++i)
        still[i] = static_cast<char>(still[i] & 0x7F);
    // Decoding into the same frames object replaces the frames of the flashing screen, so the
    // expected image below comes from the still screen.
    ASSERT_TRUE(DecodeScreen(still, frames));
    EXPECT_EQ(EncodeScreenPicture(still, normal, PictureFormat::Gif),
              EncodeGif({RenderScreenView(frames, normal)}));
}
#endif
