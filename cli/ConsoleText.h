#pragma once
// The command line and the console in the program's own text, UTF-8.
//
// Windows hands main() its arguments in the ANSI code page, where a name
// of other letters arrives as "????", and a console window shows bytes in
// its own code page, where UTF-8 text turns into "Â©". So the arguments are
// taken from the wide command line, and text for a console window goes
// through the console's wide call, which shows every character whatever the
// code page. Files and pipes get the UTF-8 bytes unchanged, and elsewhere
// nothing changes at all.

#include <cstddef>
#include <ostream>

namespace varnex::cli {

// Replaces argv with the wide command line the process was started with,
// in UTF-8. The strings live until the process ends.
void TakeUtf8Arguments(int& argc, char**& argv);

// Writes n bytes of UTF-8 text to standard output (lStream 1) or standard
// error (2). Returns the bytes taken (all of a console write, perhaps fewer
// to a file or pipe), or -1 with errno set.
long WriteStandardStream(int lStream, const char* p, std::size_t n);

// Points err, the standard error stream, at a buffer that writes through
// WriteStandardStream when standard error is a console window.
void UseConsoleForErrors(std::ostream& err);

} // namespace varnex::cli
