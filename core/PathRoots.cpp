#include "PathRoots.h"

#include "AsciiText.h"

namespace varnex {

namespace {

bool IsSeparator(char ch, HostPlatform ePlatform) {
    return ch == '/' || (ePlatform == HostPlatform::Windows && ch == '\\');
}

bool IsLetter(char ch) {
    return (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z');
}

// "C:\" or "C:" at the start of s; 0 when s does not start with a drive.
std::size_t DriveLength(std::string_view s) {
    if (s.size() < 2 || !IsLetter(s[0]) || s[1] != ':') return 0;
    return s.size() >= 3 && IsSeparator(s[2], HostPlatform::Windows) ? 3 : 2;
}

// Past the separator that ends the name starting at `from`, or the end.
std::size_t PastName(std::string_view s, std::size_t from) {
    while (from < s.size() && !IsSeparator(s[from], HostPlatform::Windows))
        ++from;
    return from < s.size() ? from + 1 : from;
}

// "server\share\" at the start of s (what follows the two leading
// separators of a network path); a path cut short is all root.
std::size_t ShareLength(std::string_view s) {
    return PastName(s, PastName(s, 0));
}

bool StartsWithNoCase(std::string_view s, std::string_view sPrefix) {
    if (s.size() < sPrefix.size()) return false;
    for (std::size_t i = 0; i < sPrefix.size(); ++i) {
        if (UpperAscii(s[i]) != sPrefix[i]) return false;
    }
    return true;
}

std::size_t WindowsRootLength(std::string_view s) {
    const auto sep = [&](std::size_t i) {
        return i < s.size() && IsSeparator(s[i], HostPlatform::Windows);
    };
    if (const std::size_t drive = DriveLength(s)) return drive;
    if (!sep(0)) return 0;
    if (!sep(1)) return 1;
    // "\\?\C:\...", "\\?\UNC\server\share\...", "\\.\device\..."
    if (s.size() >= 4 && (s[2] == '?' || s[2] == '.') && sep(3)) {
        const std::string_view rest = s.substr(4);
        if (const std::size_t drive = DriveLength(rest)) return 4 + drive;
        if (StartsWithNoCase(rest, "UNC") && rest.size() >= 4 &&
            IsSeparator(rest[3], HostPlatform::Windows))
            return 8 + ShareLength(rest.substr(4));
        return 4 + PastName(rest, 0);
    }
    return 2 + ShareLength(s.substr(2));
}

} // namespace

std::size_t RootLength(std::string_view sPath, HostPlatform ePlatform) {
    if (ePlatform == HostPlatform::Windows) return WindowsRootLength(sPath);
    std::size_t n = 0;
    while (n < sPath.size() && sPath[n] == '/')
        ++n;
    return n;
}

std::string ParentFolder(std::string_view sPath, HostPlatform ePlatform) {
    const std::size_t root = RootLength(sPath, ePlatform);
    const auto sep = [&](std::size_t i) { return IsSeparator(sPath[i], ePlatform); };
    // Separators doubled or at the end name no folder of their own.
    std::size_t end = sPath.size();
    while (end > root && sep(end - 1))
        --end;
    if (end <= root) return {};
    while (end > root && !sep(end - 1))
        --end;
    while (end > root && sep(end - 1))
        --end;
    return std::string(sPath.substr(0, end));
}

} // namespace varnex
