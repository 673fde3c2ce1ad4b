#include "ZXText.h"

#include "ZXTokens.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>

namespace varnex {

namespace {

// A keyword is set off from what precedes it by one space, unless the text
// is already ending in one; an empty text does not, so a keyword at the
// start still gets its space.
void AppendToken(std::string& out, std::string_view sToken, bool bSpaced) {
    if (bSpaced && (out.empty() || out.back() != ' ')) out.push_back(' ');
    out += sToken;
}

void AppendSingle(std::string& out, float value) {
    std::array<char, 32> buf{};
    const auto res =
        std::to_chars(buf.data(), buf.data() + buf.size(), value, std::chars_format::general, 7);
    std::string_view s(buf.data(), static_cast<std::size_t>(res.ptr - buf.data()));
    // ".5" and "-.25": no zero before the decimal point.
    if (s.starts_with("0.")) {
        s.remove_prefix(1);
    } else if (s.starts_with("-0.")) {
        out += '-';
        s.remove_prefix(2);
    }
    for (const char ch : s)
        out += ch == 'e' ? 'E' : ch;
}

// The integer form holds -65536..65535, whose text in seven significant
// digits is the plain decimal: written straight, without the float's
// formatting, since almost every number in a program is of this form.
void AppendSmallInteger(std::string& out, int value) {
    std::array<char, 12> buf{};
    const auto res = std::to_chars(buf.data(), buf.data() + buf.size(), value);
    out.append(buf.data(), res.ptr);
}

} // namespace

std::string ExpandZXString(std::string_view sText, bool bExpand) {
    std::string expanded;
    std::string plain;
    // Names (ten bytes) mostly stay within the strings' own small buffer;
    // longer texts grow once or twice.
    if (sText.size() > 16) {
        expanded.reserve(sText.size() + sText.size() / 2);
        plain.reserve(sText.size());
    }
    std::size_t pos = 0;
    while (pos < sText.size()) {
        const ZXCode c = MeasureZXCode(sText, pos);
        if (c.eClass == ZXCodeClass::Token) {
            const bool bSpaced = ZXTokenTakesSpace(c.byCode);
            AppendToken(expanded, ZXTokenText(c.byCode), bSpaced);
            AppendToken(plain, ZXTokenText(c.byCode), bSpaced);
        } else {
            const std::size_t lBefore = expanded.size();
            AppendZXCodeText(expanded, sText, pos, c);
            if (c.bPlain) plain.append(expanded, lBefore, std::string::npos);
        }
        pos += c.lSize;
    }
    return bExpand ? expanded : plain;
}

std::string DecodeZXNumber(std::string_view sFiveBytes) {
    std::string text;
    AppendZXNumber(text, sFiveBytes);
    return text;
}

void AppendZXNumber(std::string& out, std::string_view sFiveBytes) {
    std::array<std::uint8_t, 5> b{};
    for (std::size_t i = 0; i < b.size() && i < sFiveBytes.size(); ++i)
        b[i] = static_cast<std::uint8_t>(sFiveBytes[i]);

    if (b[0] == 0) {
        int small = b[2] + 256 * b[3];
        if (b[1] == 0xFF) small -= 65536;
        AppendSmallInteger(out, small);
        return;
    }
    const double sum = (b[1] | 0x80) * std::ldexp(1.0, -8) + b[2] * std::ldexp(1.0, -16) +
                       b[3] * std::ldexp(1.0, -24) + b[4] * std::ldexp(1.0, -32);
    const float mantissa = static_cast<float>(sum);
    float value = static_cast<float>(static_cast<double>(mantissa) * std::ldexp(1.0, b[0] - 128));
    if (b[1] & 0x80) value = -value;
    if (value == 0.0f)
        out += '0';
    else
        AppendSingle(out, value);
}

} // namespace varnex
