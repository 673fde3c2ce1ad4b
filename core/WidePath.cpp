/*
 * Converts the program's UTF-8 path text to the forms the Windows file calls and std::filesystem
 * take, and converts names back. Text goes through ProgramTextToUtf8, then UTF-16.
 * GetFullPathNameW resolves the path, and the result goes with the converted text to
 * PathForFileCalls. PathText strips the extended prefix before converting back. On other systems
 * paths pass through as the bytes they are.
 */
#include "WidePath.h"

#ifdef _WIN32
#include "LongPaths.h"
#include "TextEncoding.h"

#include "WindowsApi.h"
#endif

namespace varnex {

#ifdef _WIN32

std::wstring WideText(std::string_view sText) {
    const std::string utf8 = ProgramTextToUtf8(sText);
    if (utf8.empty()) return {};
    // The first call, with no buffer, only measures the UTF-16 length; the second fills a string
    // of exactly that size.
    const int n =
        ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(n), L'\0');
    ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), wide.data(), n);
    return wide;
}

std::wstring FullPathOf(const std::wstring& sWide) {
    std::wstring full(512, L'\0');
    DWORD n =
        ::GetFullPathNameW(sWide.c_str(), static_cast<DWORD>(full.size()), full.data(), nullptr);
    // When 512 characters are too few, n is the size needed including the terminator, so the
    // second call fits and returns the length without it.
    if (n >= full.size()) {
        full.resize(n);
        n = ::GetFullPathNameW(sWide.c_str(), static_cast<DWORD>(full.size()), full.data(),
                               nullptr);
    }
    // A failed call returns 0, and a result not below the size means the path grew between the
    // calls; both leave an empty string.
    full.resize(n < full.size() ? n : 0);
    return full;
}

std::wstring WidePath(std::string_view sPath) {
    const std::wstring wide = WideText(sPath);
    // Empty text and paths already in extended or device form are returned as converted, without
    // resolving.
    if (wide.empty() || IsExtendedOrDevicePath(wide)) return wide;
    return PathForFileCalls(wide, FullPathOf(wide));
}

std::string Utf8FromWide(std::wstring_view sWide) {
    if (sWide.empty()) return {};
    const int n = ::WideCharToMultiByte(CP_UTF8, 0, sWide.data(), static_cast<int>(sWide.size()),
                                        nullptr, 0, nullptr, nullptr);
    std::string utf8(static_cast<std::size_t>(n), '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, sWide.data(), static_cast<int>(sWide.size()), utf8.data(), n,
                          nullptr, nullptr);
    return utf8;
}

std::filesystem::path FsPath(std::string_view sPath) {
    // A relative path stays relative here, so that it still joins onto a
    // folder (folder / name) as it was written; only a full one takes the
    // extended form. (std::filesystem resolves a relative one itself.)
    const std::wstring wide = WideText(sPath);
    if (!IsFullPath(wide)) return std::filesystem::path(wide);
    return std::filesystem::path(PathForFileCalls(wide, FullPathOf(wide)));
}

std::string PathText(const std::filesystem::path& path) {
    return Utf8FromWide(WithoutExtendedPrefix(path.native()));
}

#else

std::filesystem::path FsPath(std::string_view sPath) {
    return std::filesystem::path(std::string(sPath));
}

std::string PathText(const std::filesystem::path& path) {
    return path.string();
}

#endif

} // namespace varnex
