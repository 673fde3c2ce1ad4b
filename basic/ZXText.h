#pragma once
// Spectrum text and 5-byte numbers turned into readable 8-bit text
// (Windows-1252: printable ASCII plus 0xA9 for the copyright sign).

#include "ByteString.h"

#include <string>
#include <string_view>

namespace varnex {

// Expands a byte string of Spectrum text. Both forms are built in one pass:
// the expanded one (keywords, and control codes, UDGs and hidden numbers in
// braces) is returned when bExpand is true, the plain one otherwise.
// A control or number marker whose operands are cut off by the end of the
// text shows nothing in either form; what came before it is kept.
std::string ExpandZXString(std::string_view sText, bool bExpand);

// Decimal text of a Spectrum 5-byte number (integer or floating form).
// Reads at most five bytes; fewer than five give the text of what is there
// padded with zero bytes.
std::string DecodeZXNumber(std::string_view sFiveBytes);

// Appends the text DecodeZXNumber gives to out, so a listing writes its
// numbers without a string of their own.
void AppendZXNumber(std::string& out, std::string_view sFiveBytes);

} // namespace varnex
