/*
 * Encodes indexed pictures as GIF bytes in memory through giflib. EncodeGif checks that the frames
 * agree and opens a writer whose output callback appends to a local string. It then writes the
 * screen descriptor with one global colour table made from the first frame's palette, a loop
 * extension for animations, a delay block before each animated frame, and each frame's rows. If
 * any step throws, a handle owner closes the writer; on success the handle is closed explicitly so
 * the trailer is written before the string is returned.
 */
#include "GifWriter.h"

#include "ScreenLayout.h"

#include <gif_lib.h>

#include <algorithm>
#include <memory>
#include <stdexcept>

namespace pixmosa {

namespace {

constexpr std::uint8_t kFlashBit = 0x80;

int WriteToString(GifFileType* gif, const GifByteType* data, int length) {
    // UserData is the string handed to EGifOpen, so every chunk giflib emits lands in that one
    // buffer in order.
    static_cast<std::string*>(gif->UserData)
        ->append(reinterpret_cast<const char*>(data), static_cast<std::size_t>(length));
    // Returning the full length reports that the whole write succeeded; a shorter count would make
    // giflib fail.
    return length;
}

[[noreturn]] void Fail(int error) {
    // GifErrorString can yield null for a code it does not know, hence the fallback text.
    const char* text = GifErrorString(error);
    throw std::runtime_error(std::string("GIF writer: ") + (text ? text : "unknown error"));
}

struct GifCloser {
    void operator()(GifFileType* gif) const {
        int error = 0;
        // The close result is ignored here because this runs during cleanup, often while an
        // exception is already propagating.
        EGifCloseFile(gif, &error);
    }
};
using GifHandle = std::unique_ptr<GifFileType, GifCloser>;

struct MapFreer {
    void operator()(ColorMapObject* map) const { GifFreeMapObject(map); }
};

// A colour table holds a power of two entries: the palette, padded black.
std::unique_ptr<ColorMapObject, MapFreer> MakeColourMap(const std::vector<RgbQuad>& palette) {
    // GIF tables hold a power of two entries and at least 2, so the search starts at 2: 16 colours
    // give 16, 17 give 32, and 1 gives 2.
    int size = 2;
    while (size < static_cast<int>(palette.size()))
        size *= 2;
    std::vector<GifColorType> colours(static_cast<std::size_t>(size), GifColorType{0, 0, 0});
    for (std::size_t i = 0; i < palette.size(); ++i)
        colours[i] = {palette[i].rgbRed, palette[i].rgbGreen, palette[i].rgbBlue};
    std::unique_ptr<ColorMapObject, MapFreer> map(GifMakeMapObject(size, colours.data()));
    if (!map) throw std::runtime_error("GIF writer: out of memory");
    return map;
}

void Check(GifFileType* gif, int result) {
    if (result != GIF_OK) Fail(gif->Error);
}

// The NETSCAPE2.0 block that makes viewers loop: count 0, for ever.
void PutLoopForever(GifFileType* gif) {
    static const GifByteType kName[] = {'N', 'E', 'T', 'S', 'C', 'A', 'P', 'E', '2', '.', '0'};
    static const GifByteType kLoop[] = {1, 0, 0};
    // The application block is the 11-byte name followed by the sub-block {1, loop count low,
    // high}; a count of 0 means for ever.
    Check(gif, EGifPutExtensionLeader(gif, APPLICATION_EXT_FUNC_CODE));
    Check(gif, EGifPutExtensionBlock(gif, sizeof kName, kName));
    Check(gif, EGifPutExtensionBlock(gif, sizeof kLoop, kLoop));
    Check(gif, EGifPutExtensionTrailer(gif));
}

void PutDelay(GifFileType* gif, int hundredths) {
    GraphicsControlBlock gcb{};
    // Every frame covers the whole picture at (0, 0), so leaving the previous one in place never
    // shows through.
    gcb.DisposalMode = DISPOSE_DO_NOT;
    gcb.DelayTime = hundredths;
    gcb.TransparentColor = NO_TRANSPARENT_COLOR;
    GifByteType block[4] = {};
    const std::size_t length = EGifGCBToExtension(&gcb, block);
    Check(gif, EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, static_cast<int>(length), block));
}

void PutImage(GifFileType* gif, const IndexedImage& img) {
    // With no local colour map, each frame is read through the global table from the first frame.
    Check(gif, EGifPutImageDesc(gif, 0, 0, img.width, img.height, false, nullptr));
    std::vector<GifPixelType> row(static_cast<std::size_t>(img.width));
    for (int y = 0; y < img.height; ++y) {
        const auto* src = img.pixels.data() + static_cast<std::size_t>(y) * row.size();
        // Each row is copied because EGifPutLine takes a non-const buffer.
        std::copy_n(src, row.size(), row.begin());
        Check(gif, EGifPutLine(gif, row.data(), img.width));
    }
}

} // namespace

bool HasFlashAttributes(std::string_view sScreen) {
    if (sScreen.size() != kScreenBytes) return false;
    // Only the 768 bytes after the bitmap are scanned; bitmap bytes with bit 7 set do not count.
    return std::any_of(sScreen.begin() + kBitmapBytes, sScreen.end(),
                       [](char a) { return (static_cast<std::uint8_t>(a) & kFlashBit) != 0; });
}

std::string EncodeGif(const std::vector<IndexedImage>& frames) {
    if (frames.empty()) throw std::runtime_error("GIF writer: no picture");
    const IndexedImage& first = frames.front();
    if (first.palette.empty() || first.palette.size() > 256)
        throw std::runtime_error("GIF writer: the palette must hold 1 to 256 colours");
    for (const IndexedImage& img : frames) {
        // Palettes are compared by size only, and pixels must fill exactly width times height so
        // PutImage never reads past the end.
        if (img.width != first.width || img.height != first.height ||
            img.palette.size() != first.palette.size() ||
            img.pixels.size() != static_cast<std::size_t>(img.width) * img.height)
            throw std::runtime_error("GIF writer: the frames differ in size");
    }

    std::string out;
    int error = 0;
    GifHandle gif(EGifOpen(&out, WriteToString, &error));
    if (!gif) Fail(error);
    const bool bAnimated = frames.size() > 1;
    // Animations need GIF89 for their extension blocks; a single still can stay GIF87.
    EGifSetGifVersion(gif.get(), bAnimated);
    const auto map = MakeColourMap(first.palette);
    Check(gif.get(), EGifPutScreenDesc(gif.get(), first.width, first.height, 8, 0, map.get()));
    if (bAnimated) PutLoopForever(gif.get());
    for (const IndexedImage& img : frames) {
        if (bAnimated) PutDelay(gif.get(), kFlashPhaseHundredths);
        PutImage(gif.get(), img);
    }
    // Closing writes the trailer; only then is the file complete.
    GifFileType* raw = gif.release();
    if (EGifCloseFile(raw, &error) != GIF_OK) Fail(error);
    return out;
}

} // namespace pixmosa
