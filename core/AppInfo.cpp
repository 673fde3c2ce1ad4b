/*
 * Builds the program's title and version, then words them for captions and the VERSION macro.
 * BuildAppInfo takes them from macros fixed when the build is compiled. On Windows, ThisProgram
 * reads the running executable's version resource once and keeps it for the run, falling back to
 * the build's values.
 */
#include "AppInfo.h"

#ifdef _WIN32
#include "SystemEnvironment.h"
#include "WidePath.h"

#include "WindowsApi.h"

#include <cwchar>
#include <vector>
#endif

namespace varnex {

AppInfo BuildAppInfo() {
    return AppInfo{VARNEX_TITLE, VARNEX_VERSION_MAJOR, VARNEX_VERSION_MINOR, VARNEX_VERSION_PATCH};
}

#ifdef _WIN32

namespace {

// The resource is read in two calls: one asks for the block's size, the next fills a buffer of
// that size. A size of 0 means there is no resource to read, and the result is nothing.
std::optional<AppInfo> VersionResourceOfWide(const std::wstring& sPath) {
    DWORD dwHandle = 0;
    const DWORD dwSize = GetFileVersionInfoSizeW(sPath.c_str(), &dwHandle);
    if (dwSize == 0) return std::nullopt;
    std::vector<unsigned char> block(dwSize);
    if (!GetFileVersionInfoW(sPath.c_str(), 0, dwSize, block.data())) return std::nullopt;

    void* pValue = nullptr;
    UINT uLen = 0;
    // The root query gives the fixed part holding the numeric version. A value shorter than that
    // structure, or one without the expected signature, counts as no resource.
    if (!VerQueryValueW(block.data(), L"\\", &pValue, &uLen) || uLen < sizeof(VS_FIXEDFILEINFO))
        return std::nullopt;
    const auto* fixed = static_cast<const VS_FIXEDFILEINFO*>(pValue);
    if (fixed->dwSignature != 0xFEEF04BD) return std::nullopt;

    // The strings sit under the first language the resource lists; US
    // English in Unicode is what a resource without that list is read as.
    wchar_t sLang[9] = L"040904b0";
    // The translation table holds pairs of WORDs, a language and a code page. The first pair,
    // printed as eight hex digits, names the string table to search.
    if (VerQueryValueW(block.data(), L"\\VarFileInfo\\Translation", &pValue, &uLen) && uLen >= 4) {
        const auto* pair = static_cast<const WORD*>(pValue);
        swprintf(sLang, 9, L"%04x%04x", pair[0], pair[1]);
    }
    const std::wstring sKey = std::wstring(L"\\StringFileInfo\\") + sLang + L"\\ProductName";
    if (!VerQueryValueW(block.data(), sKey.c_str(), &pValue, &uLen) || uLen == 0)
        return std::nullopt;
    std::wstring sName(static_cast<const wchar_t*>(pValue));
    if (sName.empty()) return std::nullopt;

    // Major is the high word of the most significant DWORD and minor its low word. Revision is the
    // high word of the least significant DWORD; the low word beside it is not used.
    return AppInfo{Utf8FromWide(sName), static_cast<int>(HIWORD(fixed->dwFileVersionMS)),
                   static_cast<int>(LOWORD(fixed->dwFileVersionMS)),
                   static_cast<int>(HIWORD(fixed->dwFileVersionLS))};
}

} // namespace

std::optional<AppInfo> VersionResourceOf(const std::string& sPath) {
    return VersionResourceOfWide(WidePath(sPath));
}

AppInfo ThisProgram() {
    // A function-local static, so the resource is read on the first call only. A missing or
    // nameless resource gives the build's values for the whole run.
    static const AppInfo info =
        VersionResourceOf(SystemEnvironment().ExecutablePath()).value_or(BuildAppInfo());
    return info;
}

#else

AppInfo ThisProgram() {
    return BuildAppInfo();
}

#endif

std::string AppVersionText(const AppInfo& info) {
    return " v" + std::to_string(info.lMajor) + "." + std::to_string(info.lMinor) + "." +
           std::to_string(info.lRevision);
}

std::string VersionMacroText(const AppInfo& info) {
    return std::to_string(info.lMajor) + "." + std::to_string(info.lMinor) +
           std::to_string(info.lRevision);
}

} // namespace varnex
