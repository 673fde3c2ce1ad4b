// The extended path form is string work alone, so its rules run here on
// every platform; the Windows test script drives the real calls with paths
// of more than 300 characters.

#include "LongPaths.h"

#include <gtest/gtest.h>

#include <string>

namespace varnex {
namespace {

// A folder chain of about n characters below sRoot, with backslashes.
std::wstring Deep(const std::wstring& sRoot, std::size_t n) {
    // Each step adds seven characters, so the result can pass n by up to six: from the
    // 14-character "\\server\share" root, 41 steps give 301 characters for n = 300.
    std::wstring path = sRoot;
    while (path.size() < n)
        path += L"\\folder";
    return path;
}

// One row for PathForFileCalls: sGiven is the path as the caller had it, sFull is its absolute
// form or empty when none is known, sExpected is what the file calls should get, and sWhat names
// the row in failure output.
struct FileCallCase {
    const char* sWhat;
    std::wstring sGiven;
    std::wstring sFull;
    std::wstring sExpected;
};

TEST(LongPaths, OnlyPathsPastTheOldLimitReachTheSystemInTheExtendedForm) {
    const std::wstring deep = Deep(L"C:\\Users\\\x0416\x0443\x043A", 300) + L"\\disk.opd";
    const std::wstring share = Deep(L"\\\\server\\share", 300) + L"\\disk.opd";
    // under is one character short of kLegacyPathLimit and at reaches it exactly. Together they
    // pin the boundary: a full path of kLegacyPathLimit characters or more takes the "\\?\"
    // prefix, and a shorter one is passed as given.
    std::wstring under(kLegacyPathLimit - 1, L'x');
    under.replace(0, 3, L"C:\\");
    const std::wstring at = under + L"y";
    // The length is judged on sFull, not sGiven, so a short relative name whose full form is long
    // comes back as that full form with the prefix. A long result also takes backslashes, and a
    // share becomes "\\?\UNC\" followed by the path without its two leading backslashes. Extended
    // and device paths are left as given, and so is any path whose sFull is empty.
    const FileCallCase cases[] = {
        {"a short relative name", L"disk.opd", L"C:\\work\\disk.opd", L"disk.opd"},
        {"a short path with slashes", L"C:/work/disk.opd", L"C:\\work\\disk.opd",
         L"C:/work/disk.opd"},
        {"one below the limit", under, under, under},
        {"at the limit", at, at, L"\\\\?\\" + at},
        {"a long drive path", deep, deep, L"\\\\?\\" + deep},
        {"a short name in a long current folder", L"disk.opd", deep, L"\\\\?\\" + deep},
        {"a long path given with slashes", L"C:/Users/x/../" + std::wstring(300, L'n'),
         L"C:/Users/" + std::wstring(300, L'n'), L"\\\\?\\C:\\Users\\" + std::wstring(300, L'n')},
        {"a long network path", share, share, L"\\\\?\\UNC\\" + share.substr(2)},
        {"an extended path is passed as given", L"\\\\?\\" + deep, L"\\\\?\\" + deep,
         L"\\\\?\\" + deep},
        {"a device stays a device", L"\\\\.\\fdraw0", L"\\\\.\\fdraw0", L"\\\\.\\fdraw0"},
        {"no absolute form known", L"disk.opd", L"", L"disk.opd"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PathForFileCalls(c.sGiven, c.sFull), c.sExpected) << c.sWhat;
}

TEST(LongPaths, FullPathsAreThoseNoCurrentFolderChanges) {
    for (const std::wstring& full :
         {std::wstring(L"C:\\x"), std::wstring(L"c:/x"), std::wstring(L"\\\\server\\share"),
          std::wstring(L"//server/share/x"), std::wstring(L"\\\\?\\C:\\x"),
          std::wstring(L"\\\\.\\fdraw0")})
        EXPECT_TRUE(IsFullPath(full)) << std::string(full.begin(), full.end());
    for (const std::wstring& relative :
         {std::wstring(L"disk.opd"), std::wstring(L"sub\\disk.opd"), std::wstring(L"C:disk.opd"),
          std::wstring(L"\\disks\\a.opd"), std::wstring(L"..\\a.opd"), std::wstring(L"")})
        EXPECT_FALSE(IsFullPath(relative)) << std::string(relative.begin(), relative.end());
}

TEST(LongPaths, NamesFromTheSystemComeBackWithoutTheExtendedPrefix) {
    struct {
        std::wstring sGiven;
        std::wstring sShown;
    } const cases[] = {
        {L"\\\\?\\C:\\work\\disk.opd", L"C:\\work\\disk.opd"},
        {L"\\\\?\\UNC\\server\\share\\disk.opd", L"\\\\server\\share\\disk.opd"},
        {L"\\\\?\\unc\\server\\share", L"\\\\server\\share"},
        // Forms that have no shorter spelling keep their prefix.
        {L"\\\\?\\Volume{0b1c}\\disk.opd", L"\\\\?\\Volume{0b1c}\\disk.opd"},
        {L"\\\\.\\COM1", L"\\\\.\\COM1"},
        {L"C:\\work\\disk.opd", L"C:\\work\\disk.opd"},
        {L"disk.opd", L"disk.opd"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(WithoutExtendedPrefix(c.sGiven), c.sShown);

    // What the file calls were given reads back as the path it came from.
    for (const std::wstring& full : {Deep(L"D:\\\x2019\x20AC", 400), Deep(L"\\\\nas\\backup", 400)})
        EXPECT_EQ(WithoutExtendedPrefix(PathForFileCalls(full, full)), full);
}

} // namespace
} // namespace varnex
