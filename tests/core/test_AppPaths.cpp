/*
 * Tests how DecideAppPaths chooses where the log and the ini file go: beside the executable while
 * that folder is writable, or else a per-user data folder, which it creates together with its
 * missing parents. The fixture makes a real bin folder inside a temporary folder and points the
 * fake environment's executable folder at it. FaultyFileStore switches then make that folder look
 * unwritable or make folder creation fail, and when no user folder can be had the program folder
 * is kept. UserDataFolder is checked on its own for both platforms, working only from the
 * environment variables.
 */
#include "AppPaths.h"
#include "CoreFakes.h"
#include "PathSeparator.h"

#include <gtest/gtest.h>

#include <vector>

using namespace varnex;
using namespace varnex::test;

namespace {

class AppPathsTest : public ::testing::Test {
protected:
    TempFolder dir;
    FakeEnvironment env;
    FaultyFileStore fs;

    void SetUp() override {
        fs.MakeDirectory(dir / "bin");
        env.sExeFolder = dir / "bin";
    }
};

TEST_F(AppPathsTest, PortableInstallKeepsEverythingBesideTheExecutable) {
    env.vars["HOME"] = dir / "home";
    const AppPaths paths = DecideAppPaths(env, fs, HostPlatform::Posix);
    EXPECT_TRUE(paths.bPortable);
    EXPECT_EQ(paths.sLogRootFolder, dir / "bin");
    // The expected path is built with "/" because Posix is passed explicitly, whatever the host
    // is.
    EXPECT_EQ(paths.sIniFilePath, dir / "bin" + "/Varnex.Ini");
    EXPECT_FALSE(fs.DirectoryExists(dir / "home")) << "nothing is created for a portable install";
}

TEST_F(AppPathsTest, UnwritableProgramFolderMovesToTheUsersDataFolder) {
    // Real folders are made, so the rules are those of the platform the
    // test runs on: an absolute XDG_DATA_HOME starts with "/" only on POSIX.
    fs.bWritableDirs = false;
    struct Case {
        const char* sXdg; // nullptr: unset
        const char* sHome;
        std::string sExpected; // below dir, or "" for the program folder
    };
    const std::string sep(1, kPathSeparator);
    const std::vector<Case> posix = {
        {"xdg", "home", "xdg/Varnex"},
        {nullptr, "home", "home/.local/share/Varnex"},
        {"relative/xdg", "home", "home/.local/share/Varnex"},
        {nullptr, nullptr, ""},
    };
    // On Windows the one variable is %APPDATA%, taken in the place of HOME.
    const std::vector<Case> windows = {
        {nullptr, "Roaming", "Roaming" + sep + "Varnex"},
        {nullptr, nullptr, ""},
    };
    const bool bWindows = kHostPlatform == HostPlatform::Windows;
    for (const auto& c : bWindows ? windows : posix) {
        env.vars.clear();
        // Only the relative case starts with 'r'; it is passed unchanged, while every other value
        // is placed under dir so that the folders made stay inside the temporary folder.
        if (c.sXdg) env.vars["XDG_DATA_HOME"] = c.sXdg[0] == 'r' ? c.sXdg : dir / c.sXdg;
        if (c.sHome) env.vars[bWindows ? "APPDATA" : "HOME"] = dir / c.sHome;
        // No platform is passed, so the host's own rules apply, which is why the case table was
        // chosen from kHostPlatform.
        const AppPaths paths = DecideAppPaths(env, fs);
        if (c.sExpected.empty()) {
            EXPECT_TRUE(paths.bPortable);
            EXPECT_EQ(paths.sLogRootFolder, dir / "bin");
            continue;
        }
        const std::string folder = dir / c.sExpected;
        EXPECT_FALSE(paths.bPortable) << c.sExpected;
        EXPECT_EQ(paths.sLogRootFolder, folder);
        // JoinPath is used here, not "/", because the separator depends on the host.
        EXPECT_EQ(paths.sIniFilePath, JoinPath(folder, "Varnex.Ini"));
        EXPECT_TRUE(fs.DirectoryExists(folder)) << "created, with its missing parents";
    }
}

// With the program folder unwritable and the user folder impossible to create, the result is still
// portable rather than a folder that does not exist.
TEST_F(AppPathsTest, UserFolderThatCannotBeMadeFallsBackToTheProgramFolder) {
    fs.bWritableDirs = false;
    fs.bFailMakeDirectory = true;
    env.vars["HOME"] = dir / "home";
    EXPECT_TRUE(DecideAppPaths(env, fs, HostPlatform::Posix).bPortable);
}

TEST(UserDataFolder, PerPlatform) {
    FakeEnvironment env;
    env.vars["APPDATA"] = "C:\\Users\\ann\\AppData\\Roaming";
    env.vars["HOME"] = "/home/ann";
    EXPECT_EQ(UserDataFolder(env, HostPlatform::Windows),
              "C:\\Users\\ann\\AppData\\Roaming\\Varnex");
    EXPECT_EQ(UserDataFolder(env, HostPlatform::Posix), "/home/ann/.local/share/Varnex");
    // The trailing slash of XDG_DATA_HOME is not doubled in the result; with no variables set,
    // both platforms give an empty text.
    env.vars["XDG_DATA_HOME"] = "/data/ann/";
    EXPECT_EQ(UserDataFolder(env, HostPlatform::Posix), "/data/ann/Varnex");
    env.vars.clear();
    EXPECT_EQ(UserDataFolder(env, HostPlatform::Windows), "");
    EXPECT_EQ(UserDataFolder(env, HostPlatform::Posix), "");
}

} // namespace
