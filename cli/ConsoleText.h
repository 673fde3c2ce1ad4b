#pragma once
// The command line and the console in the program's own text, UTF-8.
//
// Windows hands main() its arguments in the ANSI code page, where a name
// of other letters arrives as "????", and a console shows bytes in its own
// code page, where UTF-8 text turns into "Â©". Both are set right here, once,
// at the start; elsewhere both already are UTF-8 and nothing changes.

namespace varnex::cli {

// Replaces argv with the wide command line the process was started with,
// in UTF-8. The strings live until the process ends.
void TakeUtf8Arguments(int& argc, char**& argv);

// Switches a console that shows standard output or standard error to UTF-8
// for as long as the process runs; files and pipes get the bytes unchanged.
void UseUtf8Console();

} // namespace varnex::cli
