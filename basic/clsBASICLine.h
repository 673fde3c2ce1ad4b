#pragma once
// One line of a BASIC program: its number and body length from the line
// header, and its listing text twice, with control codes, graphics and
// hidden numbers spelled out (ExpandedLine) and plain (UnexpandedLine).

#include <cstdint>
#include <string>
#include <string_view>

namespace varnex {

// "  10 ": the line number right-aligned in four characters and a space, as
// every form of a listing starts a line.
std::string BASICLinePrefix(std::int32_t lNumber);

// Whether a keyword written after sText needs a space in front of it: only
// where it would otherwise run into a name or a number.
bool NeedsSpaceBeforeKeyword(std::string_view sText);

class clsBASICLine {
public:
    // The line body as stored (after the four header bytes), kept for the
    // listing forms that are made on demand (Unicode text, tokeniser input).
    const std::string& Bytes() const { return m_sBytes; }

    const std::string& ExpandedLine() const { return m_sExpandedLine; }

    std::int32_t LineLength() const { return m_lLineLength; }
    void SetLineLength(std::int32_t lNewLength) { m_lLineLength = lNewLength; }

    std::int32_t LineNumber() const { return m_lLineNumber; }
    void SetLineNumber(std::int32_t lNewNumber) { m_lLineNumber = lNewNumber; }

    const std::string& UnexpandedLine() const { return m_sUnexpandedLine; }

    // Decodes a line body into both texts, each starting with the line
    // number right-aligned in four characters and a space; so LineNumber
    // must be set first. LineLength is not used: the body is whatever bytes
    // are given. Calling it again starts afresh.
    void SetBytes(std::string_view sBytes);

private:
    std::string m_sBytes;
    std::string m_sExpandedLine;
    std::int32_t m_lLineLength = 0;
    std::int32_t m_lLineNumber = 0;
    std::string m_sUnexpandedLine;
};

} // namespace varnex
