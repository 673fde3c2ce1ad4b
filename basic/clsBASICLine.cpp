#include "clsBASICLine.h"

#include "ZXTokens.h"

namespace varnex {

namespace {

// A listing puts a space before a keyword only where it would otherwise run
// into a name or a number.
bool NeedsSpaceBeforeKeyword(const std::string& sText) {
    if (sText.empty()) return false;
    const char c = sText.back();
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

std::string LinePrefix(std::int32_t lNumber) {
    std::string s = std::to_string(lNumber);
    if (s.size() < 4) s.insert(0, 4 - s.size(), ' ');
    s.push_back(' ');
    return s;
}

} // namespace

void clsBASICLine::SetBytes(std::string_view sBytes) {
    m_sExpandedLine = LinePrefix(m_lLineNumber);
    m_sUnexpandedLine = m_sExpandedLine;
    // Keywords, controls and number markers read the same inside strings and
    // after REM as anywhere else: the scan keeps no other state.
    std::size_t lPos = 0;
    while (lPos < sBytes.size()) {
        const ZXCode code = ReadZXCode(sBytes, lPos);
        switch (code.eClass) {
        case ZXCodeClass::Token:
            if (ZXTokenTakesSpace(code.byCode)) {
                if (NeedsSpaceBeforeKeyword(m_sExpandedLine)) m_sExpandedLine.push_back(' ');
                if (NeedsSpaceBeforeKeyword(m_sUnexpandedLine)) m_sUnexpandedLine.push_back(' ');
            }
            m_sExpandedLine += code.sExpanded;
            m_sUnexpandedLine += code.sExpanded;
            break;
        case ZXCodeClass::Unprintable:
            m_sExpandedLine += code.sExpanded;
            m_sUnexpandedLine.push_back('?');
            break;
        default:
            m_sExpandedLine += code.sExpanded;
            if (code.bPlain) m_sUnexpandedLine += code.sExpanded;
            break;
        }
        lPos += code.lSize;
    }
}

} // namespace varnex
