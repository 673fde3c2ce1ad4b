#include "DefaultScreen.h"

#include "ScreenLayout.h"

#include <array>
#include <cstdint>
#include <string_view>

namespace pixmosa {

namespace {

constexpr std::string_view kBanner = "PIXMOSA ZXSCREEN";

// Letters of five columns by six rows, '#' for ink.
struct Glyph {
    char c;
    std::array<std::string_view, 6> rows;
};

constexpr std::array<Glyph, 13> kFont{{
    {' ', {".....", ".....", ".....", ".....", ".....", "....."}},
    {'A', {".###.", "#...#", "#...#", "#####", "#...#", "#...#"}},
    {'C', {".####", "#....", "#....", "#....", "#....", ".####"}},
    {'E', {"#####", "#....", "####.", "#....", "#....", "#####"}},
    {'I', {"#####", "..#..", "..#..", "..#..", "..#..", "#####"}},
    {'M', {"#...#", "##.##", "#.#.#", "#...#", "#...#", "#...#"}},
    {'N', {"#...#", "##..#", "#.#.#", "#..##", "#...#", "#...#"}},
    {'O', {".###.", "#...#", "#...#", "#...#", "#...#", ".###."}},
    {'P', {"####.", "#...#", "#...#", "####.", "#....", "#...."}},
    {'R', {"####.", "#...#", "#...#", "####.", "#..#.", "#...#"}},
    {'S', {".####", "#....", ".###.", "....#", "....#", "####."}},
    {'X', {"#...#", ".#.#.", "..#..", "..#..", ".#.#.", "#...#"}},
    {'Z', {"#####", "...#.", "..#..", ".#...", "#....", "#####"}},
}};

constexpr int kGlyphWidth = 5;
constexpr int kGlyphHeight = 6;

class ScreenPainter {
public:
    ScreenPainter() : m_s(kScreenBytes, '\0') {}

    void Ink(int x, int y) {
        if (x < 0 || x >= kScreenWidth || y < 0 || y >= kScreenHeight) return;
        auto& b = m_s[BitmapOffset(y, x >> 3)];
        b = static_cast<char>(static_cast<std::uint8_t>(b) | (0x80 >> (x & 7)));
    }

    void Attr(int r, int c, std::uint8_t a) { m_s[AttributeOffset(r, c)] = static_cast<char>(a); }

    void FillAttr(int r0, int r1, std::uint8_t a) {
        for (int r = r0; r <= r1; ++r)
            for (int c = 0; c < kColumns; ++c)
                Attr(r, c, a);
    }

    // Text with every letter pixel drawn as an sx x sy block, letters
    // sx * (kGlyphWidth + 1) apart.
    void Text(std::string_view text, int x0, int y0, int sx, int sy) {
        for (std::size_t i = 0; i < text.size(); ++i) {
            const Glyph* g = Find(text[i]);
            const int gx = x0 + static_cast<int>(i) * sx * (kGlyphWidth + 1);
            for (int row = 0; row < kGlyphHeight; ++row)
                for (int col = 0; col < kGlyphWidth; ++col)
                    if (g->rows[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)] ==
                        '#')
                        Block(gx + col * sx, y0 + row * sy, sx, sy);
        }
    }

    void Block(int x, int y, int w, int h) {
        for (int dy = 0; dy < h; ++dy)
            for (int dx = 0; dx < w; ++dx)
                Ink(x + dx, y + dy);
    }

    std::string Take() { return std::move(m_s); }

private:
    static const Glyph* Find(char c) {
        for (const auto& g : kFont)
            if (g.c == c) return &g;
        return &kFont[0];
    }

    std::string m_s;
};

constexpr int TextWidth(std::string_view text, int sx) {
    return static_cast<int>(text.size()) * sx * (kGlyphWidth + 1) - sx;
}

std::string BuildDefaultScreen() {
    ScreenPainter p;

    // Banner: white on blue over the top three character rows.
    p.FillAttr(0, 2, 0x0F);
    p.Text(kBanner, (kScreenWidth - TextWidth(kBanner, 2)) / 2, 3, 2, 3);
    p.FillAttr(3, 3, 0x07);

    // Every attribute value once, 32 to a row, each cell a small ink square on
    // its paper, so BRIGHT and FLASH of every pair can be judged at a glance.
    for (int v = 0; v < 256; ++v) {
        const int r = 4 + v / kColumns;
        const int c = v % kColumns;
        p.Attr(r, c, static_cast<std::uint8_t>(v));
        p.Block(8 * c + 2, 8 * r + 2, 4, 4);
    }
    p.FillAttr(12, 23, 0x07);

    // The stripe rises to the right: in character row r it starts at column
    // 44 - r and runs five cells (cut at the right edge). Each cell is paper
    // above its rising diagonal and ink below it, and each cell's paper is
    // the previous cell's ink, which makes continuous bands.
    constexpr std::array<std::uint8_t, 5> kStripe{0x02, 0x16, 0x34, 0x25, 0x28};
    for (int r = 13; r <= 21; ++r) {
        const int start = 44 - r;
        for (int k = 0; k < 5 && start + k < kColumns; ++k) {
            const int c = start + k;
            p.Attr(r, c, kStripe[static_cast<std::size_t>(k)]);
            for (int y = 0; y < 8; ++y)
                for (int x = 0; x < 8; ++x)
                    if (x + y >= 7) p.Ink(8 * c + x, 8 * r + y);
        }
    }

    // The hidden banner: ink on equal paper, so it is there in the bitmap
    // and invisible in colour.
    for (int c = 1; c <= 13; ++c)
        p.Attr(20, c, 0x00);
    p.Text(kBanner, 8 + (13 * 8 - TextWidth(kBanner, 1)) / 2, 161, 1, 1);

    // The frame: three rules across, and both sides above and below the
    // colour cells.
    for (int x = 0; x < kScreenWidth; ++x)
        for (int y : {0, 24, 175})
            p.Ink(x, y);
    for (int y = 0; y <= 175; ++y) {
        if (y > 31 && y < 96) continue;
        p.Ink(0, y);
        p.Ink(kScreenWidth - 1, y);
    }
    return p.Take();
}

} // namespace

const std::string& DefaultScreen() {
    static const std::string screen = BuildDefaultScreen();
    return screen;
}

std::string BlankScreen() {
    std::string s(kBitmapBytes, '\0');
    s.append(kAttributeBytes, '\x07');
    return s;
}

} // namespace pixmosa
