/*
 * Draws the demo screen into a zeroed 6,912-byte buffer. Screen keeps the bytes: Plot sets or
 * clears single pixel bits, and Paint writes whole attribute bytes, each through the ScreenLayout
 * offsets. The drawing helpers only plot pixels. DrawDemoScreen first paints every cell white on
 * blue, then draws each part and paints its cells, so a later Paint overwrites an earlier one.
 * Pixels and attributes sit in separate parts of the buffer, so drawing and painting a region can
 * come in either order.
 */
#include "DemoScreen.h"

#include "ScreenLayout.h"

#include <array>
#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace varnex::demo {

namespace {

// The values 0..7 are the Spectrum's colour numbers, so each fits the three-bit ink and paper
// fields that Attr fills.
enum Colour : std::uint8_t { Black, Blue, Red, Magenta, Green, Cyan, Yellow, White };

// Packs FLASH into bit 7, BRIGHT into bit 6, paper into bits 3-5 and ink into bits 0-2;
// Attr(Yellow, Blue, true) is 0x40 | 0x08 | 6 = 0x4E.
constexpr std::uint8_t Attr(Colour ink, Colour paper, bool bBright = false, bool bFlash = false) {
    return static_cast<std::uint8_t>((bFlash ? 0x80 : 0) | (bBright ? 0x40 : 0) | (paper << 3) |
                                     ink);
}

class Screen {
public:
    Screen() : m_bytes(pixmosa::kScreenBytes, '\0') {}

    // Points off the 256 x 192 surface are ignored, so shapes may run past an edge. The leftmost
    // pixel of a byte is bit 7: x = 10 lands in byte column 1 under mask 0x80 >> 2 = 0x20.
    void Plot(int x, int y, bool bInk = true) {
        if (x < 0 || y < 0 || x >= pixmosa::kScreenWidth || y >= pixmosa::kScreenHeight) return;
        const auto bit = static_cast<char>(0x80 >> (x & 7));
        char& b = m_bytes[pixmosa::BitmapOffset(y, x >> 3)];
        b = static_cast<char>(bInk ? (b | bit) : (b & ~bit));
    }

    // Attributes of the character cells [column, column + w) x [row, row + h).
    void Paint(int column, int row, int w, int h, std::uint8_t attr) {
        for (int r = row; r < row + h; ++r)
            for (int c = column; c < column + w; ++c)
                m_bytes[pixmosa::AttributeOffset(r, c)] = static_cast<char>(attr);
    }

    const ByteString& Bytes() const { return m_bytes; }

private:
    ByteString m_bytes;
};

// A 5 x 7 face for the few letters the title needs; each row's five pixels
// are the low bits, the leftmost in bit 4.
struct Glyph {
    char c;
    std::array<std::uint8_t, 7> rows;
};
// Holds only the letters the two titles use; FindGlyph returns null for any other character, space
// included.
constexpr Glyph kFont[] = {
    {'A', {0x0E, 0x11, 0x11, 0x1F, 0x11, 0x11, 0x11}},
    {'D', {0x1E, 0x11, 0x11, 0x11, 0x11, 0x11, 0x1E}},
    {'E', {0x1F, 0x10, 0x10, 0x1E, 0x10, 0x10, 0x1F}},
    {'I', {0x0E, 0x04, 0x04, 0x04, 0x04, 0x04, 0x0E}},
    {'K', {0x11, 0x12, 0x14, 0x18, 0x14, 0x12, 0x11}},
    {'M', {0x11, 0x1B, 0x15, 0x15, 0x11, 0x11, 0x11}},
    {'N', {0x11, 0x19, 0x15, 0x13, 0x11, 0x11, 0x11}},
    {'O', {0x0E, 0x11, 0x11, 0x11, 0x11, 0x11, 0x0E}},
    {'R', {0x1E, 0x11, 0x11, 0x1E, 0x14, 0x12, 0x11}},
    {'S', {0x0F, 0x10, 0x10, 0x0E, 0x01, 0x01, 0x1E}},
    {'V', {0x11, 0x11, 0x11, 0x11, 0x11, 0x0A, 0x04}},
    {'X', {0x11, 0x11, 0x0A, 0x04, 0x0A, 0x11, 0x11}},
};

const Glyph* FindGlyph(char c) {
    for (const Glyph& g : kFont)
        if (g.c == c) return &g;
    return nullptr;
}

// Text in the 5 x 7 face, each pixel drawn as a scale x scale block, centred
// across the screen with its top at y.
void DrawTitle(Screen& s, std::string_view text, int y, int scale) {
    const int advance = 6 * scale;
    // The text's width is one advance per character less the blank column after the last one. For
    // "VARNEX" at scale 4: advance 24, width 6 * 24 - 4 = 140, x = (256 - 140) / 2 = 58.
    int x = (pixmosa::kScreenWidth - (static_cast<int>(text.size()) * advance - scale)) / 2;
    for (const char c : text) {
        if (const Glyph* g = FindGlyph(c)) {
            for (int row = 0; row < 7; ++row)
                for (int col = 0; col < 5; ++col)
                    if (g->rows[static_cast<std::size_t>(row)] & (0x10 >> col))
                        for (int dy = 0; dy < scale; ++dy)
                            for (int dx = 0; dx < scale; ++dx)
                                s.Plot(x + col * scale + dx, y + row * scale + dy);
        }
        // Advances even when no glyph was found, so a space still takes its full width.
        x += advance;
    }
}

// Draws a ring about two pixels thick, the points whose squared distance lies between (r - 2)^2
// and r^2, plus a filled dot of radius r / 3. With r = 27 that is the band 25..27 and a dot of
// radius 9.
void DrawCircle(Screen& s, int cx, int cy, int r) {
    for (int y = -r; y <= r; ++y)
        for (int x = -r; x <= r; ++x) {
            const int d = x * x + y * y;
            if (d <= r * r && d >= (r - 2) * (r - 2)) s.Plot(cx + x, cy + y);
        }
    for (int y = -r / 3; y <= r / 3; ++y)
        for (int x = -r / 3; x <= r / 3; ++x)
            if (x * x + y * y <= (r / 3) * (r / 3)) s.Plot(cx + x, cy + y);
}

// Draws a filled diamond: every point whose |x| + |y| is at most r.
void DrawDiamond(Screen& s, int cx, int cy, int r) {
    for (int y = -r; y <= r; ++y)
        for (int x = -r; x <= r; ++x)
            if (std::abs(x) + std::abs(y) <= r) s.Plot(cx + x, cy + y);
}

// Fills squares of size x size pixels wherever the block indices sum to an even number; 64 x 48
// pixels at size 4 gives 16 x 12 squares.
void DrawChecks(Screen& s, int x0, int y0, int w, int h, int size) {
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (((x / size) + (y / size)) % 2 == 0) s.Plot(x0 + x, y0 + y);
}

} // namespace

