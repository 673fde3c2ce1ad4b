#pragma once
// The vocabulary of Spectrum text: what class each code 0..255 belongs to,
// how many bytes it takes with its operands, and the texts it stands for.
// Every scan of Spectrum text (names, strings, program lines) steps through
// it with MeasureZXCode, so operands are never taken for codes.

#include "ZXCodes.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace varnex {

enum class ZXCodeClass {
    Unprintable,   // 0-5, 15, 24-31, 128-143: "{chr n}"
    Control,       // 6-13: "{print_comma}" .. "{ENTER}"
    NumberMarker,  // 14: a hidden 5-byte number follows
    ColourControl, // 16-21: one operand, "{INK n}" .. "{OVER n}"
    AtControl,     // 22: two operands, "{AT row,column}"
    TabControl,    // 23: one operand, "{TAB n}"
    Printable,     // 32-126: the character itself
    Copyright,     // 127: the copyright sign
    Udg,           // 144-164: "{UDG A}" .. "{UDG U}"
    Token,         // 165-255: a keyword
};

ZXCodeClass ClassifyZXCode(std::uint8_t code);

// Bytes a code takes in full: the code itself and its operand bytes.
std::size_t ZXCodeSize(std::uint8_t code);

// Keyword text of codes 165..255 exactly as listed (most with a trailing
// space; "<=", ">=", "<>" without); empty for any other code.
std::string_view ZXTokenText(std::uint8_t code);

// False for "<=", ">=" and "<>", which are joined to their neighbours
// without any space logic.
bool ZXTokenTakesSpace(std::uint8_t code);

// Name inside the braces of a control code: "print_comma", "edit",
// "crsr_left", "crsr_right", "crsr_down", "crsr_up", "DELETE", "ENTER" for
// 6..13; "INK", "PAPER", "FLASH", "BRIGHT", "INVERSE", "OVER", "AT", "TAB"
// for 16..23; empty for any other code.
std::string_view ZXControlName(std::uint8_t code);

// Letter of a user-defined graphic: 'A' for 144 .. 'U' for 164.
inline char ZXUdgLetter(std::uint8_t code) {
    return static_cast<char>(code - 79);
}

// Each text of a code row begins a block of this many bytes, the text then
// zeros, so a writer with that much room may copy the whole block at once
// and keep only the text's length.
inline constexpr std::size_t kZXRowTextRoom = 16;

// What a scan needs to know of one code, looked up by the code rather than
// worked out again for every byte of a listing.
struct ZXCodeRow {
    ZXCodeClass eClass = ZXCodeClass::Unprintable;
    std::uint8_t lSize = 1;      // the code and its operand bytes
    bool bSpacedKeyword = false; // ZXTokenTakesSpace
    bool bPlain = false;         // the plain text shows the code's text too
    bool bFixedText = false;     // no operands: sExpanded is its whole expanded text
    // The expanded text: all of it for a code without operands, else what
    // comes before the operands ("{INK ", "{AT ", "{" before a number).
    std::string_view sExpanded;
    // What a program line's plain listing shows of a code without operands:
    // the character or keyword, "?" for an unprintable code, else nothing.
    std::string_view sPlainLine;
};

// The rows of codes 0..255, made on first use.
const std::array<ZXCodeRow, 256>& ZXCodeRows();

// One code of Spectrum text with its operands.
struct ZXCode {
    ZXCodeClass eClass = ZXCodeClass::Printable;
    std::uint8_t byCode = 0;
    std::size_t lSize = 1; // bytes consumed, never past the end of the text
    bool bComplete = true; // false when the text ends inside the operands
    bool bPlain = false;   // whether the plain text shows the code's text too
};

// The class, size and completeness of the code at lPos (which must lie
// inside sText). A control or number marker cut off by the end of the text
// is incomplete: it consumes the rest of the text and shows nothing.
ZXCode MeasureZXCode(std::string_view sText, std::size_t lPos);

// Appends the expanded text of a code measured by MeasureZXCode at lPos to
// `out` (a token without any space; nothing for an incomplete code), so a
// scan builds its whole text without a string per code.
void AppendZXCodeText(std::string& out, std::string_view sText, std::size_t lPos,
                      const ZXCode& code);

} // namespace varnex
