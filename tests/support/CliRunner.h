#pragma once
// Runs the real varnex-cli as a user's shell would, with its output and
// error streams caught in files of a scratch folder, for the tests of the
// command line.

#include "TempFolder.h"

#include <cstdlib>
#include <filesystem>
#include <string>
#ifndef _WIN32
#include <sys/wait.h>
#endif

namespace varnex::test {

struct CliRun {
    int status = -1;
    std::string out;
    std::string err;
};

inline std::filesystem::path CliProgram() {
    return std::filesystem::path(VARNEX_BINARY_DIR) / "cli" / "varnex-cli";
}

// A path as one shell word.
inline std::string Quoted(const std::string& sText) {
    std::string quoted = "'";
    for (char ch : sText)
        quoted += ch == '\'' ? std::string("'\\''") : std::string(1, ch);
    return quoted + "'";
}

// Runs `varnex-cli ARGS` (ARGS already in shell words), standard input
// empty, standard output to sStdout when given.
inline CliRun RunCli(const TempFolder& scratch, const std::string& sArgs,
                     const std::string& sStdout = {}) {
    const std::string out = scratch / ".stdout", err = scratch / ".stderr";
    const std::string command = Quoted(CliProgram().string()) + " " + sArgs + " >" +
                                Quoted(sStdout.empty() ? out : sStdout) + " 2>" + Quoted(err) +
                                " </dev/null";
    const int raw = std::system(command.c_str());
    CliRun r;
#ifdef _WIN32
    r.status = raw;
#else
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
#endif
    if (sStdout.empty()) r.out = ReadFile(out);
    r.err = ReadFile(err);
    std::error_code ec;
    std::filesystem::remove(out, ec);
    std::filesystem::remove(err, ec);
    return r;
}

} // namespace varnex::test