ByteString DrawDemoScreen() {
    Screen s;
    // Gives the whole screen its base colours first; every later Paint overwrites part of it.
    s.Paint(0, 0, 32, 24, Attr(White, Blue));

    // Title and subtitle.
    DrawTitle(s, "VARNEX", 8, 4);
    // At scale 4 the title covers pixel rows 8..35, which lie inside character rows 1..4.
    s.Paint(0, 1, 32, 4, Attr(Yellow, Blue, true));
    DrawTitle(s, "DEMO DISK", 42, 2);
    // At scale 2 the subtitle covers pixel rows 42..55, which are exactly character rows 5..6.
    s.Paint(0, 5, 32, 2, Attr(Cyan, Blue, true));

    // Colour bars: the eight papers, then the same BRIGHT.
    for (int c = 0; c < 8; ++c) {
        const auto paper = static_cast<Colour>(c);
        // No pixels are set in rows 8..11, so only the paper shows; each colour spans 4 columns,
        // which fills all 32.
        s.Paint(c * 4, 8, 4, 2, Attr(Black, paper));
        s.Paint(c * 4, 10, 4, 2, Attr(Black, paper, true));
    }

    // Shapes.
    DrawCircle(s, 48, 143, 27);
    // The circle spans pixels 21..75 by 116..170, which lies inside columns 2..9 and rows 14..21.
    s.Paint(2, 14, 8, 8, Attr(Green, Blue, true));
    DrawDiamond(s, 128, 143, 27);
    s.Paint(12, 14, 8, 8, Attr(Red, Blue, true));
    DrawChecks(s, 184, 120, 64, 48, 4);
    // The checks cover pixels 184..247 by 120..167, exactly columns 23..30 and rows 15..20.
    s.Paint(23, 15, 8, 6, Attr(White, Black));

    // A band of FLASH cells: stripes that swap ink and paper twice a second.
    for (int y = 184; y < 192; ++y)
        for (int x = 0; x < pixmosa::kScreenWidth; ++x)
            if ((x + y) % 4 < 2) s.Plot(x, y);
    // Row 23 holds pixel rows 184..191, where the stripes were drawn. Neighbouring cells swap
    // their ink and paper, and only the even ones are BRIGHT.
    for (int c = 0; c < 32; ++c)
        s.Paint(c, 23, 1, 1,
                c % 2 == 0 ? Attr(Yellow, Red, true, true) : Attr(Red, Yellow, false, true));
    return s.Bytes();
}

} // namespace varnex::demo
