#pragma once
// Letter case in Windows-1252, the program's 8-bit code page, and the one
// find that ignores it: every window that searches the program's text
// (the BASIC listing and variables, the bytes window) finds through here,
// so a letter matches the same letters everywhere.
//
// The capital of each small letter: a to z, the accented letters of
// 0xE0..0xFE (not 0xF7, the division sign), and š œ ž ÿ (0x9A, 0x9C, 0x9E,
// 0xFF) whose capitals Š Œ Ž Ÿ lie at 0x8A, 0x8C, 0x8E and 0x9F. A letter
// whose capital the code page lacks stays as it is: µ, and ß, whose capital
// would be two letters ("SS") and so could not match byte for byte.

#include <cstddef>
#include <string>
#include <string_view>

namespace varnex {

// One byte upper-cased in Windows-1252, and a whole text.
unsigned char UpperCase1252(unsigned char by);
std::string UpperCase1252(std::string_view sText);

// Where sNeedle first occurs in sText at or after lFrom, letter case
// ignored; npos when it does not. Like std::string_view::find, an empty
// needle is found at lFrom itself while lFrom is not past the end.
std::size_t FindFolded(std::string_view sText, std::string_view sNeedle, std::size_t lFrom);

} // namespace varnex
