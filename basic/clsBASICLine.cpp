#include "clsBASICLine.h"

#include "ZXTokens.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstring>

namespace varnex {

namespace {

// Characters of names and numbers, which a keyword after them is set off
// from by a space.
bool IsNameOrNumberCharacter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

// The most text a body's byte can give: a keyword of ten characters with its
// space, or a control's name in braces ("{print_comma}"); every code with
// operands, and every hidden number, gives less per byte than that.
constexpr std::size_t kMostTextPerByte = 14;

void AppendBASICLinePrefix(std::string& out, std::int32_t lNumber) {
    std::array<char, 12> digits{};
    const auto res = std::to_chars(digits.data(), digits.data() + digits.size(), lNumber);
    const auto lDigits = static_cast<std::size_t>(res.ptr - digits.data());
    if (lDigits < 4) out.append(4 - lDigits, ' ');
    out.append(digits.data(), lDigits);
    out.push_back(' ');
}

} // namespace

bool NeedsSpaceBeforeKeyword(std::string_view sText) {
    return !sText.empty() && IsNameOrNumberCharacter(sText.back());
}

std::string BASICLinePrefix(std::int32_t lNumber) {
    std::string s;
    AppendBASICLinePrefix(s, lNumber);
    return s;
}

void AppendBASICLineText(std::string& out, std::int32_t lNumber, std::string_view sBody,
                         bool bExpand, ListingCharset eCharset) {
    AppendBASICLinePrefix(out, lNumber);
    // The text is written through a pointer into room made for the most any
    // body can take, then cut to what was written: every code's text is one
    // block copy, with no check of the room per character.
    const std::size_t lLineStart = out.size();
    out.resize(lLineStart + sBody.size() * kMostTextPerByte + kZXRowTextRoom);
    char* p = out.data() + lLineStart;
    const bool bUtf8 = eCharset == ListingCharset::Utf8;
    const std::array<ZXCodeRow, 256>& rows = ZXCodeRows();
    std::string sOperands; // a code with operands, written as the names and strings write it
    // Keywords, controls and number markers read the same inside strings and
    // after REM as anywhere else: the scan keeps no other state. The prefix
    // ends in a space, so p[-1] is always within this line.
    std::size_t lPos = 0;
    while (lPos < sBody.size()) {
        const auto byCode = static_cast<std::uint8_t>(sBody[lPos]);
        const ZXCodeRow& row = rows[byCode];
        if (row.bSpacedKeyword && IsNameOrNumberCharacter(p[-1])) *p++ = ' ';
        if (bUtf8 && row.eClass == ZXCodeClass::Copyright) {
            *p++ = '\xC2'; // U+00A9 COPYRIGHT SIGN
            *p++ = '\xA9';
            ++lPos;
        } else if (row.bFixedText) {
            const std::string_view sText = bExpand ? row.sExpanded : row.sPlainLine;
            std::memcpy(p, sText.data(), kZXRowTextRoom);
            p += sText.size();
            ++lPos;
        } else if (!bExpand) {
            // Codes with operands and hidden numbers show only when expanded;
            // one cut off by the end of the body takes the rest of it.
            lPos += std::min<std::size_t>(row.lSize, sBody.size() - lPos);
        } else {
            const ZXCode code = MeasureZXCode(sBody, lPos);
            sOperands.clear();
            AppendZXCodeText(sOperands, sBody, lPos, code);
            std::memcpy(p, sOperands.data(), sOperands.size());
            p += sOperands.size();
            lPos += code.lSize;
        }
    }
    out.resize(static_cast<std::size_t>(p - out.data()));
}

void clsBASICLine::SetBytes(std::string_view sBytes) {
    m_sBytes.assign(sBytes);
    m_oTextNumber = m_lLineNumber;
    m_oExpandedLine.reset();
    m_oUnexpandedLine.reset();
}

void clsBASICLine::AppendText(std::string& out, bool bExpand, ListingCharset eCharset) const {
    if (m_oTextNumber) AppendBASICLineText(out, *m_oTextNumber, m_sBytes, bExpand, eCharset);
}

const std::string& clsBASICLine::Text(std::optional<std::string>& oText, bool bExpand) const {
    if (!oText) {
        oText.emplace();
        AppendText(*oText, bExpand);
        // The writer's room for the longest text is not kept with the line.
        oText->shrink_to_fit();
    }
    return *oText;
}

} // namespace varnex
