#pragma once
// One line of a BASIC program: its number and body length from the line
// header, and its listing text twice, with control codes, graphics and
// hidden numbers spelled out (ExpandedLine) and plain (UnexpandedLine).

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace varnex {

// "  10 ": the line number right-aligned in four characters and a space, as
// every form of a listing starts a line.
std::string BASICLinePrefix(std::int32_t lNumber);

// Whether a keyword written after sText needs a space in front of it: only
// where it would otherwise run into a name or a number.
bool NeedsSpaceBeforeKeyword(std::string_view sText);

// How a listing writes the one character of its texts outside ASCII, the
// copyright sign: as the program's 8-bit text keeps it, or as UTF-8 for a
// console or a pipe.
enum class ListingCharset { Windows1252, Utf8 };

// Appends one program line's listing text to out: the prefix, then the body
// expanded or plain, exactly as ExpandedLine and UnexpandedLine read (in
// UTF-8, the copyright sign as its two bytes). A whole listing is written
// this way into one buffer, a table row per code, with no string per line.
void AppendBASICLineText(std::string& out, std::int32_t lNumber, std::string_view sBody,
                         bool bExpand, ListingCharset eCharset = ListingCharset::Windows1252);

class clsBASICLine {
public:
    // The line body as stored (after the four header bytes), kept for the
    // listing forms that are made on demand (Unicode text, tokeniser input).
    const std::string& Bytes() const { return m_sBytes; }

    // Both texts are made on first use: a listing of one form never pays
    // for the other.
    const std::string& ExpandedLine() const { return Text(m_oExpandedLine, true); }

    std::int32_t LineLength() const { return m_lLineLength; }
    void SetLineLength(std::int32_t lNewLength) { m_lLineLength = lNewLength; }

    std::int32_t LineNumber() const { return m_lLineNumber; }
    void SetLineNumber(std::int32_t lNewNumber) { m_lLineNumber = lNewNumber; }

    const std::string& UnexpandedLine() const { return Text(m_oUnexpandedLine, false); }

    // Appends ExpandedLine or UnexpandedLine to out, written straight into
    // it rather than kept: how a whole listing is made in one buffer.
    void AppendText(std::string& out, bool bExpand,
                    ListingCharset eCharset = ListingCharset::Windows1252) const;

    // Takes a line body for both texts, each starting with the line number
    // right-aligned in four characters and a space; so LineNumber must be
    // set first (the texts show the number set before this call). LineLength
    // is not used: the body is whatever bytes are given. Calling it again
    // starts afresh.
    void SetBytes(std::string_view sBytes);

private:
    const std::string& Text(std::optional<std::string>& oText, bool bExpand) const;

    std::string m_sBytes;
    std::int32_t m_lLineLength = 0;
    std::int32_t m_lLineNumber = 0;
    // The number the texts show, taken when the body was; none before any
    // body was given, when both texts are empty.
    std::optional<std::int32_t> m_oTextNumber;
    mutable std::optional<std::string> m_oExpandedLine;
    mutable std::optional<std::string> m_oUnexpandedLine;
};

} // namespace varnex
