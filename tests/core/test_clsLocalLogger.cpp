/*
 * Checks the local logger against a fake clock, environment and file store: the defaults it takes
 * from the environment, the layout of an entry, which severities get written, how the root folder
 * and file name are expanded, how day folders are made and how failures are reported. The fixture
 * points the logger at a temporary folder with a fixed file name, so each entry lands in
 * <root>20240131/Varnex v2.0.0.Txt at the clock's default time. Entries reads that file back and
 * strips the byte-order mark on the platforms that write one. Further tests cover MakeFolderTree
 * on unusual paths and the number parsing of SeverityFromText.
 */
#include "CoreFakes.h"
#include "PathSeparator.h"
#include "Severity.h"
#include "TextEncoding.h"
#include "clsLocalLogger.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace varnex;
using namespace varnex::test;

namespace {

class LoggerTest : public ::testing::Test {
protected:
    TempFolder dir;
    FakeClock clock;
    FakeEnvironment env;
    FaultyFileStore fs;
    // ctx is built from the three members above it, which are declared first and so are
    // constructed first; log is built from ctx, so it has to stay declared after it.
    MacroContext ctx{clock, env, fs};
    clsLocalLogger log{ctx};

    void SetUp() override {
        // Replaces the root the logger took from the environment, so every entry lands under the
        // temporary folder.
        log.SetLogRootFolder(dir.Path());
        log.SetLogFileName("Varnex v2.0.0");
    }
    std::string DayFile(const std::string& sDay = "20240131") const {
        // The day folder is the date as yyyymmdd under the root, and the file name gains ".Txt":
        // with the defaults this gives <dir>/20240131/Varnex v2.0.0.Txt.
        return dir / (sDay + kPathSeparator + "Varnex v2.0.0.Txt");
    }
    // The entries of a day's file: what it holds after the byte-order mark
    // that starts a log file on Windows, and only there.
    std::string Entries(const std::string& sDay = "20240131") const {
        const std::string text = ReadFile(DayFile(sDay));
        // A file that is missing or empty reads as nothing written, and no mark is checked then.
        if (text.empty()) return text;
        // rfind starting at position 0 can only match at the start, so this tests for a prefix.
        const bool bMarked = text.rfind(kUtf8ByteOrderMark, 0) == 0;
        // Fails in both directions: a mark where the platform should not write one, and no mark
        // where it should.
        EXPECT_EQ(bMarked, kUtf8FilesStartWithMark) << DayFile(sDay);
        return bMarked ? text.substr(kUtf8ByteOrderMark.size()) : text;
    }
};

// A logger given no setters takes its root from NW plus Vor/Data/Logs, its file name from the
// executable name without its extension joined to the computer name, and 3 as its lowest severity.
TEST(LoggerDefaults, FieldsStartFromTheEnvironment) {
    FakeClock clock;
    FakeEnvironment env;
    AbsentFileStore fs;
    env.vars["NW"] = "/srv/nw";
    env.vars["ComputerName"] = "PC01";
    env.sExeName = "Varnex.exe";
    const std::string sep(1, kPathSeparator);
    clsLocalLogger withName(MacroContext{clock, env, fs});
    EXPECT_EQ(withName.LogRootFolder(),
              "/srv/nw" + sep + "Vor" + sep + "Data" + sep + "Logs" + sep);
    EXPECT_EQ(withName.LogFileName(), "Varnex_PC01");
    EXPECT_EQ(withName.LowestLogSeverity(), 3);

    env.vars.erase("ComputerName");
    env.sExeName = "varnex";
    // A name with no extension is used as it stands.
    EXPECT_EQ(clsLocalLogger(MacroContext{clock, env, fs}).LogFileName(), "varnex_hosty")
        << "the host name stands in for an unset ComputerName";
}

TEST_F(LoggerTest, EntriesCarryLiteralSeparatorsAndEndInCrLf) {
    // The fixture's clock reads 13:05:09, which is the time stamped on this first entry.
    ASSERT_TRUE(log.LogThis(">>>>Varnex v2.0.0 START------------", 3, false));
    clock.now = At(2024, 1, 31, 7, 8, 9);
    // A CRLF inside the text is kept as it is, and the logger adds one more CRLF to end the entry.
    ASSERT_TRUE(log.LogThis("line one\r\nline two", 1, false));
    EXPECT_EQ(Entries(),
              "2024/01/31 13:05:09\t[INFORMATION]\t>>>>Varnex v2.0.0 START------------\r\n"
              "2024/01/31 07:08:09\t[   ERROR   ]\tline one\r\nline two\r\n");
}

TEST_F(LoggerTest, TodaysFileIsWhereTheEntriesGo) {
    // TodaysLogFile follows the clock and can be asked for before the file exists.
    EXPECT_EQ(log.TodaysLogFile(), DayFile());
    ASSERT_TRUE(log.LogThis("one", 3, false));
    EXPECT_TRUE(std::filesystem::exists(log.TodaysLogFile()));
    clock.now = At(2024, 2, 1, 0, 0, 1);
    // Once the clock passes midnight, the path moves to the next day's folder.
    EXPECT_EQ(log.TodaysLogFile(), DayFile("20240201"));
    // TodaysLogFolder has no trailing separator, so the caller adds one before the file name.
    EXPECT_EQ(log.TodaysLogFolder() + kPathSeparator + "Varnex v2.0.0.Txt", DayFile("20240201"));
}

// An entry is written when its severity is at or below the lowest setting, or when it is forced.
// For example, lowest 3 with severity 4 writes nothing, and lowest 4 with severity -1 writes an
// entry labelled unknown.
TEST_F(LoggerTest, SeverityDecidesWhatIsWrittenUnlessForced) {
    struct {
        std::int32_t lLowest;
        int eSeverity;
        bool bForce;
        const char* sWritten; // severity text in the entry, or nullptr for none
    } const cases[] = {
        {3, 4, false, nullptr},          {3, 4, true, "[   DEBUG   ]"},
        {3, 3, false, "[INFORMATION]"},  {3, 2, false, "[  WARNING  ]"},
        {0, 1, false, nullptr},          {0, 0, false, "[   STOP    ]"},
        {0, 1, true, "[   ERROR   ]"},   {3, 7, false, nullptr},
        {3, 7, true, "[  unknown  ]"},   {7, 7, false, "[  unknown  ]"},
        {4, -1, false, "[  unknown  ]"},
    };
    for (const auto& c : cases) {
        // Deletes the day folder so that Entries sees only this case's entry.
        std::filesystem::remove_all(dir / "20240131");
        log.SetLowestLogSeverity(c.lLowest);
        // LogThis returns true even when the entry is filtered out.
        EXPECT_TRUE(log.LogThis("text", c.eSeverity, c.bForce));
        const std::string written = Entries();
        if (c.sWritten)
            EXPECT_EQ(written, std::string("2024/01/31 13:05:09\t") + c.sWritten + "\ttext\r\n")
                << c.lLowest << " " << c.eSeverity;
        else
            EXPECT_EQ(written, "") << c.lLowest << " " << c.eSeverity;
    }
}

TEST_F(LoggerTest, SeverityTextsAreElevenCharacters) {
    // Each text is padded to eleven characters; any value outside 0 to 4, here 5, 7 and -1, gives
    // the unknown text.
    const std::pair<std::int32_t, const char*> cases[] = {
        {0, "   STOP    "}, {1, "   ERROR   "}, {2, "  WARNING  "},  {3, "INFORMATION"},
        {4, "   DEBUG   "}, {5, "  unknown  "}, {-1, "  unknown  "}, {7, "  unknown  "}};
    for (const auto& [sev, text] : cases)
        EXPECT_EQ(log.SeverityString(sev), text) << sev;
}

TEST_F(LoggerTest, RootFolderEndsInOneSeparatorAndIsExpanded) {
    const std::string sep(1, kPathSeparator);
    env.vars["BASE"] = "/data";
    // A root gets exactly one trailing separator after %VAR% and $MACRO$ expansion; an empty root
    // becomes the separator alone.
    const std::pair<std::string, std::string> cases[] = {
        {"logs", "logs" + sep},
        {"logs" + sep, "logs" + sep},
        {"%BASE%" + sep + "$TODAY|YYYY$", "/data" + sep + "2024" + sep},
        {"", sep},
    };
    for (const auto& [given, stored] : cases) {
        log.SetLogRootFolder(given);
        EXPECT_EQ(log.LogRootFolder(), stored) << given;
    }
    log.SetLogFileName("Log $TODAY8$");
    // Only the root is expanded when it is set; the file name is expanded later, for each entry.
    EXPECT_EQ(log.LogFileName(), "Log $TODAY8$") << "the file name is stored unexpanded";
}

TEST_F(LoggerTest, FileNameIsExpandedForEachEntry) {
    log.SetLogFileName("Log $TODAY|HH$");
    ASSERT_TRUE(log.LogThis("a", 3, false));
    // Moving the hour from 13 to 14 changes the expanded name, so the same day folder ends up
    // holding two files.
    clock.now.lHour = 14;
    ASSERT_TRUE(log.LogThis("b", 3, false));
    EXPECT_TRUE(fs.FileExists(dir / "20240131/Log 13.Txt"));
    EXPECT_TRUE(fs.FileExists(dir / "20240131/Log 14.Txt"));
}

TEST_F(LoggerTest, MissingRootAndDayFolderAreCreatedTopDown) {
    log.SetLogRootFolder(dir / "Logs");
    ASSERT_TRUE(log.LogThis("x", 3, false));
    // Missing folders are made from the top down: first the root, then the day folder.
    EXPECT_EQ(fs.made,
              (std::vector<std::string>{dir / "Logs", JoinPath(dir / "Logs", "20240131")}));
    EXPECT_TRUE(fs.FileExists(dir / "Logs/20240131/Varnex v2.0.0.Txt"));

    fs.made.clear();
    clock.now = At(2024, 2, 1, 0, 0, 1);
    ASSERT_TRUE(log.LogThis("y", 3, false));
    // The root exists by now, so the next day only needs its own folder.
    EXPECT_EQ(fs.made, (std::vector<std::string>{JoinPath(dir / "Logs", "20240201")}))
        << "one folder per day";
}

TEST_F(LoggerTest, EntryAcrossMidnightKeepsTheFolderOfItsFirstReading) {
    clock.now = At(2024, 1, 31, 23, 59, 59);
    // Each clock reading advances one second, so the folder comes from the 23:59:59 reading and
    // the time stamp from a later reading at 00:00:00.
    clock.lStepSeconds = 1;
    ASSERT_TRUE(log.LogThis("late", 3, false));
    EXPECT_EQ(Entries("20240131"), "2024/02/01 00:00:00\t[INFORMATION]\tlate\r\n");
}

TEST_F(LoggerTest, UnwritableRootMakesEveryEntryFailSilently) {
    // Privileges may ignore permission bits, so the root lies below a
    // regular file, which no file system can hold a folder under.
    WriteFile(dir / "plain-file", "x");
    log.SetLogRootFolder(dir / "plain-file/Logs");
    // A folder that cannot be made gives false, and this holds for forced entries too.
    EXPECT_FALSE(log.LogThis("x", 3, false));
    EXPECT_FALSE(log.LogThis("x", 0, true));
    // A filtered entry never touches the disk, so it cannot fail.
    EXPECT_TRUE(log.LogThis("filtered out", 4, false)) << "nothing to write, nothing failed";
    // The file that blocked the root is left as it was.
    EXPECT_TRUE(fs.FileExists(dir / "plain-file"));

    log.SetLogRootFolder(dir / "Logs");
    // The file store now refuses to make folders, so the root is never created.
    fs.bFailMakeDirectory = true;
    EXPECT_FALSE(log.LogThis("read-only medium", 3, false));
    EXPECT_FALSE(fs.DirectoryExists(dir / "Logs"));

    fs.bFailMakeDirectory = false;
    fs.bFailAppend = true;
    // A failed append gives false as well.
    EXPECT_FALSE(log.LogThis("disk full", 3, false));
    fs.bFailAppend = false;
    // Nothing carries over from a failure, so the next entry succeeds once the store works again.
    EXPECT_TRUE(log.LogThis("back again", 3, false));
}

// Entries name files in any script beside Spectrum names in Windows-1252:
// the log is UTF-8 on every system, so nothing is lost, and on Windows its
// byte-order mark (once, at the start) tells Notepad so. The log itself
// lies in a folder of such a name, which every file call must reach.
TEST_F(LoggerTest, EntriesAreUtf8WithTheMarkWindowsNeeds) {
    // "Жук ’" (Cyrillic letters and U+2019) in UTF-8, as paths are held.
    const std::string kFolder = "\xD0\x96\xD1\x83\xD0\xBA \xE2\x80\x99";
    const std::string root = dir / kFolder;
    log.SetLogRootFolder(root);
    const std::string image = JoinPath(root, kFolder + ".opd");
    // The valid UTF-8 path passes unchanged, while the lone byte \xA9, read as Windows-1252, is
    // written as the UTF-8 \xC2\xA9.
    ASSERT_TRUE(log.LogThis("Opened " + image + " [\xA9 1982]", 3, false));
    ASSERT_TRUE(log.LogThis("again", 3, false));

    const std::string file = JoinPath(JoinPath(root, "20240131"), "Varnex v2.0.0.Txt");
    EXPECT_EQ(log.TodaysLogFile(), file);
    const std::string mark = kUtf8FilesStartWithMark ? std::string(kUtf8ByteOrderMark) : "";
    // The mark appears once, before the first entry; the second entry is appended without one.
    EXPECT_EQ(fs.Read(file, 1000),
              mark + "2024/01/31 13:05:09\t[INFORMATION]\tOpened " + image +
                  " [\xC2\xA9 1982]\r\n2024/01/31 13:05:09\t[INFORMATION]\tagain\r\n");
}

// AbsentFileStore reports that nothing exists, so every walk up a path toward an existing ancestor
// has to stop at a root, a drive, a share prefix or repeated separators, and report failure.
TEST(MakeFolderTree, EndsForPathsWithoutAnExistingAncestor) {
    FakeClock clock;
    FakeEnvironment env;
    AbsentFileStore fs;
    clsLocalLogger log(MacroContext{clock, env, fs});
    const char* paths[] = {"",
                           "nosep",
                           "a/b/c",
                           "/",
                           "/a/b",
                           "//",
                           "//srv/share/x",
                           "\\\\SRV\\share\\x",
                           "X:\\Logs\\20240131",
                           "a//b///"};
    for (const char* p : paths) {
        fs.lExistenceChecks = 0;
        EXPECT_FALSE(log.MakeFolderTree(p)) << p;
        // Fewer than 20 existence checks per path shows the walk ends instead of looping.
        EXPECT_LT(fs.lExistenceChecks, 20) << p;
    }
}

TEST_F(LoggerTest, MakeFolderTreeCases) {
    WriteFile(dir / "file", "x");
    // A folder that already exists counts as success and nothing is made.
    EXPECT_TRUE(log.MakeFolderTree(dir.Path()));
    EXPECT_TRUE(fs.made.empty()) << "an existing folder is left alone";
    EXPECT_TRUE(log.MakeFolderTree(dir / "a/b/c"));
    // Intermediate folders are made in order, from the outermost inward.
    EXPECT_EQ(fs.made, (std::vector<std::string>{dir / "a", dir / "a/b", dir / "a/b/c"}));
    // Repeated and trailing separators still produce the folder d/e.
    EXPECT_TRUE(log.MakeFolderTree(dir / "d//e/"));
    EXPECT_TRUE(fs.DirectoryExists(dir / "d/e"));
    // A file with the folder's name makes the call fail instead of being replaced.
    EXPECT_FALSE(log.MakeFolderTree(dir / "file")) << "a file of that name is not a folder";
    EXPECT_FALSE(log.MakeFolderTree(dir / "file/sub"));
}

} // namespace

namespace {

// Reads a leading number with optional spaces, sign, fraction and exponent, and ignores any text
// after it. Text with no number gives 0. Halves round to even, so 2.5 gives 2 and 3.5 gives 4.
// Values beyond the 32-bit range clamp to its ends.
TEST(SeverityFromText, LeadingNumberRoundedHalfToEven) {
    const std::pair<const char*, std::int32_t> cases[] = {
        {"4", 4},
        {"0", 0},
        {"abc", 0},
        {"", 0},
        {" 3", 3},
        {"4x", 4},
        {"2.5", 2},
        {"3.5", 4},
        {"-1", -1},
        {"+2", 2},
        {".5", 0},
        {"1e1", 10},
        {"1e", 1},
        {"-", 0},
        {"1.4999", 1},
        {"99999999999", 2147483647},
        {"-1e300", -2147483647 - 1},
        {"1e400", 2147483647},
        {"-1e400", -2147483647 - 1},
        {"1e-400", 0},
    };
    for (const auto& [text, value] : cases)
        EXPECT_EQ(SeverityFromText(text), value) << text;
}

} // namespace
