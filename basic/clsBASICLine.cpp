#include "clsBASICLine.h"

#include "ZXTokens.h"

namespace varnex {

bool NeedsSpaceBeforeKeyword(std::string_view sText) {
    if (sText.empty()) return false;
    const char c = sText.back();
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

std::string BASICLinePrefix(std::int32_t lNumber) {
    std::string s = std::to_string(lNumber);
    if (s.size() < 4) s.insert(0, 4 - s.size(), ' ');
    s.push_back(' ');
    return s;
}

void clsBASICLine::SetBytes(std::string_view sBytes) {
    m_sBytes.assign(sBytes);
    m_sExpandedLine = BASICLinePrefix(m_lLineNumber);
    m_sUnexpandedLine = m_sExpandedLine;
    // Keywords, controls and number markers read the same inside strings and
    // after REM as anywhere else: the scan keeps no other state.
    m_sExpandedLine.reserve(m_sExpandedLine.size() + sBytes.size() * 2);
    m_sUnexpandedLine.reserve(m_sUnexpandedLine.size() + sBytes.size());
    std::size_t lPos = 0;
    while (lPos < sBytes.size()) {
        const ZXCode code = MeasureZXCode(sBytes, lPos);
        if (code.eClass == ZXCodeClass::Token && ZXTokenTakesSpace(code.byCode)) {
            if (NeedsSpaceBeforeKeyword(m_sExpandedLine)) m_sExpandedLine.push_back(' ');
            if (NeedsSpaceBeforeKeyword(m_sUnexpandedLine)) m_sUnexpandedLine.push_back(' ');
        }
        // The expanded text of the code is written once and copied to the
        // plain text where that shows it too.
        const std::size_t lFrom = m_sExpandedLine.size();
        AppendZXCodeText(m_sExpandedLine, sBytes, lPos, code);
        if (code.eClass == ZXCodeClass::Unprintable)
            m_sUnexpandedLine.push_back('?');
        else if (code.bPlain)
            m_sUnexpandedLine.append(m_sExpandedLine, lFrom, std::string::npos);
        lPos += code.lSize;
    }
}

} // namespace varnex
