#include "PathRoots.h"

#include "AsciiText.h"

#include <cstdint>

namespace varnex {

namespace {

template <class Ch> bool IsWindowsSeparator(Ch ch) {
    return ch == Ch('/') || ch == Ch('\\');
}

template <class Ch> bool IsLetter(Ch ch) {
    return (ch >= Ch('A') && ch <= Ch('Z')) || (ch >= Ch('a') && ch <= Ch('z'));
}

// "C:\" or "C:" at the start of s; 0 when s does not start with a drive.
template <class Ch> std::size_t DriveLength(std::basic_string_view<Ch> s) {
    if (s.size() < 2 || !IsLetter(s[0]) || s[1] != Ch(':')) return 0;
    return s.size() >= 3 && IsWindowsSeparator(s[2]) ? 3 : 2;
}

// Past the separator that ends the name starting at `from`, or the end.
template <class Ch> std::size_t PastName(std::basic_string_view<Ch> s, std::size_t from) {
    while (from < s.size() && !IsWindowsSeparator(s[from]))
        ++from;
    return from < s.size() ? from + 1 : from;
}

// "server\share\" at the start of s (what follows the two leading
// separators of a network path, or "UNC\" of an extended one).
template <class Ch> std::size_t ShareLength(std::basic_string_view<Ch> s) {
    return PastName(s, PastName(s, 0));
}

// "UNC" then a separator, in any letter case.
template <class Ch> bool StartsWithUnc(std::basic_string_view<Ch> s) {
    constexpr char kUnc[] = "UNC";
    if (s.size() < 4 || !IsWindowsSeparator(s[3])) return false;
    for (std::size_t i = 0; i < 3; ++i) {
        const auto code = static_cast<std::uint32_t>(s[i]);
        if (code > 0x7F || UpperAscii(static_cast<char>(code)) != kUnc[i]) return false;
    }
    return true;
}

template <class Ch> WindowsRoot ParseRoot(std::basic_string_view<Ch> s) {
    const auto sep = [&](std::size_t i) { return i < s.size() && IsWindowsSeparator(s[i]); };
    if (const std::size_t drive = DriveLength(s))
        return {drive == 3 ? WindowsRootKind::Drive : WindowsRootKind::DriveRelative, drive};
    if (!sep(0)) return {};
    if (!sep(1)) return {WindowsRootKind::CurrentDrive, 1};
    // "\\?\C:\...", "\\?\UNC\server\share\...", "\\.\device\..."
    if (s.size() >= 4 && (s[2] == Ch('?') || s[2] == Ch('.')) && sep(3)) {
        const std::basic_string_view<Ch> rest = s.substr(4);
        if (const std::size_t drive = DriveLength(rest))
            return {WindowsRootKind::ExtendedDrive, 4 + drive};
        if (StartsWithUnc(rest))
            return {WindowsRootKind::ExtendedShare, 8 + ShareLength(rest.substr(4))};
        return {WindowsRootKind::Device, 4 + PastName(rest, 0)};
    }
    return {WindowsRootKind::Share, 2 + ShareLength(s.substr(2))};
}

bool IsSeparator(char ch, HostPlatform ePlatform) {
    return ch == '/' || (ePlatform == HostPlatform::Windows && ch == '\\');
}

} // namespace

WindowsRoot ParseWindowsRoot(std::string_view sPath) {
    return ParseRoot(sPath);
}

WindowsRoot ParseWindowsRoot(std::wstring_view sPath) {
    return ParseRoot(sPath);
}

std::size_t RootLength(std::string_view sPath, HostPlatform ePlatform) {
    if (ePlatform == HostPlatform::Windows) return ParseRoot(sPath).Length;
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
