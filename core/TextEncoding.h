#pragma once
// The program keeps Spectrum-derived text as 8-bit Windows-1252 text; this is
// the one place where it becomes Unicode (UTF-8) at the edge of the program,
// and where text typed by the user comes back into the code page.

#include <optional>
#include <string>
#include <string_view>

namespace varnex {

// Windows-1252 to UTF-8. Bytes 0x80..0x9F map to the code page's own
// characters (the five undefined ones to U+FFFD); the rest is Latin-1.
std::string Cp1252ToUtf8(std::string_view sText);

// Program text that may carry a file path from the platform (UTF-8 on Linux
// and macOS) beside Spectrum text (Windows-1252): a well-formed UTF-8
// sequence is kept as it is, every other byte is read as Windows-1252.
// Spectrum text never forms such a sequence (its only byte above 126 is
// 0xA9, a continuation byte), so it always converts as Cp1252ToUtf8 would.
std::string ProgramTextToUtf8(std::string_view sText);

// One character in Windows-1252, or nothing where the code page lacks it.
// The five bytes the code page leaves undefined stand for U+0081, U+008D,
// U+008F, U+0090 and U+009D, as the system's own conversion takes them.
std::optional<char> Cp1252FromCodePoint(char32_t ch);

// UTF-8 text (as a text box or the platform hands it over) in Windows-1252.
// A character the code page lacks, and every byte of a broken UTF-8
// sequence, becomes one "?", as the system's own conversion does.
std::string Utf8ToCp1252(std::string_view sUtf8);

// The same, but nothing at all when a character is missing: a needle to be
// found in the program's text, which can never hold that character, so
// that the search fails rather than looking for "?".
std::optional<std::string> Utf8ToCp1252Exactly(std::string_view sUtf8);

// The length of sUtf8 without a character cut short at its end: text
// written in chunks (to a console window, which takes whole characters)
// keeps the first bytes of a sequence until the rest of it comes.
std::size_t WholeCharactersLength(std::string_view sUtf8);

// UTF-8's byte-order mark. Windows programs, Notepad among them, read a
// file that starts with it as UTF-8 rather than in the ANSI code page.
inline constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";

// Whether a UTF-8 text file for people starts with the mark: on Windows
// only, where nothing else tells a program that the file is UTF-8.
#ifdef _WIN32
inline constexpr bool kUtf8FilesStartWithMark = true;
#else
inline constexpr bool kUtf8FilesStartWithMark = false;
#endif

// Program text as a UTF-8 text file for people holds it (through
// ProgramTextToUtf8, so paths and Spectrum names both read right), after
// the byte-order mark when the text starts the file on a system that wants
// one. The activity log is written so on every system: its entries name
// files in any script, which the ANSI code page would lose.
std::string Utf8FileText(std::string_view sText, bool bStartsFile);

// The program's 8-bit text as .Txt listings are written: unchanged on
// Windows, whose ANSI code page Spectrum text already is; UTF-8 elsewhere
// (through ProgramTextToUtf8).
std::string ToSystemText(std::string_view sText);

} // namespace varnex
