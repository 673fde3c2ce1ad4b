/*
 * Checks the pieces that stand between the program and the real system: calendar arithmetic on
 * LocalDateTime, LocalFileStore on a temporary folder, SystemEnvironment built from argv, weekday
 * names from a locale, and the clock's current time.
 */
#include "CoreFakes.h"
#include "FolderTree.h"
#include "PathSeparator.h"
#include "SystemClock.h"
#include "SystemEnvironment.h"
#include "WeekdayNames.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>

using namespace varnex;
using namespace varnex::test;

namespace {

TEST(LocalDateTime, CalendarArithmetic) {
    EXPECT_EQ(At(2024, 1, 31).Weekday(), 3); // a Wednesday
    EXPECT_EQ(At(2000, 2, 29).Weekday(), 2);
    // Weekday counts from Sunday as 0, as 31 December 2023 shows.
    EXPECT_EQ(At(2023, 12, 31).Weekday(), 0);
    // Stepping back from 1 March keeps the time of day and lands on 29 February in a leap year and
    // on 28 February in other years.
    EXPECT_EQ(At(2024, 3, 1, 5, 6, 7).AddDays(-1), At(2024, 2, 29, 5, 6, 7));
    EXPECT_EQ(At(2023, 3, 1).AddDays(-1), At(2023, 2, 28));
    EXPECT_EQ(At(2024, 1, 1).AddDays(-1), At(2023, 12, 31));
    EXPECT_EQ(At(2023, 12, 31).AddDays(1), At(2024, 1, 1));
    // FirstOfPreviousMonth resets the hour to 0 and crosses into the prior year from January.
    EXPECT_EQ(At(2024, 1, 15, 9).FirstOfPreviousMonth(), At(2023, 12, 1, 0));
    EXPECT_EQ(At(2024, 3, 31).FirstOfPreviousMonth(), At(2024, 2, 1, 0));
}

TEST(LocalFileStore, DirectoriesAndFilesAreTold) {
    TempFolder dir;
    LocalFileStore fs;
    WriteFile(dir / "file", "abc");
    EXPECT_TRUE(fs.DirectoryExists(dir.Path()));
    EXPECT_FALSE(fs.DirectoryExists(dir / "file")) << "a file of that name does not count";
    EXPECT_FALSE(fs.FileExists(dir.Path()));
    EXPECT_TRUE(fs.FileExists(dir / "file"));
    EXPECT_FALSE(fs.DirectoryExists(""));
    // MakeDirectory fails when the parent named in the path is a file, not a folder.
    EXPECT_FALSE(fs.MakeDirectory(dir / "file/sub"));
    EXPECT_FALSE(fs.MakeDirectory(dir / "a/b")) << "one level at a time";
    EXPECT_THROW(fs.Append(dir.Path(), "x"), AppError) << "a folder is not appended to";
    EXPECT_TRUE(fs.IsDirectoryWritable(dir.Path()));
    EXPECT_FALSE(fs.IsDirectoryWritable(dir / "file"));
    EXPECT_FALSE(fs.IsDirectoryWritable(dir / "missing"));
    EXPECT_EQ(dir.Names(), std::vector<std::string>{"file"}) << "the probe is gone";
}

TEST(SystemEnvironment, KnowsItsExecutableAndCommandLine) {
    const char* argv[] = {"prog", "/Drv=A", "x y"};
    SystemEnvironment env(3, argv);
    // CommandLine joins the arguments with single spaces and no quoting, so the one argument "x y"
    // reads the same as two.
    EXPECT_EQ(env.CommandLine(), "prog /Drv=A x y");
    EXPECT_TRUE(LocalFileStore().DirectoryExists(env.ExecutableFolder())) << env.ExecutableFolder();
    EXPECT_EQ(env.ExecutableName().rfind("test_core", 0), 0u) << env.ExecutableName();
    EXPECT_TRUE(
        LocalFileStore().FileExists(JoinPath(env.ExecutableFolder(), env.ExecutableName())));
    EXPECT_FALSE(env.HostName().empty());
    EXPECT_EQ(env.Variable("VARNEX_SURELY_UNSET_VARIABLE"), "");
    EXPECT_FALSE(SystemEnvironment().CommandLine().empty());
    std::set<std::string> names;
    for (int day = 0; day < 7; ++day)
        names.insert(env.WeekdayAbbreviation(day));
    EXPECT_EQ(names.size(), 7u) << "seven different, non-empty weekday names";
    EXPECT_EQ(names.count(""), 0u);
}

TEST(WeekdayAbbreviation, SpelledByTheLocale) {
    const char* classic[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    for (int day = 0; day < 7; ++day)
        EXPECT_EQ(WeekdayAbbreviation(day, std::locale::classic()), classic[day]) << day;
    // Day numbers outside 0 to 6 give an empty name.
    EXPECT_EQ(WeekdayAbbreviation(-1, std::locale::classic()), "");
    EXPECT_EQ(WeekdayAbbreviation(7, std::locale::classic()), "");
}

TEST(SystemClock, GivesAValidLocalTime) {
    const LocalDateTime t = SystemClock().Now();
    EXPECT_GE(t.lYear, 2020);
    EXPECT_TRUE(t.lMonth >= 1 && t.lMonth <= 12 && t.lDay >= 1 && t.lDay <= 31);
    EXPECT_TRUE(t.lHour >= 0 && t.lHour < 24 && t.lMinute >= 0 && t.lMinute < 60 &&
                t.lSecond >= 0 && t.lSecond < 60);
    // AddDays(0) must return the time unchanged, which the test takes as proof that the fields
    // form a real date.
    EXPECT_EQ(t.AddDays(0), t) << "the date is a real calendar date";
}

} // namespace
