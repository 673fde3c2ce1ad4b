#pragma once
// Runs the real varnex-cli as a user's shell would (sh on POSIX, cmd.exe on
// Windows), with its output and error streams caught in files of a scratch
// folder, for the tests of the command line.

#include "TempFolder.h"
#include "WidePath.h"

#include <cstdlib>
#include <filesystem>
#include <string>
#ifdef _WIN32
#include "WindowsApi.h"
#else
#include <sys/wait.h>
#endif

namespace varnex::test {

struct CliRun {
    int status = -1;
    std::string out;
    std::string err;
};

inline std::filesystem::path CliProgram() {
#ifdef _WIN32
    // Found from this test program's own place (BUILD\tests\PART\x.exe)
    // as a Windows path: the build's path is a POSIX one in a cross build,
    // which cmd.exe under Wine does not always resolve.
    std::wstring self(32768, L'\0');
    self.resize(::GetModuleFileNameW(nullptr, self.data(), static_cast<DWORD>(self.size())));
    return std::filesystem::path(self).parent_path().parent_path().parent_path() / "cli" /
           "varnex-cli.exe";
#else
    return std::filesystem::path(VARNEX_BINARY_DIR) / "cli" / "varnex-cli";
#endif
}

// A path (or any argument) as one word of the shell.
inline std::string Quoted(const std::string& sText) {
#ifdef _WIN32
    // As the C runtime splits a command line: backslashes are doubled where
    // a quote follows them, the closing one included ("C:\dir\" would
    // otherwise swallow it), and a quote inside is escaped.
    std::string quoted = "\"";
    std::size_t lSlashes = 0;
    for (char ch : sText) {
        if (ch == '\\') {
            ++lSlashes;
            continue;
        }
        quoted.append(ch == '"' ? 2 * lSlashes + 1 : lSlashes, '\\');
        lSlashes = 0;
        quoted.push_back(ch);
    }
    quoted.append(2 * lSlashes, '\\');
    return quoted + "\"";
#else
    std::string quoted = "'";
    for (char ch : sText)
        quoted += ch == '\'' ? std::string("'\\''") : std::string(1, ch);
    return quoted + "'";
#endif
}

// The empty input, as the shell names it.
#ifdef _WIN32
inline constexpr const char* kNoInput = "NUL";
#else
inline constexpr const char* kNoInput = "/dev/null";
#endif

// Console text with its lines ended as on POSIX: on Windows the C runtime
// ends each line written to the standard streams with CR LF.
inline std::string TextLines(std::string sText) {
#ifdef _WIN32
    std::string out;
    for (std::size_t i = 0; i < sText.size(); ++i)
        if (!(sText[i] == '\r' && i + 1 < sText.size() && sText[i + 1] == '\n'))
            out.push_back(sText[i]);
    return out;
#else
    return sText;
#endif
}

// Runs a command line in the shell; its exit status.
inline int RunShell(const std::string& sCommand) {
#ifdef _WIN32
    // cmd.exe takes off the first and the last quote of the line when it
    // holds more than two, so the whole line gets a pair of its own; and the
    // wide call keeps names outside the ANSI code page.
    return ::_wsystem(WideText("\"" + sCommand + "\"").c_str());
#else
    const int raw = std::system(sCommand.c_str());
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
#endif
}

// Runs `varnex-cli ARGS` (ARGS already in shell words), standard input
// empty, standard output to sStdout when given.
inline CliRun RunCli(const TempFolder& scratch, const std::string& sArgs,
                     const std::string& sStdout = {}) {
    const std::string out = scratch / ".stdout", err = scratch / ".stderr";
    CliRun r;
    r.status =
        RunShell(Quoted(PathText(CliProgram())) + " " + sArgs + " >" +
                 Quoted(sStdout.empty() ? out : sStdout) + " 2>" + Quoted(err) + " <" + kNoInput);
    if (sStdout.empty()) r.out = TextLines(ReadFile(out));
    r.err = TextLines(ReadFile(err));
    std::error_code ec;
    std::filesystem::remove(FsPath(out), ec);
    std::filesystem::remove(FsPath(err), ec);
    return r;
}

} // namespace varnex::test
