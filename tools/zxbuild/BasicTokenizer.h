#pragma once
// A small BASIC tokenizer for fixtures and the demo disk. Source text is
// read as the Spectrum stores a line typed in: keywords (written in upper
// case, e.g. "PRINT", "GO TO" or "GOTO", "<=") become their token bytes and
// lose the spaces around them; a number outside strings keeps its digits and
// gets the hidden 5-byte form behind them ("BIN" digits are read as binary);
// after "REM" and inside quotes the text is taken as it is. Lower-case
// letters are never keywords, so names are written in lower case.
//
// Escapes, valid everywhere: "\{n}" the byte n (decimal, or hexadecimal
// after "0x"), "\a" .. "\u" the user-defined graphics A..U, "\*" the
// copyright sign (code 127), "\\" a backslash.

#include "ByteString.h"

#include <cstdint>
#include <string_view>

namespace varnex::zxbuild {

// The body of one line: tokens, text, hidden numbers and the final ENTER.
ByteString TokenizeBasicLine(std::string_view sSource);

// A whole program area from lines "number text", one per source line (blank
// source lines are skipped).
ByteString TokenizeBasicProgram(std::string_view sSource);

// A line as stored: number (most significant byte first), body length
// (least significant first), body. The body is taken as given.
ByteString EncodeBasicLine(std::uint16_t lNumber, std::string_view sBody);

// Digits of a number in a line followed by a hidden value of one's own
// choosing (the ROM never stores a negative one, but damaged or crafted
// programs do).
ByteString HiddenNumber(std::string_view sDigits, double value);

} // namespace varnex::zxbuild
