#include "clsBASICVar.h"

#include "AppError.h"
#include "StepRunner.h"
#include "ZXText.h"

#include <algorithm>
#include <cstddef>

namespace varnex {

namespace {

// Reads a record with the 1-based byte numbers of its layout. A byte that the
// data does not hold, or a 16-bit field that does not fit a signed word, is a
// fault of the record.
class RecordReader {
public:
    explicit RecordReader(std::string_view s) : m_s(s) {}

    std::size_t Size() const { return m_s.size(); }
    bool Has(std::size_t lByte) const { return lByte >= 1 && lByte <= m_s.size(); }

    int Byte(std::size_t lByte) const {
        if (!Has(lByte))
            throw AppError(ErrorNumber::InvalidArgument, "Invalid procedure call or argument");
        return static_cast<unsigned char>(m_s[lByte - 1]);
    }

    // Two bytes, least significant first, as a signed 16-bit value.
    std::int32_t Word(std::size_t lByte) const {
        const int lo = Byte(lByte);
        const int hi = Byte(lByte + 1);
        if (hi >= 128) throw AppError(ErrorNumber::Overflow, "Overflow");
        return lo + 256 * hi;
    }

    // The bytes [lByte, lByte + lCount), cut where the data ends.
    std::string_view Bytes(std::size_t lByte, std::size_t lCount) const {
        if (lByte < 1 || lByte > m_s.size()) return {};
        return m_s.substr(lByte - 1, lCount);
    }

    // A 5-byte number that must be there in full.
    std::string Number(std::size_t lByte) const {
        Byte(lByte + 4);
        return DecodeZXNumber(m_s.substr(lByte - 1, 5));
    }

private:
    std::string_view m_s;
};

void DropTrailingSeparator(std::string& s) {
    if (s.size() >= 2) s.resize(s.size() - 2);
}

// Dimensions of an array record: appends "size," per dimension to the name,
// turns the final character into ")" and returns the element count, held to
// `lLimit` (the elements the record can hold).
std::size_t ReadDimensions(const RecordReader& r, std::string& sName, int lDims, std::size_t lLimit,
                           int& lStep) {
    std::uint64_t lCount = 1;
    for (int j = 0; j < lDims; ++j) {
        lStep = 23;
        const std::int32_t lSize = r.Word(5 + 2 * static_cast<std::size_t>(j));
        sName += std::to_string(lSize) + ",";
        lCount = std::min<std::uint64_t>(lCount * static_cast<std::uint64_t>(lSize), lLimit + 1);
    }
    sName.back() = ')';
    return static_cast<std::size_t>(std::min<std::uint64_t>(lCount, lLimit));
}

} // namespace

std::string clsBASICVar::VariableTypeString() const {
    switch (m_lType) {
    case vt_1_Numeric:
        return "Numeric";
    case vt_2_String:
        return "String";
    case vt_3_ForNext:
        return "FOR-NEXT";
    case vt_4_NumArray:
        return "Num Array";
    case vt_5_CharArray:
        return "Char Array";
    default:
        return "(unknown)";
    }
}

bool clsBASICVar::CreateVariable(std::string_view sBytes, std::int32_t& lOffset, ILogSink& log) {
    StepRunner runner(log, "CreateVariable", ErrorEnding::HappenedIn);
    const RecordReader r(sBytes);
    m_sName.clear();
    m_sValues.clear();
    m_lType = vt_0_Unknown;
    if (sBytes.empty()) return false;

    int lStep = 1;
    try {
        const int lFirst = r.Byte(1);
        const int lKind = lFirst & 0xE0;
        std::string sName(1, static_cast<char>((lFirst & 0x1F) + 96));
        std::string sValues;
        std::int32_t lType = vt_0_Unknown;
        std::int32_t lNext = 0;

        switch (lKind) {
        case 0x40: { // string
            lStep = 10;
            sName += "$";
            const std::int32_t lLen = r.Word(2);
            lStep = 11;
            sValues = ExpandZXString(r.Bytes(4, static_cast<std::size_t>(lLen)), true);
            lType = vt_2_String;
            lNext = lLen + 4;
            break;
        }
        case 0x60: // number with a one-letter name
            lStep = 15;
            sValues = r.Number(2);
            lType = vt_1_Numeric;
            lNext = 7;
            break;
        case 0x80:   // number array
        case 0xC0: { // character array
            const bool bChars = lKind == 0xC0;
            lStep = 20;
            sName += bChars ? "$(" : "(";
            const std::int32_t lLen = r.Word(2);
            lStep = 21;
            if (lLen + 4 > 32767) throw AppError(ErrorNumber::Overflow, "Overflow");
            lStep = 22;
            const int lDims = r.Byte(4);
            const std::size_t lFirstElement = 5 + 2 * static_cast<std::size_t>(lDims);
            const std::size_t lElementSize = bChars ? 1 : 5;
            // Elements are sought only where both the data and the record's
            // own length hold them: a record whose dimensions claim more than
            // its length would otherwise read the records behind it, and a
            // run of such records would read the rest of the data again and
            // again.
            const std::size_t lLast =
                std::min(r.Size(), static_cast<std::size_t>(lLen) + 3); // last byte held
            const std::size_t lPresent =
                lLast >= lFirstElement ? (lLast - lFirstElement + 1) / lElementSize : 0;
            const std::size_t lCount = ReadDimensions(r, sName, lDims, lPresent, lStep);
            lStep = 24;
            for (std::size_t k = 0; k < lCount; ++k) {
                const std::size_t lAt = lFirstElement + lElementSize * k;
                sValues += bChars ? ExpandZXString(r.Bytes(lAt, 1), true) : r.Number(lAt);
                sValues += "; ";
            }
            DropTrailingSeparator(sValues);
            lType = bChars ? vt_5_CharArray : vt_4_NumArray;
            lNext = lLen + 4;
            break;
        }
        case 0xA0: { // number with a long name
            lStep = 30;
            std::size_t lAt = 2;
            for (;; ++lAt) {
                const int b = r.Byte(lAt);
                sName.push_back(static_cast<char>(b & 0x7F));
                if (b & 0x80) break;
            }
            lStep = 31;
            sValues = r.Number(lAt + 1);
            lType = vt_1_Numeric;
            lNext = static_cast<std::int32_t>(sName.size()) + 6;
            break;
        }
        case 0xE0: { // FOR-NEXT control variable
            lStep = 40;
            const std::string sValue = r.Number(2);
            const std::string sLimit = r.Number(7);
            const std::string sStep = r.Number(12);
            const int lStatement = r.Byte(19);
            lStep = 41;
            int lLine = r.Byte(17) + 256 * r.Byte(18);
            if (lLine > 32767) {
                // The loop's place is still worth showing: the record's size
                // does not depend on it, so only the fault is logged.
                runner.Report(AppError(ErrorNumber::Overflow, "Overflow"), lStep);
            }
            sValues = "Value: " + sValue + "; Limit: " + sLimit + "; Step: " + sStep +
                      "; Line: " + std::to_string(lLine) + ":" + std::to_string(lStatement);
            lType = vt_3_ForNext;
            lNext = 20;
            break;
        }
        default: // top bits 000 or 001: not a variable
            m_sName = sName;
            return false;
        }
        m_sName = std::move(sName);
        m_sValues = std::move(sValues);
        m_lType = lType;
        lOffset = lNext;
        return true;
    } catch (const std::exception& e) {
        runner.Report(ToAppError(e), lStep);
    }
    lOffset = static_cast<std::int32_t>(std::min<std::size_t>(sBytes.size(), 0x7FFFFFFE)) + 1;
    return false;
}

} // namespace varnex
