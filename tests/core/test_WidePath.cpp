// Names outside ASCII through the real file store: on Windows every call
// converts the UTF-8 name to UTF-16, and a call that converted otherwise
// would look at a different file than its neighbours.

#include "AppPaths.h"
#include "CoreFakes.h"
#include "FolderTree.h"
#include "PathSeparator.h"
#include "WidePath.h"
#include "WindowsApi.h"
#include "clsLocalLogger.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace varnex::test {
namespace {

namespace fs = std::filesystem;

// "’" and "€" lie in Windows-1252's 0x80..0x9F, where its ANSI calls and a
// byte-for-code-point conversion part ways; "Ж" is in no Western code page.
const std::string kFolder = "\xE2\x80\x99\xE2\x82\xAC\xD0\x96";

// The name as the system lists it, in UTF-8 by the standard library's own
// conversion rather than the program's.
std::string ListedName(const fs::directory_entry& e) {
    const std::u8string name = e.path().filename().u8string();
    return std::string(name.begin(), name.end());
}

TEST(WidePath, NamesOutsideAsciiReachTheSameFileInEveryCall) {
    TempFolder dir;
    LocalFileStore store;
    const std::string folder = dir / kFolder;
    const std::string file = JoinPath(JoinPath(folder, "sub"), kFolder + ".tap");
    ASSERT_TRUE(MakeFolderTree(store, JoinPath(folder, "sub")));
    EXPECT_TRUE(store.DirectoryExists(folder));

    EXPECT_FALSE(store.Exists(file));
    store.Replace(file, "first");
    EXPECT_TRUE(store.Exists(file));
    EXPECT_EQ(store.KindOf(file), FileKind::Regular);
    EXPECT_EQ(store.Length(file), 5u);
    store.Update(file, [](std::string_view sOld, bool bExisted) {
        EXPECT_TRUE(bExisted);
        return std::string(sOld) + "+second";
    });
    store.Append(file, "+third");
    EXPECT_EQ(store.Read(file, 100), "first+second+third");
    EXPECT_TRUE(store.IsDirectoryWritable(folder));

    // What the system holds is the name itself, not a code page's reading
    // of its bytes, and the side files of the writes are gone.
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(FsPath(JoinPath(folder, "sub"))))
        names.push_back(ListedName(e));
    EXPECT_EQ(names, std::vector<std::string>{kFolder + ".tap"});
    std::vector<std::string> top;
    for (const auto& e : fs::directory_iterator(FsPath(dir.Path())))
        top.push_back(ListedName(e));
    EXPECT_EQ(top, std::vector<std::string>{kFolder});
    EXPECT_EQ(PathText(FsPath(file)), file);
}

TEST(WidePath, BytesThatAreNoUtf8AreReadAsWindows1252OnWindows) {
    TempFolder dir;
    LocalFileStore store;
    // 0x92 is "’" in Windows-1252, and no UTF-8 sequence.
    store.Replace(dir / "a\x92.bin", "x");
    const bool bSameFile = store.Exists(dir / "a\xE2\x80\x99.bin");
#ifdef _WIN32
    EXPECT_TRUE(bSameFile) << "the byte reads as the character it is in the program's text";
#else
    EXPECT_FALSE(bSameFile) << "POSIX names are bytes, taken as they are";
#endif
    EXPECT_EQ(store.Read(dir / "a\x92.bin", 10), "x");
}

// Every kind of file call on a path past Windows' old limit of 260
// characters; on Windows these reach the system in the extended form.
TEST(WidePath, PathsLongerThanTheOldLimitWorkInEveryCall) {
    TempFolder dir;
    LocalFileStore store;
    std::string folder = dir.Path();
    while (folder.size() < 320)
        folder = JoinPath(folder, kFolder + " folder");
    const std::string file = JoinPath(folder, kFolder + ".tap");
    ASSERT_TRUE(MakeFolderTree(store, folder));
    EXPECT_TRUE(store.IsDirectoryWritable(folder));
    store.Replace(file, "first");
    store.Update(file, [](std::string_view sOld, bool) { return std::string(sOld) + "+second"; });
    store.Append(file, "+third");
    EXPECT_EQ(store.Read(file, 100), "first+second+third");
    EXPECT_EQ(store.Length(file), 18u);
    EXPECT_EQ(store.KindOf(file), FileKind::Regular);
    EXPECT_EQ(PathText(FsPath(file)), file) << "the program's text never holds the extended form";

    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(FsPath(folder)))
        names.push_back(ListedName(e));
    EXPECT_EQ(names, std::vector<std::string>{kFolder + ".tap"}) << "no side file left behind";
#ifdef _WIN32
    // The extended form is Windows' own need; Wine has no old limit and was
    // seen to hand such a name on in its plain form.
    if (!::GetProcAddress(::GetModuleHandleW(L"ntdll.dll"), "wine_get_version")) {
        EXPECT_EQ(WidePath(file).substr(0, 4), L"\\\\?\\");
        EXPECT_EQ(WidePath(dir / "short.tap"), WideText(dir / "short.tap"))
            << "a short path reaches the system as it is";
    }
#endif
}

// A portable copy in the root of a drive keeps its settings there and makes
// its log's day folder right below it. The Windows test script maps a drive
// to a scratch folder and names its root here; no test may write to the
// root of a real drive.
TEST(DriveRoot, SettingsAndLogLiveInTheRoot) {
    const char* sRoot = std::getenv("VARNEX_TEST_DRIVE_ROOT");
    if (sRoot == nullptr || *sRoot == '\0')
        GTEST_SKIP() << "VARNEX_TEST_DRIVE_ROOT names no scratch drive root";
    const std::string root = sRoot;
    FakeClock clock;
    FakeEnvironment env;
    env.sExeFolder = root;
    LocalFileStore store;
    const AppPaths paths = DecideAppPaths(env, store);
    EXPECT_TRUE(paths.bPortable);
    store.Replace(paths.sIniFilePath, "[Log]\r\n");
    EXPECT_EQ(store.Read(JoinPath(root, "Varnex.Ini"), 100), "[Log]\r\n");

    clsLocalLogger log(MacroContext{clock, env, store});
    log.SetLogRootFolder(paths.sLogRootFolder);
    log.SetLogFileName(kFolder);
    ASSERT_TRUE(log.LogThis("from the root", 3, false));
    const std::string day = JoinPath(root, "20240131");
    EXPECT_TRUE(store.DirectoryExists(day));
    EXPECT_TRUE(store.FileExists(JoinPath(day, kFolder + ".Txt")));
}

} // namespace
} // namespace varnex::test
