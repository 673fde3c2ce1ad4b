#include "ZmakebasText.h"

#include "HiddenNumbers.h"
#include "ZXCodes.h"
#include "ZXTokens.h"
#include "clsBASICLine.h"

#include <algorithm>
#include <vector>

namespace varnex {

namespace {

// The drawing of one half of a block graphic from its two quarters.
char HalfDrawing(bool bTop, bool bBottom) {
    return bTop ? (bBottom ? ':' : '\'') : (bBottom ? '.' : ' ');
}

void AppendByteEscape(std::string& out, std::uint8_t byte) {
    out += "\\{";
    out += std::to_string(byte);
    out += '}';
}

void AppendEscapes(std::string& out, std::string_view sBytes) {
    for (const char c : sBytes)
        AppendByteEscape(out, static_cast<std::uint8_t>(c));
}

bool IsMantissaChar(char c) {
    return (c >= '0' && c <= '9') || c == '.';
}

// How many characters at the end of sText are the digits of a number
// ("12", ".5", "1E-3", "2e+5"): what the tool reads as one.
std::size_t NumberRunLength(std::string_view sText) {
    std::size_t n = 0;
    const auto back = [&](std::size_t k) { return sText[sText.size() - 1 - k]; };
    while (n < sText.size() && IsMantissaChar(back(n)))
        ++n;
    std::size_t lExponent = 0;
    if (n < sText.size() && (back(n) == '+' || back(n) == '-')) lExponent = 1;
    if (n + lExponent < sText.size() &&
        (back(n + lExponent) == 'E' || back(n + lExponent) == 'e') &&
        n + lExponent + 1 < sText.size() && IsMantissaChar(back(n + lExponent + 1))) {
        n += lExponent + 1;
        while (n < sText.size() && IsMantissaChar(back(n)))
            ++n;
    }
    return n;
}

std::string_view WithoutFinalEnter(std::string_view sBody) {
    if (!sBody.empty() && static_cast<std::uint8_t>(sBody.back()) == kZXEnter)
        sBody.remove_suffix(1);
    return sBody;
}

bool IsNameChar(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.';
}

// Where the digits of a number starting at lPos end: a mantissa of digits
// and points, then perhaps an exponent ("E", a sign, digits).
std::size_t NumberEnd(std::string_view sBody, std::size_t lPos) {
    const auto at = [&](std::size_t i) { return i < sBody.size() ? sBody[i] : '\0'; };
    while (IsMantissaChar(at(lPos)))
        ++lPos;
    if (at(lPos) == 'E' || at(lPos) == 'e') {
        std::size_t lDigits = lPos + 1;
        if (at(lDigits) == '+' || at(lDigits) == '-') ++lDigits;
        if (at(lDigits) >= '0' && at(lDigits) <= '9') {
            lPos = lDigits;
            while (at(lPos) >= '0' && at(lPos) <= '9')
                ++lPos;
        }
    }
    return lPos;
}

class LineWriter {
public:
    // The tool ends every line with its own ENTER, so the body is read
    // without its last one (even where that is a cut-off control's operand:
    // the tool puts the same byte back).
    LineWriter(std::int32_t lNumber, std::string_view sBody)
        : m_sBody(WithoutFinalEnter(sBody)), m_exact(HiddenNumbersNotFromText(m_sBody)),
          m_out(BASICLinePrefix(lNumber)) {}

