#include "clsBASICVar.h"

#include "AppError.h"
#include "StepRunner.h"
#include "ZXText.h"

#include <algorithm>
#include <cstddef>
#include <optional>

namespace varnex {

namespace {

constexpr const char* kProcedure = "CreateVariable";

// The kind of a record: the top three bits of its first byte.
constexpr int kKindMask = 0xE0;
constexpr int kKindString = 0x40;
constexpr int kKindNumber = 0x60; // a number with a one-letter name
constexpr int kKindNumberArray = 0x80;
constexpr int kKindLongName = 0xA0; // a number with a name of several letters
constexpr int kKindCharArray = 0xC0;
constexpr int kKindForNext = 0xE0; // a FOR-NEXT control variable

// Step numbers of the messages CreateVariable logs, one for each field of a
// record it reads; a failure outside those (no memory for a text) is put on
// the record's first byte.
constexpr int kStepFirstByte = 1;
constexpr int kStepStringLength = 10;
constexpr int kStepStringText = 11;
constexpr int kStepNumber = 15;
constexpr int kStepArrayLength = 20;
constexpr int kStepArraySize = 21;
constexpr int kStepDimensionCount = 22;
constexpr int kStepDimensionSize = 23;
constexpr int kStepElements = 24;
constexpr int kStepLongName = 30;
constexpr int kStepLongNameValue = 31;
constexpr int kStepForNextFields = 40;
constexpr int kStepForNextLine = 41;

// The largest record length and line number a signed 16-bit field holds.
constexpr std::int32_t kLargestWord = 32767;

AppError OverflowError() {
    return AppError(ErrorNumber::Overflow, "Overflow");
}

// Reads a record with the 1-based byte numbers of its layout. A byte that the
// data does not hold, or a 16-bit field that does not fit a signed word, is a
// fault of the record.
class RecordReader {
public:
    explicit RecordReader(std::string_view s) : m_s(s) {}

    std::size_t Size() const { return m_s.size(); }
    bool Has(std::size_t lByte) const { return lByte >= 1 && lByte <= m_s.size(); }

    int Byte(std::size_t lByte) const {
        if (!Has(lByte)) throw InvalidArgumentError();
        return static_cast<unsigned char>(m_s[lByte - 1]);
    }

