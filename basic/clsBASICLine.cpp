#include "clsBASICLine.h"

#include "ZXTokens.h"

#include <array>
#include <charconv>

namespace varnex {

namespace {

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
    if (sText.empty()) return false;
    const char c = sText.back();
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

std::string BASICLinePrefix(std::int32_t lNumber) {
    std::string s;
    AppendBASICLinePrefix(s, lNumber);
    return s;
}

void AppendBASICLineText(std::string& out, std::int32_t lNumber, std::string_view sBody,
                         bool bExpand, ListingCharset eCharset) {
    AppendBASICLinePrefix(out, lNumber);
    // Keywords, controls and number markers read the same inside strings and
    // after REM as anywhere else: the scan keeps no other state. The prefix
    // ends in a space, so the space before a keyword looks at this line only.
    const std::array<ZXCodeRow, 256>& rows = ZXCodeRows();
    std::size_t lPos = 0;
    while (lPos < sBody.size()) {
        const ZXCodeRow& row = rows[static_cast<std::uint8_t>(sBody[lPos])];
        if (row.bSpacedKeyword && NeedsSpaceBeforeKeyword(out)) out.push_back(' ');
        if (row.eClass == ZXCodeClass::Copyright && eCharset == ListingCharset::Utf8) {
            out += "\xC2\xA9"; // U+00A9 COPYRIGHT SIGN
            ++lPos;
        } else if (row.bFixedText) {
            // Most codes are one character: pushed, not appended as a text.
            const std::string_view sText = bExpand ? row.sExpanded : row.sPlainLine;
            if (sText.size() == 1)
                out.push_back(sText.front());
            else
                out += sText;
            ++lPos;
        } else {
            // Codes with operands and hidden numbers show only when expanded.
            const ZXCode code = MeasureZXCode(sBody, lPos);
            if (bExpand) AppendZXCodeText(out, sBody, lPos, code);
            lPos += code.lSize;
        }
    }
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
        oText->reserve(m_sBytes.size() * (bExpand ? 2 : 1) + 8);
        AppendText(*oText, bExpand);
    }
    return *oText;
}

} // namespace varnex
