/*
 * Rewrites Windows wide paths into and out of the extended form by the root kind ParseWindowsRoot
 * reports. PathForFileCalls chooses between the given path and the extended full one by length.
 * WithoutExtendedPrefix removes only what ExtendedLengthPath adds.
 */
#include "LongPaths.h"

#include "PathRoots.h"

#include <algorithm>

namespace varnex {

namespace {

constexpr std::wstring_view kExtended = L"\\\\?\\";
constexpr std::wstring_view kExtendedUnc = L"\\\\?\\UNC\\";

bool IsSlash(wchar_t ch) {
    return ch == L'\\' || ch == L'/';
}

// "C:\..." (or "C:/...")
bool IsDrivePath(std::wstring_view s) {
    return ParseWindowsRoot(s).Kind == WindowsRootKind::Drive;
}

// "\\server\share..." with a server name, not a prefix of another form
bool IsNetworkPath(std::wstring_view s) {
    // ParseWindowsRoot also reports Share for starts such as "\\\x" or "\\?x", so the third
    // character must be a name character for this to be a server path.
    return ParseWindowsRoot(s).Kind == WindowsRootKind::Share && s.size() >= 3 && !IsSlash(s[2]) &&
           s[2] != L'?' && s[2] != L'.';
}

std::wstring WithBackslashes(std::wstring_view s) {
    std::wstring out(s);
    std::replace(out.begin(), out.end(), L'/', L'\\');
    return out;
}

} // namespace

bool IsExtendedOrDevicePath(std::wstring_view sPath) {
    // The system reads "\\?\" and "\\.\" with either slash at the start.
    const WindowsRootKind kind = ParseWindowsRoot(sPath).Kind;
    return kind == WindowsRootKind::ExtendedDrive || kind == WindowsRootKind::ExtendedShare ||
           kind == WindowsRootKind::Device;
}

bool IsFullPath(std::wstring_view sPath) {
    return IsExtendedOrDevicePath(sPath) || IsDrivePath(sPath) || IsNetworkPath(sPath);
}

std::wstring ExtendedLengthPath(std::wstring_view sFull) {
    if (IsExtendedOrDevicePath(sFull)) return std::wstring(sFull);
    if (IsDrivePath(sFull)) return std::wstring(kExtended) + WithBackslashes(sFull);
    // The two leading separators are dropped, so "\\srv\sh\f" becomes "\\?\UNC\srv\sh\f".
    if (IsNetworkPath(sFull)) return std::wstring(kExtendedUnc) + WithBackslashes(sFull.substr(2));
    return std::wstring(sFull);
}

std::wstring PathForFileCalls(std::wstring_view sGiven, std::wstring_view sFull) {
    // Compares the full path's length: a 247-unit full path passes as given; one of 248 units gets
    // the extended form.
    if (IsExtendedOrDevicePath(sGiven) || sFull.size() < kLegacyPathLimit)
        return std::wstring(sGiven);
    return ExtendedLengthPath(sFull);
}

std::wstring WithoutExtendedPrefix(std::wstring_view sPath) {
    // Only the prefix ExtendedLengthPath adds: "\\.\" names a device.
    if (!sPath.starts_with(kExtended)) return std::wstring(sPath);
    const WindowsRootKind kind = ParseWindowsRoot(sPath).Kind;
    // "\\?\UNC\srv\sh" becomes "\\" followed by "srv\sh".
    if (kind == WindowsRootKind::ExtendedShare)
        return L"\\\\" + std::wstring(sPath.substr(kExtendedUnc.size()));
    // The prefix is removed only before "C:\"; "\\?\C:x" keeps it, since without it the path would
    // name the drive's current folder.
    if (kind == WindowsRootKind::ExtendedDrive && IsDrivePath(sPath.substr(kExtended.size())))
        return std::wstring(sPath.substr(kExtended.size()));
    return std::wstring(sPath);
}

} // namespace varnex
