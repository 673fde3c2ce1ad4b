/*
 * Converts between the program's Windows-1252 text and UTF-8. Utf8SequenceAt checks a multi-byte
 * sequence and DecodeUtf8 turns it into a character. The code-page side goes through
 * kHighControls, forward in AppendCp1252 and backward in Cp1252FromCodePoint. AppendCp1252OfUtf8
 * runs the UTF-8 to code-page loop and hands each missing character to a callback, which either
 * writes "?" or stops the conversion.
 */
#include "TextEncoding.h"

#include <array>
#include <cstdint>

namespace varnex {

namespace {
// Unicode of 0x80..0x9F in Windows-1252; 0xFFFD where the code page has none.
constexpr std::array<std::uint16_t, 32> kHighControls = {
    0x20AC, 0xFFFD, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0xFFFD, 0x017D, 0xFFFD, 0xFFFD, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0xFFFD, 0x017E, 0x0178};

void AppendUtf8(std::string& out, std::uint32_t cp) {
    // Three bytes at most are needed, since every value comes from one byte or from a 16-bit table
    // entry. For example, 0xE9 becomes 0xC3 0xA9, that is 0x3 under 0xC0 and 0x29 under 0x80.
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}
void AppendCp1252(std::string& out, std::uint8_t b) {
    AppendUtf8(out, b >= 0x80 && b <= 0x9F ? kHighControls[b - 0x80] : b);
}

// Length of the well-formed UTF-8 sequence of two or more bytes that starts
// at `pos`, or 0 when there is none (overlong forms and surrogates excluded).
std::size_t Utf8SequenceAt(std::string_view s, std::size_t pos) {
    const auto at = [&](std::size_t i) { return static_cast<std::uint8_t>(s[i]); };
    const std::uint8_t lead = at(pos);
    std::size_t length = 0;
    std::uint8_t low = 0x80, high = 0xBF; // allowed range of the second byte
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        // The narrowed second-byte ranges exclude overlong forms after E0 and F0, surrogates after
        // ED, and code points above U+10FFFF after F4; C0, C1 and bytes from F5 on never lead a
        // sequence.
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    } else {
        return 0;
    }
    if (pos + length > s.size()) return 0;
    if (at(pos + 1) < low || at(pos + 1) > high) return 0;
    for (std::size_t i = 2; i < length; ++i)
        if ((at(pos + i) & 0xC0) != 0x80) return 0;
    return length;
}

// The character of a well-formed sequence found by Utf8SequenceAt.
char32_t DecodeUtf8(std::string_view s, std::size_t pos, std::size_t length) {
    const auto lead = static_cast<std::uint8_t>(s[pos]);
    // 0x7F >> length masks the lead byte's payload bits: 0x1F for two bytes, 0x0F for three and
    // 0x07 for four. For C3 A9, 3 is shifted by six and joined with 0x29, giving U+00E9.
    char32_t ch = lead & (0x7F >> length);
    for (std::size_t i = 1; i < length; ++i)
        ch = (ch << 6) | (static_cast<std::uint8_t>(s[pos + i]) & 0x3F);
    return ch;
}

// Windows-1252 of UTF-8 text; each missing character (a byte of a broken
// sequence counts as one) goes to onMissing, which says whether to go on.
template <typename OnMissing>
bool AppendCp1252OfUtf8(std::string& out, std::string_view sUtf8, OnMissing onMissing) {
    out.reserve(out.size() + sUtf8.size());
    for (std::size_t pos = 0; pos < sUtf8.size();) {
        const auto b = static_cast<std::uint8_t>(sUtf8[pos]);
        std::optional<char> byte;
        if (b < 0x80) {
            byte = static_cast<char>(b);
            ++pos;
        } else if (const std::size_t n = Utf8SequenceAt(sUtf8, pos); n != 0) {
            byte = Cp1252FromCodePoint(DecodeUtf8(sUtf8, pos, n));
            pos += n;
        } else {
            // Only the bad byte is skipped, so each stray continuation byte after it is a missing
            // character too; a cut E2 82 yields two.
            ++pos;
        }
        if (byte)
            out.push_back(*byte);
        else if (!onMissing(out))
            return false;
    }
    return true;
}
} // namespace

std::string Cp1252ToUtf8(std::string_view sText) {
    std::string out;
    out.reserve(sText.size() + sText.size() / 8);
    for (char ch : sText)
        AppendCp1252(out, static_cast<std::uint8_t>(ch));
    return out;
}

std::string ProgramTextToUtf8(std::string_view sText) {
    std::string out;
    out.reserve(sText.size() + sText.size() / 8);
    for (std::size_t pos = 0; pos < sText.size();) {
        if (const std::size_t n = Utf8SequenceAt(sText, pos); n != 0) {
            out.append(sText, pos, n);
            pos += n;
        } else {
            // ASCII bytes land here as well, because Utf8SequenceAt only accepts sequences of two
            // or more bytes, and they pass through unchanged.
            AppendCp1252(out, static_cast<std::uint8_t>(sText[pos++]));
        }
    }
    return out;
}

std::optional<char> Cp1252FromCodePoint(char32_t ch) {
    if (ch < 0x80 || (ch >= 0xA0 && ch <= 0xFF)) return static_cast<char>(ch);
    for (std::size_t i = 0; i < kHighControls.size(); ++i) {
        // An undefined (0xFFFD) entry compares as 0x80 + i, its own byte, so U+FFFD itself never
        // matches and is missing.
        const char32_t own = kHighControls[i] == 0xFFFD ? char32_t(0x80 + i) : kHighControls[i];
        if (own == ch) return static_cast<char>(0x80 + i);
    }
    return std::nullopt;
}

std::string Utf8ToCp1252(std::string_view sUtf8) {
    std::string out;
    AppendCp1252OfUtf8(out, sUtf8, [](std::string& s) {
        s.push_back('?');
        return true;
    });
    return out;
}

std::optional<std::string> Utf8ToCp1252Exactly(std::string_view sUtf8) {
    std::string out;
    if (!AppendCp1252OfUtf8(out, sUtf8, [](std::string&) { return false; })) return std::nullopt;
    return out;
}

std::size_t WholeCharactersLength(std::string_view sUtf8) {
    // A lead byte among the last three bytes whose sequence runs past the
    // end, with only continuation bytes after it, starts a cut character.
    const std::size_t size = sUtf8.size();
    for (std::size_t back = 1; back <= 3 && back <= size; ++back) {
        const auto b = static_cast<std::uint8_t>(sUtf8[size - back]);
        if ((b & 0xC0) == 0x80) continue;
        const std::size_t length = b >= 0xC2 && b <= 0xDF   ? 2
                                   : b >= 0xE0 && b <= 0xEF ? 3
                                   : b >= 0xF0 && b <= 0xF4 ? 4
                                                            : 0;
        // For "ab" followed by E2 82, the lead byte sits two back and needs three bytes, so the
        // result is 2. A complete E2 82 AC gives the full size, and so does a final ASCII byte,
        // whose length is 0.
        return length > back ? size - back : size;
    }
    return size;
}

std::string Utf8FileText(std::string_view sText, bool bStartsFile) {
    std::string out;
    // The mark is added only on Windows and only at the start of a file, so appended text carries
    // none.
    if (bStartsFile && kUtf8FilesStartWithMark) out = kUtf8ByteOrderMark;
    out += ProgramTextToUtf8(sText);
    return out;
}

std::string ToSystemText(std::string_view sText) {
#ifdef _WIN32
    return std::string(sText);
#else
    return ProgramTextToUtf8(sText);
#endif
}

} // namespace varnex
