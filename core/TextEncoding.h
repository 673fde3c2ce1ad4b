#pragma once
// The program keeps Spectrum-derived text as 8-bit Windows-1252 text; this is
// the one place where it becomes Unicode (UTF-8) at the edge of the program.

#include <string>
#include <string_view>

namespace varnex {

// Windows-1252 to UTF-8. Bytes 0x80..0x9F map to the code page's own
// characters (the five undefined ones to U+FFFD); the rest is Latin-1.
std::string Cp1252ToUtf8(std::string_view sText);

// The program's 8-bit text as text files for people are written: unchanged
// on Windows, whose ANSI code page it already is; UTF-8 elsewhere.
std::string ToSystemText(std::string_view sText);

} // namespace varnex