    std::string Write() {
        std::size_t lPos = 0;
        while (lPos < m_sBody.size()) {
            const ZXCode code = MeasureZXCode(m_sBody, lPos);
            Code(code, lPos);
            lPos = std::max(lPos + code.lSize, m_lSkipTo);
        }
        // A backslash that ends a line joins the next one to it, even as
        // the second half of an escaped backslash.
        if (m_lBackslashEnd != 0 && m_lBackslashEnd == m_out.size()) {
            m_out.resize(m_out.size() - 2);
            AppendByteEscape(m_out, '\\');
        }
        return std::move(m_out);
    }

private:
    void Code(const ZXCode& code, std::size_t lPos) {
        const bool bLiteral = m_bInString || m_bInRem; // the tool copies these bytes as typed
        const std::uint8_t b = code.byCode;
        switch (code.eClass) {
        case ZXCodeClass::Token:
            if (bLiteral) {
                AppendByteEscape(m_out, b);
                return;
            }
            if (ZXTokenTakesSpace(b) && NeedsSpaceBeforeKeyword(m_out)) m_out += ' ';
            m_out += ZXTokenText(b);
            m_bInRem = b == kZXTokenRem;
            return;
        case ZXCodeClass::Printable:
            if (!bLiteral && StartsUnmarkedNumber(lPos)) {
                // Digits with no hidden number behind them: as digits the
                // tool would add one.
                const std::size_t lEnd = NumberEnd(m_sBody, lPos);
                AppendEscapes(m_out, m_sBody.substr(lPos, lEnd - lPos));
                m_lSkipTo = lEnd;
                return;
            }
            Printable(static_cast<char>(b), bLiteral);
            return;
        case ZXCodeClass::Copyright:
            m_out += "\\*";
            return;
        case ZXCodeClass::Udg:
            m_out += '\\';
            m_out += static_cast<char>(ZXUdgLetter(b) - 'A' + 'a');
            return;
        case ZXCodeClass::NumberMarker:
            if (!bLiteral && !code.bComplete) return;
            if (!bLiteral && !std::binary_search(m_exact.begin(), m_exact.end(), lPos)) return;
            if (!bLiteral) EscapeNumberRun();
            break;
        case ZXCodeClass::Unprintable:
            if (b >= kZXFirstBlockGraphic && b < kZXFirstUdg) {
                m_out += '\\';
                m_out += HalfDrawing(b & 2, b & 8);
                m_out += HalfDrawing(b & 1, b & 4);
                return;
            }
            break;
        default:
            break;
        }
        AppendEscapes(m_out, m_sBody.substr(lPos, code.lSize));
    }

    void Printable(char c, bool bLiteral) {
        if (c == '"' && !m_bInRem) m_bInString = !m_bInString;
        if (c == '\\' || c == '@') {
            m_out += '\\';
            m_out += c;
            if (c == '\\') m_lBackslashEnd = m_out.size();
        } else if (c == ' ' && !bLiteral) {
            // The tool drops spaces between the parts of a statement.
            AppendByteEscape(m_out, ' ');
        } else {
            m_out += c;
        }
    }

    // Whether lPos starts the digits of a number (not the end of a name
    // such as "a1") that no hidden number follows.
    bool StartsUnmarkedNumber(std::size_t lPos) const {
        if (!IsMantissaChar(m_sBody[lPos])) return false;
        if (lPos > 0 && IsNameChar(m_sBody[lPos - 1])) return false;
        const std::size_t lEnd = NumberEnd(m_sBody, lPos);
        return lEnd >= m_sBody.size() ||
               static_cast<std::uint8_t>(m_sBody[lEnd]) != kZXNumberMarker;
    }

    // The digits in front of a hidden number kept byte for byte become
    // escapes too: as digits the tool would add a number of its own.
    void EscapeNumberRun() {
        const std::size_t n = NumberRunLength(m_out);
        const std::string sRun = m_out.substr(m_out.size() - n);
        m_out.resize(m_out.size() - n);
        AppendEscapes(m_out, sRun);
    }

    std::string_view m_sBody;
    std::vector<std::size_t> m_exact; // in increasing order
    std::string m_out;
    std::size_t m_lSkipTo = 0;       // bytes before this one are written already
    std::size_t m_lBackslashEnd = 0; // where the last escaped backslash ends in m_out
    bool m_bInString = false;
    bool m_bInRem = false;
};

} // namespace

std::string ZmakebasBASICLine(std::int32_t lNumber, std::string_view sBody) {
    return LineWriter(lNumber, sBody).Write();
}

} // namespace varnex
