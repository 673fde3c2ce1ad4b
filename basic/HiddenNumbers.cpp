#include "HiddenNumbers.h"

#include "ByteString.h"
#include "ZXCodes.h"
#include "ZXText.h"
#include "ZXTokens.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>
#include <unordered_set>

namespace varnex {

namespace {

constexpr std::int32_t kHighestLineNumber = 9999;

constexpr std::uint8_t kTokenBin = 0xC4;
constexpr std::uint8_t kTokenDefFn = 0xCE;

// The ROM turns typed digits into a value with its own arithmetic, which can
// be a few units out in the last of its 32 mantissa bits; a protection that
// edits the value changes far more than that.
constexpr double kRelativeTolerance = 1e-7;
// Below the smallest number the floating form can hold, everything is 0.
constexpr double kSmallestZXNumber = 2.9e-39;

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// The value of the digits of a decimal number ("12", ".5", "1E-3"), or
// nothing when they are not one.
std::optional<double> DecimalValue(std::string_view sText) {
    if (sText.empty() || std::none_of(sText.begin(), sText.end(), IsDigit)) return std::nullopt;
    double value = 0;
    const auto res = std::from_chars(sText.data(), sText.data() + sText.size(), value);
    if (res.ec != std::errc() || res.ptr != sText.data() + sText.size()) return std::nullopt;
    return value;
}

std::optional<double> BinaryValue(std::string_view sDigits) {
    double value = 0;
    for (const char c : sDigits) {
        if (c != '0' && c != '1') return std::nullopt;
        value = value * 2 + (c - '0');
    }
    return value;
}

bool SameNumber(double a, double b) {
    if (std::fabs(a) < kSmallestZXNumber && std::fabs(b) < kSmallestZXNumber) return true;
    return std::fabs(a - b) <= kRelativeTolerance * std::max(std::fabs(a), std::fabs(b));
}

// The digits in front of a marker as the line is read: a run of digits and
// points, an exponent with its sign, or the binary digits after BIN. Spaces
// inside the run are passed over, as the Spectrum reads numbers.
struct NumberRun {
    bool bActive = false;
    bool bBinary = false;
    bool bMinusBefore = false; // a "-" right in front of the first digit
    bool bExponent = false;
    std::string sText;

    void Reset() { *this = NumberRun{}; }
};

class LineChecker {
public:
    // Either list may be null when its caller does not want it.
    LineChecker(std::int32_t lLineNumber, std::vector<HiddenNumberMismatch>* pMismatches,
                std::vector<std::size_t>* pOffsets)
        : m_lLineNumber(lLineNumber), m_pMismatches(pMismatches), m_pOffsets(pOffsets) {}

    void Check(std::string_view sBody) {
        std::size_t lPos = 0;
        char cPrevious = 0;
        while (lPos < sBody.size()) {
            const ZXCode code = MeasureZXCode(sBody, lPos);
            if (!Step(sBody, lPos, code, cPrevious)) return;
            cPrevious = code.eClass == ZXCodeClass::Printable ? static_cast<char>(code.byCode) : 0;
            lPos += code.lSize;
        }
    }

private:
    // False once the rest of the line holds no numbers (a REM).
    bool Step(std::string_view sBody, std::size_t lPos, const ZXCode& code, char cPrevious) {
        const char c = static_cast<char>(code.byCode);
        if (code.eClass == ZXCodeClass::Printable && c == '"') {
            m_bInString = !m_bInString;
            m_run.Reset();
            return true;
        }
        if (m_bInString) return true;

        switch (code.eClass) {
        case ZXCodeClass::Token:
            m_run.Reset();
            if (code.byCode == kZXTokenRem) return false;
            if (code.byCode == kTokenDefFn) m_bInDefFnParameters = true;
            if (code.byCode == kTokenBin) {
                m_run.bActive = true;
                m_run.bBinary = true;
            }
            return true;
        case ZXCodeClass::NumberMarker:
            if (code.bComplete && m_bInDefFnParameters && m_pOffsets) m_pOffsets->push_back(lPos);
            if (code.bComplete && !m_bInDefFnParameters) Compare(sBody.substr(lPos + 1, 5), lPos);
            m_run.Reset();
            return true;
        case ZXCodeClass::Printable:
            Printable(c, cPrevious);
            return true;
        default:
            m_run.Reset();
            return true;
        }
    }

