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

class clsBASICVar {
public:
    // Decodes the record at the start of sBytes (which may go on past it).
    // On success sets lOffset to the 1-based position of the byte after the
    // record and returns true. A first byte that is no variable kind (top
    // bits 000 or 001) sets only the name, leaves lOffset alone and returns
    // false. A record that is damaged (a length that overflows, or a fixed
    // part cut off by the end of the bytes) is logged to `log`, not decoded,
    // and lOffset is put past the end so that no further record is sought in
    // bytes that can no longer be trusted; it returns false too. An array
    // lists only the elements that both its record's length and the bytes
    // hold, however many its dimensions claim.
    bool CreateVariable(std::string_view sBytes, std::int32_t& lOffset, ILogSink& log);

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
