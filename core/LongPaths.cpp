#include "LongPaths.h"

#include <algorithm>

namespace varnex {

namespace {

constexpr std::wstring_view kExtended = L"\\\\?\\";
constexpr std::wstring_view kExtendedUnc = L"\\\\?\\UNC\\";

bool IsSlash(wchar_t ch) {
    return ch == L'\\' || ch == L'/';
}

bool IsLetter(wchar_t ch) {
    return (ch >= L'A' && ch <= L'Z') || (ch >= L'a' && ch <= L'z');
}

// "C:\..." (or "C:/...")
bool IsDrivePath(std::wstring_view s) {
    return s.size() >= 3 && IsLetter(s[0]) && s[1] == L':' && IsSlash(s[2]);
}

// "\\server\share..." with a server name, not a prefix of another form
bool IsNetworkPath(std::wstring_view s) {
    return s.size() >= 3 && IsSlash(s[0]) && IsSlash(s[1]) && !IsSlash(s[2]) && s[2] != L'?' &&
           s[2] != L'.';
}

std::wstring WithBackslashes(std::wstring_view s) {
    std::wstring out(s);
    std::replace(out.begin(), out.end(), L'/', L'\\');
    return out;
}

bool StartsWithNoCase(std::wstring_view s, std::wstring_view prefix) {
    if (s.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        wchar_t a = s[i], b = prefix[i];
        if (a >= L'a' && a <= L'z') a = static_cast<wchar_t>(a - L'a' + L'A');
        if (b >= L'a' && b <= L'z') b = static_cast<wchar_t>(b - L'a' + L'A');
        if (a != b) return false;
    }
    return true;
}

} // namespace

bool IsExtendedOrDevicePath(std::wstring_view sPath) {
    // The system reads "\\?\" and "\\.\" with either slash at the start.
    return sPath.size() >= 4 && IsSlash(sPath[0]) && IsSlash(sPath[1]) &&
           (sPath[2] == L'?' || sPath[2] == L'.') && IsSlash(sPath[3]);
}

bool IsFullPath(std::wstring_view sPath) {
    return IsExtendedOrDevicePath(sPath) || IsDrivePath(sPath) || IsNetworkPath(sPath);
}

std::wstring ExtendedLengthPath(std::wstring_view sFull) {
    if (IsExtendedOrDevicePath(sFull)) return std::wstring(sFull);
    if (IsDrivePath(sFull)) return std::wstring(kExtended) + WithBackslashes(sFull);
    if (IsNetworkPath(sFull)) return std::wstring(kExtendedUnc) + WithBackslashes(sFull.substr(2));
    return std::wstring(sFull);
}

std::wstring PathForFileCalls(std::wstring_view sGiven, std::wstring_view sFull) {
    if (IsExtendedOrDevicePath(sGiven) || sFull.size() < kLegacyPathLimit)
        return std::wstring(sGiven);
    return ExtendedLengthPath(sFull);
}

std::wstring WithoutExtendedPrefix(std::wstring_view sPath) {
    if (StartsWithNoCase(sPath, kExtendedUnc))
        return L"\\\\" + std::wstring(sPath.substr(kExtendedUnc.size()));
    if (sPath.starts_with(kExtended) && IsDrivePath(sPath.substr(kExtended.size())))
        return std::wstring(sPath.substr(kExtended.size()));
    return std::wstring(sPath);
}

} // namespace varnex
