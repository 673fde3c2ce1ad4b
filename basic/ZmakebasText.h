#pragma once
// A program line as the input of zmakebas, the tokeniser of the field: the
// listing's keywords and digits, with every byte a listing cannot show in
// that tool's backslash escapes, so that it rebuilds the line's bytes.
//
//   "\" + two of " ' . :"   block graphics (left half, right half)
//   \a .. \u                user-defined graphics
//   \*  \\  \@              copyright sign, backslash, at sign
//   \{N}                    any other byte in decimal: control codes and
//                           their operands, keywords inside strings and
//                           after REM, spaces outside strings
//
// The tool writes each number's hidden 5-byte form from the digits in front
// of it, so those are left out; a hidden number that disagrees with its
// digits (and a DEF FN parameter's empty slot) is written byte for byte
// instead, digits and all, so it too comes back as it was.

#include <cstdint>
#include <string>
#include <string_view>

namespace varnex {

// One line: the number as the listing prefixes it, then the body (without
// the ENTER that ends it).
std::string ZmakebasBASICLine(std::int32_t lNumber, std::string_view sBody);

} // namespace varnex
