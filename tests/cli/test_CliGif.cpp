// varnex-cli's animated GIF of a SCREEN$, run as the real program and read
// back with giflib: the frames, their delays, the loop, and every pixel of
// each frame against the decoder's normal and FLASH frames.

#include "BitmapInfo.h"
#include "CliTest.h"
#include "DefaultScreen.h"
#include "IndexedImage.h"
#include "OpusImageWriter.h"
#include "ScreenDecoder.h"

#include <gif_lib.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace varnex {
namespace {

struct GifCloser {
    void operator()(GifFileType* gif) const {
        int error = 0;
        DGifCloseFile(gif, &error);
    }
};
using GifHandle = std::unique_ptr<GifFileType, GifCloser>;

// Reads from memory: giflib opens files by their name in the ANSI code
// page on Windows, which a scratch folder's name need not fit.
struct Source {
    std::string sBytes;
    std::size_t lPos = 0;
};

int ReadFromSource(GifFileType* gif, GifByteType* out, int length) {
    auto* src = static_cast<Source*>(gif->UserData);
    const std::size_t n =
        std::min(static_cast<std::size_t>(length), src->sBytes.size() - src->lPos);
    std::copy_n(src->sBytes.data() + src->lPos, n, reinterpret_cast<char*>(out));
    src->lPos += n;
    return static_cast<int>(n);
}

GifHandle ReadGif(const std::string& sPath, Source& source) {
    source = Source{test::ReadFile(sPath), 0};
    int error = 0;
    GifHandle gif(DGifOpen(&source, ReadFromSource, &error));
    if (gif && DGifSlurp(gif.get()) != GIF_OK) gif.reset();
    return gif;
}

// The loop count of the NETSCAPE2.0 block, or -1 when there is none.
int LoopCount(const GifFileType& gif) {
    for (int i = 0; i < gif.ImageCount; ++i) {
        const SavedImage& image = gif.SavedImages[i];
        for (int k = 0; k + 1 < image.ExtensionBlockCount; ++k) {
            const ExtensionBlock& app = image.ExtensionBlocks[k];
            const ExtensionBlock& data = image.ExtensionBlocks[k + 1];
            if (app.Function == APPLICATION_EXT_FUNC_CODE && app.ByteCount == 11 &&
                std::string(reinterpret_cast<const char*>(app.Bytes), 11) == "NETSCAPE2.0" &&
                data.ByteCount == 3 && data.Bytes[0] == 1)
                return data.Bytes[1] | data.Bytes[2] << 8;
        }
    }
    return -1;
}

// The first pixel where frame `lFrame` differs from `want`, as text; empty
// when every pixel and the colours agree.
std::string FirstDifference(const GifFileType& gif, int lFrame, const pixmosa::IndexedImage& want) {
    const SavedImage& image = gif.SavedImages[lFrame];
    const ColorMapObject* map = image.ImageDesc.ColorMap ? image.ImageDesc.ColorMap : gif.SColorMap;
    if (image.ImageDesc.Width != want.width || image.ImageDesc.Height != want.height || !map)
        return "size or colour table";
    for (std::size_t i = 0; i < want.pixels.size(); ++i) {
        const GifColorType& got = map->Colors[image.RasterBits[i]];
        const pixmosa::RgbQuad& q = want.palette[want.pixels[i]];
        if (got.Red != q.rgbRed || got.Green != q.rgbGreen || got.Blue != q.rgbBlue)
            return "pixel " + std::to_string(i % want.width) + "," + std::to_string(i / want.width);
    }
    return {};
}

class CliGif : public test::CliTest {
protected:
    // Exports sScreen as a .gif at zoom k and reads it back.
    GifHandle Export(const std::string& sScreen, const std::string& sOptions) {
        OpusImageWriter writer;
        writer.AddFile(3, 16384, 0, "screen", sScreen);
        const std::string disk = m_dir.Write("screen.opd", writer.Build());
        const std::string gif = m_dir / "screen.gif";
        const test::CliRun r =
            Run("export " + test::Quoted(disk) + " 1 " + test::Quoted(gif) + " --force" + sOptions);
        EXPECT_EQ(r.status, 0) << r.err;
        return ReadGif(gif, m_source);
    }

    Source m_source; // what the last GIF read is read from
};

TEST_F(CliGif, FlashScreenLoopsThroughBothPhasesAtEveryZoom) {
    const std::string screen = pixmosa::DefaultScreen(); // every attribute, FLASH ones too
    pixmosa::ScreenFrames frames;
    ASSERT_TRUE(pixmosa::DecodeScreen(screen, frames));
    pixmosa::BitmapInfo bmi;
    pixmosa::InitColorBitmapInfo(bmi);
    for (const int k : {1, 2, 3}) {
        const GifHandle gif = Export(screen, " --zoom " + std::to_string(k));
        ASSERT_TRUE(gif) << "giflib cannot read the written file at zoom " << k;
        ASSERT_EQ(gif->ImageCount, 2);
        EXPECT_EQ(gif->SWidth, 256 * k);
        EXPECT_EQ(LoopCount(*gif), 0) << "loops for ever";
        for (int i = 0; i < 2; ++i) {
            GraphicsControlBlock gcb{};
            ASSERT_EQ(DGifSavedExtensionToGCB(gif.get(), i, &gcb), GIF_OK);
            EXPECT_EQ(gcb.DelayTime, 32) << "frame " << i;
        }
        EXPECT_EQ(FirstDifference(*gif, 0, pixmosa::StretchFrame(frames.normal, bmi, k)), "");
        EXPECT_EQ(FirstDifference(*gif, 1, pixmosa::StretchFrame(frames.flash, bmi, k)), "");
    }
}

TEST_F(CliGif, StillScreensAreOneFrame) {
    std::string screen = pixmosa::DefaultScreen();
    for (std::size_t i = 6144; i < screen.size(); ++i)
        screen[i] = static_cast<char>(screen[i] & 0x7F);
    pixmosa::ScreenFrames frames;
    ASSERT_TRUE(pixmosa::DecodeScreen(screen, frames));
    pixmosa::BitmapInfo bmi;
    pixmosa::InitColorBitmapInfo(bmi);
    GifHandle gif = Export(screen, " --zoom 2");
    ASSERT_TRUE(gif);
    EXPECT_EQ(gif->ImageCount, 1);
    EXPECT_EQ(LoopCount(*gif), -1);
    EXPECT_EQ(FirstDifference(*gif, 0, pixmosa::StretchFrame(frames.normal, bmi, 2)), "");

    // The bare bitmap has no FLASH either, even where the attributes do.
    pixmosa::InitMonoBitmapInfo(bmi);
    gif = Export(pixmosa::DefaultScreen(), " --mono");
    ASSERT_TRUE(gif);
    EXPECT_EQ(gif->ImageCount, 1);
    ASSERT_TRUE(pixmosa::DecodeScreen(pixmosa::DefaultScreen(), frames));
    EXPECT_EQ(FirstDifference(*gif, 0, pixmosa::StretchFrame(frames.mono, bmi, 1)), "");
}

} // namespace
} // namespace varnex
