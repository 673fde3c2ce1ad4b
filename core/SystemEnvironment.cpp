#include "SystemEnvironment.h"

#include "PathSeparator.h"
#include "WeekdayNames.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#ifdef _WIN32
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#else
#include <unistd.h>
#endif

namespace varnex {

SystemEnvironment::SystemEnvironment(int argc, const char* const* argv) {
    std::string line;
    for (int i = 0; i < argc; ++i) {
        if (i > 0) line.push_back(' ');
        line += argv[i] ? argv[i] : "";
    }
    m_sCommandLine = line;
    if (argc > 0 && argv[0]) m_sArgv0 = argv[0];
}

std::string SystemEnvironment::Variable(const std::string& sName) const {
#ifdef _WIN32
    // The ANSI call gives the value in the system code page, as the rest of
    // the program's 8-bit text.
    char buffer[512];
    DWORD n = GetEnvironmentVariableA(sName.c_str(), buffer, sizeof buffer);
    if (n == 0) return {};
    if (n < sizeof buffer) return std::string(buffer, n);
    std::string value(n, '\0');
    n = GetEnvironmentVariableA(sName.c_str(), value.data(), static_cast<DWORD>(value.size()));
    value.resize(n < value.size() ? n : 0);
    return value;
#else
    const char* value = std::getenv(sName.c_str());
    return value ? std::string(value) : std::string();
#endif
}

std::string SystemEnvironment::CommandLine() const {
    if (m_sCommandLine) return *m_sCommandLine;
#ifdef _WIN32
    return GetCommandLineA();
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
    std::string path(MAX_PATH, '\0');
    for (;;) {
        const DWORD n = GetModuleFileNameA(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (n == 0) break;
        if (n < path.size()) {
            path.resize(n);
            return path;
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
    const auto absolute = std::filesystem::absolute(m_sArgv0, ec2);
    return ec2 ? m_sArgv0 : absolute.string();
}

std::string SystemEnvironment::ExecutableFolder() const {
    const std::string path = ExecutablePath();
    const auto pos = LastSeparator(path);
    if (pos == std::string::npos) return {};
    // A program in the root keeps the root's own separator ("/", "C:\").
    if (pos == 0 || (pos > 0 && path[pos - 1] == ':')) return path.substr(0, pos + 1);
    return path.substr(0, pos);
}

std::string SystemEnvironment::ExecutableName() const {
    const std::string path = ExecutablePath();
    const auto pos = LastSeparator(path);
    return pos == std::string::npos ? path : path.substr(pos + 1);
}

std::string SystemEnvironment::HostName() const {
#ifdef _WIN32
    char name[MAX_COMPUTERNAME_LENGTH + 1];
    DWORD size = sizeof name;
    if (GetComputerNameA(name, &size)) return std::string(name, size);
    return {};
#else
    char name[256] = {};
    if (gethostname(name, sizeof name - 1) != 0) return {};
    return name;
#endif
}

std::string SystemEnvironment::WeekdayAbbreviation(int lWeekday) const {
    return SystemWeekdayAbbreviation(lWeekday);
}

} // namespace varnex
