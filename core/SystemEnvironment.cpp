/*
 * Answers the IEnvironment questions from the live process: variables, command line, the program's
 * own path, host name and weekday names. Windows goes through the wide API and converts to UTF-8,
 * while other systems use /proc and POSIX calls. Arguments captured by the second constructor take
 * the place of the system's command line, and argv[0] is the fallback for the program's path.
 */
#include "SystemEnvironment.h"

#include "LongPaths.h"
#include "PathRoots.h"
#include "PathSeparator.h"
#include "WeekdayNames.h"
#include "WidePath.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#ifdef _WIN32
#include "WindowsApi.h"
#else
#include <unistd.h>
#endif

namespace varnex {

SystemEnvironment::SystemEnvironment(int argc, const char* const* argv) {
    std::string line;
    // Arguments are joined by single spaces without quoting, and a null entry counts as empty.
    // Even an argc of zero stores an empty line, so only the default constructor leaves the system
    // to be asked.
    for (int i = 0; i < argc; ++i) {
        if (i > 0) line.push_back(' ');
        line += argv[i] ? argv[i] : "";
    }
    m_sCommandLine = line;
    if (argc > 0 && argv[0]) m_sArgv0 = argv[0];
}

std::string SystemEnvironment::Variable(const std::string& sName) const {
#ifdef _WIN32
    // The wide call, in UTF-8 as every path inside the program: a folder
    // such as %APPDATA% may hold letters of no ANSI code page.
    const std::wstring name = WideText(sName);
    std::wstring value(256, L'\0');
    DWORD n = GetEnvironmentVariableW(name.c_str(), value.data(), static_cast<DWORD>(value.size()));
    // A buffer that is too small makes the call return the size needed, terminator included. A
    // 300-character value gives 301, and the second call then fills the enlarged buffer and
    // returns 300.
    if (n >= value.size()) {
        value.resize(n);
        n = GetEnvironmentVariableW(name.c_str(), value.data(), static_cast<DWORD>(value.size()));
    }
    // A result that is not below the buffer size, or 0 for a missing variable, leaves empty text.
    value.resize(n < value.size() ? n : 0);
    return Utf8FromWide(value);
#else
    const char* value = std::getenv(sName.c_str());
    // An unset variable and an empty one both read as empty text.
    return value ? std::string(value) : std::string();
#endif
}

std::string SystemEnvironment::CommandLine() const {
    if (m_sCommandLine) return *m_sCommandLine;
#ifdef _WIN32
    return Utf8FromWide(GetCommandLineW());
#else
    // Linux keeps the arguments NUL-separated; they are joined by spaces as
    // a Windows command line would show them.
    std::ifstream in("/proc/self/cmdline", std::ios::binary);
    std::string line{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    while (!line.empty() && line.back() == '\0')
        line.pop_back();
    for (char& ch : line)
        if (ch == '\0') ch = ' ';
    return line;
#endif
}

std::string SystemEnvironment::ExecutablePath() const {
#ifdef _WIN32
    std::wstring path(MAX_PATH, L'\0');
    // A result that fills the whole buffer may be cut short, so the buffer doubles until the path
    // fits; a failed call falls back on argv[0].
    for (;;) {
        const DWORD n = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (n == 0) break;
        if (n < path.size()) {
            path.resize(n);
            return Utf8FromWide(WithoutExtendedPrefix(path));
        }
        path.resize(path.size() * 2);
    }
#else
    std::error_code ec;
    const auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec) return self.string();
#endif
    if (m_sArgv0.empty()) return {};
    std::error_code ec2;
    // The path is resolved against the current folder at the time of the call; if that fails,
    // argv[0] is returned as given.
    const auto absolute = std::filesystem::absolute(FsPath(m_sArgv0), ec2);
    return ec2 ? m_sArgv0 : PathText(absolute);
}

std::string SystemEnvironment::ExecutableFolder() const {
    // A program in a root keeps the root's own separator ("/", "C:",
    // "\\server\share\").
    return ParentFolder(ExecutablePath());
}

std::string SystemEnvironment::ExecutableName() const {
    const std::string path = ExecutablePath();
    const auto pos = LastSeparator(path);
    return pos == std::string::npos ? path : path.substr(pos + 1);
}

std::string SystemEnvironment::HostName() const {
#ifdef _WIN32
    wchar_t name[MAX_COMPUTERNAME_LENGTH + 1];
    DWORD size = MAX_COMPUTERNAME_LENGTH + 1;
    if (GetComputerNameW(name, &size)) return Utf8FromWide(std::wstring_view(name, size));
    return {};
#else
    char name[256] = {};
    // The call is given one byte less than the buffer, so the zeroed last byte still ends a name
    // that fills it.
    if (gethostname(name, sizeof name - 1) != 0) return {};
    return name;
#endif
}

std::string SystemEnvironment::WeekdayAbbreviation(int lWeekday) const {
    return SystemWeekdayAbbreviation(lWeekday);
}

} // namespace varnex
