/*
 * Builds the toolbox picture in code, in a fixed order: a black fill, a blue band over rows 0 to
 * 3, the three glyphs in white from row 6, and then the four stripe lines on top of whatever is
 * already there.
 */
#include "ToolboxImage.h"

#include <array>

namespace pixmosa {

namespace {

// Three-by-five letters, one row a string.
using Glyph = std::array<const char*, 5>;
constexpr Glyph kS{"###", "#..", "###", "..#", "###"};
constexpr Glyph kC{"###", "#..", "#..", "#..", "###"};
constexpr Glyph kR{"##.", "#.#", "##.", "#.#", "#.#"};

// No bounds check, so the caller must keep left..left+2 and top..top+4 inside the image.
void DrawGlyph(QImage& image, const Glyph& glyph, int left, int top, QRgb colour) {
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 3; ++x)
            if (glyph[static_cast<std::size_t>(y)][x] == '#')
                image.setPixel(left + x, top + y, colour);
}

} // namespace

QImage ZXScreenToolboxImage() {
    QImage image(16, 15, QImage::Format_RGB32);
    image.fill(qRgb(0, 0, 0));
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 16; ++x)
            image.setPixel(x, y, qRgb(0, 0, 215));
    const QRgb white = qRgb(255, 255, 255);
    DrawGlyph(image, kS, 1, 6, white);
    DrawGlyph(image, kC, 5, 6, white);
    DrawGlyph(image, kR, 9, 6, white);
    // The stripe runs from the bottom edge up to the right edge, one
    // diagonal line per colour.
    const std::array<QRgb, 4> stripe{qRgb(215, 0, 0), qRgb(215, 215, 0), qRgb(0, 215, 0),
                                     qRgb(0, 215, 215)};
    for (int k = 0; k < 4; ++k)
        for (int x = 0; x < 16; ++x) {
            // For k = 0 and x = 14, y = 5; at x = 4, y = 15 falls off the bottom.
            const int y = 19 + k - x;
            // Rows 0 to 4 are skipped, so the stripe never covers the blue band or the black row
            // under it.
            if (y >= 5 && y < 15) image.setPixel(x, y, stripe[static_cast<std::size_t>(k)]);
        }
    return image;
}

} // namespace pixmosa
