#pragma once
// One variable of a program's saved variables area: its display name, its
// kind and its contents as text, decoded from the record's bytes.

#include "seams/ILogSink.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace varnex {

// Kind codes of VariableType.
enum enuVariableType : std::int32_t {
    vt_0_Unknown = 0,
    vt_1_Numeric = 1,
    vt_2_String = 2,
    vt_3_ForNext = 3,
    vt_4_NumArray = 4,
    vt_5_CharArray = 5,
};

enum class VariableOutcome {
    Decoded,
    NotAVariable, // a first byte that is no variable kind (top bits 000 or 001)
    Damaged,      // a length that overflows, or a fixed part cut off by the end
};

// What decoding one record gave, and where the next one starts.
struct VariableDecode {
    VariableOutcome eOutcome = VariableOutcome::NotAVariable;
    // Decoded: the 1-based position of the byte after the record. Damaged:
    // past the end of the bytes, so that no further record is sought in
    // bytes that can no longer be trusted. NotAVariable: 0.
    std::int32_t lNext = 0;
};

class clsBASICVar {
public:
    // Decodes the record at the start of sBytes (which may go on past it).
    // A first byte that is no variable kind sets only the name. A damaged
    // record is logged to `log` and not decoded. An array lists only the
    // elements that both its record's length and the bytes hold, however
    // many its dimensions claim.
    VariableDecode CreateVariable(std::string_view sBytes, ILogSink& log);

    const std::string& VariableName() const { return m_sName; }
    std::int32_t VariableType() const { return m_lType; }
    std::string VariableTypeString() const;
    const std::string& VariableValues() const { return m_sValues; }

private:
    std::string m_sName;
    std::int32_t m_lType = vt_0_Unknown;
    std::string m_sValues;
};

} // namespace varnex