    void Printable(char c, char cPrevious) {
        if (c == '=' || c == ':') m_bInDefFnParameters = false;
        if (c == ' ') return;
        if (m_run.bBinary) {
            if (c == '0' || c == '1')
                m_run.sText += c;
            else
                m_run.Reset();
            return;
        }
        const bool bMantissa = IsDigit(c) || c == '.';
        const bool bTakes =
            m_run.bActive &&
            (m_run.bExponent
                 ? IsDigit(c) || ((c == '+' || c == '-') &&
                                  (m_run.sText.back() == 'E' || m_run.sText.back() == 'e'))
                 : bMantissa || c == 'E' || c == 'e');
        if (bTakes) {
            m_run.bExponent = m_run.bExponent || c == 'E' || c == 'e';
            m_run.sText += c;
            return;
        }
        m_run.Reset();
        if (bMantissa) {
            m_run.bActive = true;
            m_run.bMinusBefore = cPrevious == '-';
            m_run.sText += c;
        }
    }

    void Compare(std::string_view sFiveBytes, std::size_t lPos) {
        const double hidden = ZXNumberValue(sFiveBytes);
        std::optional<double> shown;
        if (m_run.bBinary)
            shown = BinaryValue(m_run.sText);
        else if (m_run.bActive)
            shown = DecimalValue(m_run.sText);
        const bool bSame = shown && SameNumber(*shown, hidden);
        // A tokeniser writes the digits' own value: the negative of digits
        // after a minus sign is not what it would rebuild.
        if (m_pOffsets && !bSame) m_pOffsets->push_back(lPos);
        if (bSame || (shown && m_run.bMinusBefore && SameNumber(-*shown, hidden))) return;
        if (m_pMismatches)
            m_pMismatches->push_back({m_lLineNumber,
                                      m_run.bBinary ? "BIN " + m_run.sText : m_run.sText,
                                      DecodeZXNumber(sFiveBytes)});
    }

    std::int32_t m_lLineNumber;
    std::vector<HiddenNumberMismatch>* m_pMismatches;
    std::vector<std::size_t>* m_pOffsets;
    NumberRun m_run;
    bool m_bInString = false;
    bool m_bInDefFnParameters = false;
};

} // namespace

double ZXNumberValue(std::string_view sFiveBytes) {
    std::uint8_t b[5] = {};
    for (std::size_t i = 0; i < 5 && i < sFiveBytes.size(); ++i)
        b[i] = static_cast<std::uint8_t>(sFiveBytes[i]);
    if (b[0] == 0) {
        int small = b[2] + 256 * b[3];
        if (b[1] == 0xFF) small -= 65536;
        return small;
    }
    const double mantissa = (b[1] | 0x80) * std::ldexp(1.0, -8) + b[2] * std::ldexp(1.0, -16) +
                            b[3] * std::ldexp(1.0, -24) + b[4] * std::ldexp(1.0, -32);
    const double value = std::ldexp(mantissa, b[0] - 128);
    return (b[1] & 0x80) ? -value : value;
}

std::vector<HiddenNumberMismatch> FindHiddenNumberMismatches(std::string_view sData) {
    std::vector<HiddenNumberMismatch> out;
    std::size_t lOffset = 0;
    // The line walk of the program area scan: a header above 9999 starts
    // the variables, a cut-off header ends the program.
    while (sData.size() - lOffset >= 4) {
        const std::int32_t lNumber = ReadBE16(sData, lOffset);
        if (lNumber > kHighestLineNumber) break;
        const std::size_t lLength = ReadLE16(sData, lOffset + 2);
        LineChecker(lNumber, &out, nullptr).Check(sData.substr(lOffset + 4, lLength));
        lOffset += 4 + std::min(lLength, sData.size() - lOffset - 4);
    }
    return out;
}

std::vector<std::size_t> HiddenNumbersNotFromText(std::string_view sBody) {
    std::vector<std::size_t> offsets;
    LineChecker(0, nullptr, &offsets).Check(sBody);
    return offsets;
}

std::string HiddenNumberStatus(const std::vector<HiddenNumberMismatch>& mismatches) {
    if (mismatches.empty()) return {};
    std::string sLines;
    std::unordered_set<std::int32_t> named;
    for (const auto& m : mismatches) {
        if (!named.insert(m.lLineNumber).second) continue;
        if (named.size() > 1) sLines += ", ";
        sLines += std::to_string(m.lLineNumber);
    }
    // "line 0", never ": 0", which reads as a count.
    return "Hidden numbers differ from the text in " +
           std::string(named.size() == 1 ? "line " : "lines ") + sLines;
}

} // namespace varnex
