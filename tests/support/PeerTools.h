#pragma once
// Real tools written by others that tests ask for a verdict (Debian's
// fuse-emulator-utils, zmakebas): whether one is installed, and what a
// command line of it writes. A test skips, saying so, where its tool is
// missing.

#include <cstdio>
#include <cstdlib>
#include <string>

namespace varnex::test {

// Whether the shell finds the program `tool` (never on Windows, whose shell
// knows no `command -v`).
inline bool OnPath(const std::string& tool) {
    return std::system(("command -v " + tool + " >/dev/null 2>&1").c_str()) == 0;
}

// What the shell command writes to its standard output.
inline std::string CaptureOutput(const std::string& command) {
    std::string out;
    if (std::FILE* pipe = ::popen(command.c_str(), "r")) {
        char buffer[4096];
        std::size_t n = 0;
        while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0)
            out.append(buffer, n);
        ::pclose(pipe);
    }
    return out;
}

} // namespace varnex::test
