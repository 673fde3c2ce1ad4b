// Roots and parents of paths by the rules of both platforms, and the folder
// walk that must stop at a drive root or a network share.

#include "FileErrors.h"
#include "FolderTree.h"
#include "PathRoots.h"
#include "PathSeparator.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <set>
#include <string>
#include <vector>

namespace varnex {
namespace {

// One table row: lRoot is the expected RootLength and sParent the expected ParentFolder. An empty
// parent means the path has none to walk up to.
struct PathCase {
    HostPlatform ePlatform;
    const char* sPath;
    std::size_t lRoot;
    const char* sParent;
};

constexpr auto W = HostPlatform::Windows;
constexpr auto P = HostPlatform::Posix;

// Trailing and doubled separators are dropped before the parent is taken, but the parent of a
// root's child keeps the root's own separator ("C:\" for "C:\20261213"). A share root is 14
// characters for "\\server\share" and 15 with its trailing separator; "\\?\UNC\server\share\" is 8
// + 6 + 1 + 5 + 1 = 21. Under POSIX only "/" separates, so Windows forms have no root and no
// parent.
const PathCase kPathCases[] = {
    {W, "C:\\", 3, ""},
    {W, "C:\\20261213", 3, "C:\\"},
    {W, "C:\\Logs\\20261213\\", 3, "C:\\Logs"},
    {W, "c:/Logs/x", 3, "c:/Logs"},
    {W, "C:", 2, ""},
    {W, "C:Logs", 2, "C:"},
    {W, "\\Logs\\x", 1, "\\Logs"},
    {W, "\\\\server\\share", 14, ""},
    {W, "\\\\server\\share\\", 15, ""},
    {W, "\\\\server\\share\\Logs", 15, "\\\\server\\share\\"},
    {W, "\\\\server\\share\\Logs\\x", 15, "\\\\server\\share\\Logs"},
    {W, "\\\\server", 8, ""},
    {W, "//server/share/Logs", 15, "//server/share/"},
    {W, "\\\\?\\C:\\Logs", 7, "\\\\?\\C:\\"},
    {W, "\\\\?\\UNC\\server\\share\\Logs", 21, "\\\\?\\UNC\\server\\share\\"},
    {W, "\\\\.\\A:", 6, ""},
    {W, "Logs\\\\x\\\\", 0, "Logs"},
    {W, "Logs", 0, ""},
    {W, "", 0, ""},
    {P, "/", 1, ""},
    {P, "/Logs", 1, "/"},
    {P, "/var//Logs//", 1, "/var"},
    {P, "//", 2, ""},
    {P, "a/b", 0, "a"},
    {P, "nosep", 0, ""},
    {P, "C:\\Logs", 0, ""},
    {P, "\\\\server\\share\\x", 0, ""},
};

class PathRootsTable : public ::testing::TestWithParam<PathCase> {};

TEST_P(PathRootsTable, RootAndParent) {
    const PathCase& c = GetParam();
    EXPECT_EQ(RootLength(c.sPath, c.ePlatform), c.lRoot);
    EXPECT_EQ(ParentFolder(c.sPath, c.ePlatform), c.sParent);
}

INSTANTIATE_TEST_SUITE_P(BothPlatforms, PathRootsTable, ::testing::ValuesIn(kPathCases));

// The same paths go through the narrow ParseWindowsRoot, the wide ParseWindowsRoot and RootLength,
// so all three must agree. In "\\?\UNCx\y" the UNC is not followed by a separator, so it parses as
// a device whose root runs through the next separator, 9 characters.
TEST(PathRoots, WideAndNarrowPathsHaveOneRootRule) {
    using K = WindowsRootKind;
    const struct {
        const char* sPath;
        K eKind;
        std::size_t lLength;
    } cases[] = {
        {"dir\\file", K::None, 0},
        {"\\dir", K::CurrentDrive, 1},
        {"C:dir", K::DriveRelative, 2},
        {"c:/dir", K::Drive, 3},
        {"\\\\server\\share\\dir", K::Share, 15},
        {"//server/share", K::Share, 14},
        {"\\\\?\\C:\\dir", K::ExtendedDrive, 7},
        {"\\\\?\\unc\\server\\share\\x", K::ExtendedShare, 21},
        {"\\\\.\\COM1", K::Device, 8},
        {"\\\\?\\UNCx\\y", K::Device, 9},
    };
    for (const auto& c : cases) {
        const std::string sNarrow = c.sPath;
        // Widening byte by byte gives the same text only because every path in the table is ASCII.
        const std::wstring sWide(sNarrow.begin(), sNarrow.end());
        for (const WindowsRoot root : {ParseWindowsRoot(sNarrow), ParseWindowsRoot(sWide)}) {
            EXPECT_EQ(root.Kind, c.eKind) << c.sPath;
            EXPECT_EQ(root.Length, c.lLength) << c.sPath;
        }
        EXPECT_EQ(RootLength(sNarrow, HostPlatform::Windows), c.lLength) << c.sPath;
    }
}

// Under Windows every forward slash becomes a backslash and all other bytes, UTF-8 ones included,
// pass unchanged. Under POSIX the path comes back as given, backslashes and all.
TEST(ShownPath, UsesThePlatformsOwnSeparator) {
    const struct {
        HostPlatform ePlatform;
        const char* sGiven;
        const char* sShown;
    } cases[] = {
        // As Qt's file dialogs and drops give Windows paths.
        {W, "Z:/tmp/\xD0\x96\xE2\x80\x99s/demo.opd", "Z:\\tmp\\\xD0\x96\xE2\x80\x99s\\demo.opd"},
        {W, "//server/share/a.tap", "\\\\server\\share\\a.tap"},
        {W, "C:\\mixed/way\\a.bin", "C:\\mixed\\way\\a.bin"},
        {W, "demo.opd", "demo.opd"},
        {P, "/tmp/a\\b.opd", "/tmp/a\\b.opd"},
        {P, "rel/demo.opd", "rel/demo.opd"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ShownPath(c.sGiven, c.ePlatform), c.sShown) << c.sGiven;
}

// File errors are shown in message boxes and written to the log; both name
// the file as the user's system spells paths.
TEST(ShownPath, FileErrorsNameTheFileInThePlatformsSpelling) {
#ifdef _WIN32
    // The expected spelling follows the platform the test is built for, since FileError takes no
    // platform argument.
    const std::string shown = "Z:\\work\\demo.opd";
#else
    const std::string shown = "Z:/work/demo.opd";
#endif
    EXPECT_EQ(FileError(ENOENT, "Z:/work/demo.opd", true).Description(),
              "File not found: " + shown);
    EXPECT_EQ(FileError(EACCES, "Z:/work/demo.opd").Description(), "Permission denied: " + shown);
    EXPECT_EQ(NotARegularFile(FileKind::Directory, "Z:/work/demo.opd").Description(),
              "Path/File access error: " + shown + " is a directory, not a regular file");
}

// A file store holding only the folders it is given (compared exactly, as a
// real one would see "C:\" and "C:" as different places), recording what is
// made.
struct FolderSet : IFileStore {
    // folders is matched exactly, and made keeps the MakeDirectory calls in order. lChecks counts
    // every lookup, Exists included, since Exists goes through KindOf.
    std::set<std::string> folders;
    std::vector<std::string> made;
    int lChecks = 0;

    bool Exists(const std::string& s) override { return KindOf(s) != FileKind::Missing; }
    FileKind KindOf(const std::string& s) override {
        ++lChecks;
        return folders.count(s) ? FileKind::Directory : FileKind::Missing;
    }
    std::uintmax_t Length(const std::string&) override { return 0; }
    ByteString Read(const std::string&, std::uintmax_t) override { return {}; }
    void Append(const std::string&, std::string_view) override {}
    void Replace(const std::string&, std::string_view) override {}
    void Update(const std::string&, const Change&) override {}
    // Always succeeds and adds the folder, so a later check on the same string finds it.
    bool MakeDirectory(const std::string& s) override {
        made.push_back(s);
        folders.insert(s);
        return true;
    }
    bool IsDirectoryWritable(const std::string&) override { return true; }
};

struct TreeCase {
    HostPlatform ePlatform;
    std::vector<std::string> existing;
    const char* sFolder;
    bool bMade;
    std::vector<std::string> made;
};

class FolderTreeTable : public ::testing::TestWithParam<TreeCase> {};

TEST_P(FolderTreeTable, WalksUpNoFurtherThanTheRoot) {
    const TreeCase& c = GetParam();
    FolderSet fs;
    fs.folders.insert(c.existing.begin(), c.existing.end());
    EXPECT_EQ(MakeFolderTree(fs, c.sFolder, c.ePlatform), c.bMade);
    EXPECT_EQ(fs.made, c.made);
    // The bound on lookups shows that the walk stops at the root instead of climbing on or
    // looping.
    EXPECT_LT(fs.lChecks, 20);
}

// Folders are made parent first, and only below the deepest one found. A missing share or drive
// fails with nothing made, even when the current drive's root "\" exists. A bare "\\srv" is a
// whole root, so it fails when missing. "/var//Logs/" is made as given, and a relative path with
// nothing present fails.
const TreeCase kTreeCases[] = {
    // A portable copy in a drive root makes its log folder right below it.
    {W, {"C:\\", "C:"}, "C:\\20261213", true, {"C:\\20261213"}},
    {W, {"E:\\"}, "E:\\Logs\\20261213", true, {"E:\\Logs", "E:\\Logs\\20261213"}},
    {W,
     {"\\\\srv\\share\\"},
     "\\\\srv\\share\\a\\b",
     true,
     {"\\\\srv\\share\\a", "\\\\srv\\share\\a\\b"}},
    // A missing drive or share is never left for the current drive's root.
    {W, {"\\", "C:\\"}, "\\\\srv\\gone\\a", false, {}},
    {W, {"C:\\", "\\"}, "X:\\Logs", false, {}},
    {W, {"\\\\srv\\share\\"}, "\\\\srv", false, {}},
    {P, {"/"}, "/var/Logs", true, {"/var", "/var/Logs"}},
    {P, {"/", "/var"}, "/var//Logs/", true, {"/var//Logs/"}},
    {P, {}, "rel/a", false, {}},
};

INSTANTIATE_TEST_SUITE_P(BothPlatforms, FolderTreeTable, ::testing::ValuesIn(kTreeCases));

} // namespace
} // namespace varnex