    // Two bytes, least significant first, as a signed 16-bit value.
    std::int32_t Word(std::size_t lByte) const {
        const int lo = Byte(lByte);
        const int hi = Byte(lByte + 1);
        if (hi >= 128) throw OverflowError();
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

// A damaged record: the step that found the damage, and what it found.
struct RecordFault {
    int lStep;
    AppError error;
};

// Runs one step of decoding; whatever it throws is a fault at that step.
template <typename F> auto AtStep(int lStep, F&& step) {
    try {
        return step();
    } catch (const std::exception& e) {
        throw RecordFault{lStep, ToAppError(e)};
    }
}

// What a record decodes to, and the 1-based position of the byte after it.
struct DecodedVariable {
    std::string sName;
    std::string sValues;
    std::int32_t lType = vt_0_Unknown;
    std::int32_t lNext = 0;
};

DecodedVariable DecodeString(const RecordReader& r, const std::string& sLetter) {
    const std::int32_t lLen = AtStep(kStepStringLength, [&] { return r.Word(2); });
    DecodedVariable v;
    v.sName = sLetter + "$";
    v.sValues = AtStep(kStepStringText, [&] {
        return ExpandZXString(r.Bytes(4, static_cast<std::size_t>(lLen)), true);
    });
    v.lType = vt_2_String;
    v.lNext = lLen + 4;
    return v;
}

DecodedVariable DecodeNumber(const RecordReader& r, const std::string& sLetter) {
    DecodedVariable v;
    v.sName = sLetter;
    v.sValues = AtStep(kStepNumber, [&] { return r.Number(2); });
    v.lType = vt_1_Numeric;
    v.lNext = 7;
    return v;
}

// The dimensions of an array record: appends "size," per dimension to the
// name, turns its final character into ")" and returns the element count,
// held to `lLimit` (the elements the record can hold).
std::size_t ReadDimensions(const RecordReader& r, std::string& sName, int lDims,
                           std::size_t lLimit) {
    std::uint64_t lCount = 1;
    for (int j = 0; j < lDims; ++j) {
        const std::int32_t lSize =
            AtStep(kStepDimensionSize, [&] { return r.Word(5 + 2 * static_cast<std::size_t>(j)); });
        sName += std::to_string(lSize) + ",";
        lCount = std::min<std::uint64_t>(lCount * static_cast<std::uint64_t>(lSize), lLimit + 1);
    }
    sName.back() = ')';
    return static_cast<std::size_t>(std::min<std::uint64_t>(lCount, lLimit));
}

DecodedVariable DecodeArray(const RecordReader& r, const std::string& sLetter, bool bChars) {
    const std::int32_t lLen = AtStep(kStepArrayLength, [&] { return r.Word(2); });
    AtStep(kStepArraySize, [&] {
        if (lLen + 4 > kLargestWord) throw OverflowError();
    });
    const int lDims = AtStep(kStepDimensionCount, [&] { return r.Byte(4); });
    const std::size_t lFirstElement = 5 + 2 * static_cast<std::size_t>(lDims);
    const std::size_t lElementSize = bChars ? 1 : 5;
    // Elements are sought only where both the data and the record's own
    // length hold them: a record whose dimensions claim more than its length
    // would otherwise read the records behind it, and a run of such records
    // would read the rest of the data again and again.
    const std::size_t lLast = std::min(r.Size(), static_cast<std::size_t>(lLen) + 3);
    const std::size_t lPresent =
        lLast >= lFirstElement ? (lLast - lFirstElement + 1) / lElementSize : 0;

    DecodedVariable v;
    v.sName = sLetter + (bChars ? "$(" : "(");
    const std::size_t lCount = ReadDimensions(r, v.sName, lDims, lPresent);
    v.sValues = AtStep(kStepElements, [&] {
        std::string sValues;
        for (std::size_t k = 0; k < lCount; ++k) {
            const std::size_t lAt = lFirstElement + lElementSize * k;
            if (k > 0) sValues += "; ";
            sValues += bChars ? ExpandZXString(r.Bytes(lAt, 1), true) : r.Number(lAt);
        }
        return sValues;
    });
    v.lType = bChars ? vt_5_CharArray : vt_4_NumArray;
    v.lNext = lLen + 4;
    return v;
}

DecodedVariable DecodeLongName(const RecordReader& r, const std::string& sLetter) {
    DecodedVariable v;
    v.sName = sLetter;
    // The name's letters follow the first; the last one has its top bit set.
    const std::size_t lLastLetter = AtStep(kStepLongName, [&] {
        std::size_t lAt = 2;
        for (;; ++lAt) {
            const int b = r.Byte(lAt);
            v.sName.push_back(static_cast<char>(b & 0x7F));
            if (b & 0x80) return lAt;
        }
    });
    v.sValues = AtStep(kStepLongNameValue, [&] { return r.Number(lLastLetter + 1); });
    v.lType = vt_1_Numeric;
    v.lNext = static_cast<std::int32_t>(v.sName.size()) + 6;
    return v;
}

DecodedVariable DecodeForNext(const RecordReader& r, const std::string& sLetter,
                              StepRunner& runner) {
    struct Fields {
        std::string sValue, sLimit, sStep;
        int lStatement;
    };
    const Fields f = AtStep(kStepForNextFields, [&] {
        return Fields{r.Number(2), r.Number(7), r.Number(12), r.Byte(19)};
    });
    const int lLine = AtStep(kStepForNextLine, [&] { return r.Byte(17) + 256 * r.Byte(18); });
    if (lLine > kLargestWord) {
        // The loop's place is still worth showing: the record's size does not
        // depend on it, so only the fault is logged.
        runner.Report(OverflowError(), kStepForNextLine);
    }
    DecodedVariable v;
    v.sName = sLetter;
    v.sValues = "Value: " + f.sValue + "; Limit: " + f.sLimit + "; Step: " + f.sStep +
                "; Line: " + std::to_string(lLine) + ":" + std::to_string(f.lStatement);
    v.lType = vt_3_ForNext;
    v.lNext = 20;
    return v;
}

// The record decoded by its kind; nothing for the kinds that are no
// variable (top bits 000 and 001).
std::optional<DecodedVariable> DecodeRecord(const RecordReader& r, int lKind,
                                            const std::string& sLetter, StepRunner& runner) {
    switch (lKind) {
    case kKindString:
        return DecodeString(r, sLetter);
    case kKindNumber:
        return DecodeNumber(r, sLetter);
    case kKindNumberArray:
        return DecodeArray(r, sLetter, false);
    case kKindLongName:
        return DecodeLongName(r, sLetter);
    case kKindCharArray:
        return DecodeArray(r, sLetter, true);
    case kKindForNext:
        return DecodeForNext(r, sLetter, runner);
    default:
        return std::nullopt;
    }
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

VariableDecode clsBASICVar::CreateVariable(std::string_view sBytes, ILogSink& log) {
    m_sName.clear();
    m_sValues.clear();
    m_lType = vt_0_Unknown;
    if (sBytes.empty()) return {};

    const RecordReader r(sBytes);
    const int lFirst = r.Byte(1);
    // The first letter of the name is in the low five bits, 1 for "a".
    const std::string sLetter(1, static_cast<char>((lFirst & 0x1F) + 96));
    StepRunner runner(log, kProcedure, ErrorEnding::HappenedIn);
    try {
        std::optional<DecodedVariable> v = DecodeRecord(r, lFirst & kKindMask, sLetter, runner);
        if (!v) {
            m_sName = sLetter;
            return {};
        }
        m_sName = std::move(v->sName);
        m_sValues = std::move(v->sValues);
        m_lType = v->lType;
        return {VariableOutcome::Decoded, v->lNext};
    } catch (const RecordFault& fault) {
        runner.Report(fault.error, fault.lStep);
    } catch (const std::exception& e) {
        runner.Report(ToAppError(e), kStepFirstByte);
    }
    return {VariableOutcome::Damaged,
            static_cast<std::int32_t>(std::min<std::size_t>(sBytes.size(), 0x7FFFFFFE)) + 1};
}

} // namespace varnex
