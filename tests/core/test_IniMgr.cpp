/*
 * Tests IniMgr, which reads and writes single values of an ini file through a file store, against
 * a real file in a temporary folder. Each test lays down a file with WriteFile, calls ReadIniValue
 * or WriteIniValue, and checks the text returned or the exact bytes left on disk with ReadFile.
 * Reads ignore the case of section and key names and the blanks around them, return the default
 * when anything is missing or unreadable, and cut values to 1022 characters. Writes change only
 * the one entry, keep the file's own line breaks and byte-order mark, and drop names or values
 * that would add lines.
 */
#include "CoreFakes.h"
#include "IniMgr.h"

#include <gtest/gtest.h>

#include <cctype>
#include <map>
#include <random>

using namespace varnex;
using varnex::test::FaultyFileStore;
using varnex::test::ReadFile;
using varnex::test::TempFolder;
using varnex::test::WriteFile;

namespace {

class IniMgrTest : public ::testing::Test {
protected:
    TempFolder dir;
    FaultyFileStore fs;
    std::string ini = dir / "Varnex.Ini";
    // mgr uses the faulty store, so setting its switches partway through a test makes later calls
    // fail.
    IniMgr mgr{fs, ini};
};

// With no file, reads give the default and create nothing; the first write creates the file with a
// section header and CR LF breaks.
TEST_F(IniMgrTest, MissingFileReadsDefaultsAndTheFirstWriteCreatesIt) {
    EXPECT_EQ(mgr.ReadIniValue("Logging", "Severity", "3", ""), "3");
    EXPECT_EQ(mgr.ReadIniValue("ScreenViewer", "DefaultSize", "2", ini), "2");
    EXPECT_FALSE(fs.FileExists(ini)) << "a read must not create the file";

    mgr.WriteIniValue("Basic Listing", "Font Name", "Courier New", "");
    EXPECT_EQ(ReadFile(ini), "[Basic Listing]\r\nFont Name=Courier New\r\n");
    EXPECT_EQ(mgr.ReadIniValue("basic listing", "font name", "x", ""), "Courier New");
}

struct LookupCase {
    const char* sSection;
    const char* sKey;
    const char* sExpected;
};

TEST_F(IniMgrTest, SectionsAndKeysMatchRegardlessOfCaseAndBlanks) {
    WriteFile(ini, "orphan=before any section\r\n"
                   "[LOGGING]\r\n"
                   "severity = 4 \r\n"
                   "  Quoted=\"  spaced  \"\r\n"
                   "Single='x'\r\n"
                   "NoEquals\r\n"
                   "Empty=\r\n"
                   "[ Other ]\r\n"
                   "Severity=9\n"
                   "Key=a=b\n");
    // A line before any section belongs to none, a line without "=" is no entry, the surrounding
    // quotes go but the spaces inside them stay, a value keeps everything after the first "=", and
    // an empty key never matches.
    const LookupCase cases[] = {
        {"Logging", "Severity", "4"},    {"logging", "SEVERITY", "4"},
        {" Logging ", "Severity ", "4"}, {"Logging", "Quoted", "  spaced  "},
        {"Logging", "Single", "x"},      {"Logging", "Empty", ""},
        {"Logging", "NoEquals", "dflt"}, {"Logging", "orphan", "dflt"},
        {"Logging", "Missing", "dflt"},  {"Missing", "Severity", "dflt"},
        {"OTHER", "severity", "9"},      {"Other", "Key", "a=b"},
        {"Logging", "", "dflt"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(mgr.ReadIniValue(c.sSection, c.sKey, "dflt", ini), c.sExpected)
            << "[" << c.sSection << "] " << c.sKey;
}

// For example, 1023 characters written stay whole in the file but read back as 1022; shorter
// values come back unchanged.
TEST_F(IniMgrTest, ValuesComeBackCutTo1022Characters) {
    struct {
        std::size_t lWritten;
        std::size_t lRead;
    } const cases[] = {{1021, 1021}, {1022, 1022}, {1023, 1022}, {5000, 1022}};
    for (const auto& c : cases) {
        const std::string value(c.lWritten, 'v');
        mgr.WriteIniValue("Long", "Value", value, "");
        EXPECT_NE(ReadFile(ini).find(value), std::string::npos) << "the file keeps the whole value";
        EXPECT_EQ(mgr.ReadIniValue("Long", "Value", "", "").size(), c.lRead) << c.lWritten;
    }
    EXPECT_EQ(mgr.ReadIniValue("Long", "Nothing", std::string(2000, 'd'), "").size(), 1022u)
        << "the default is cut the same way";
    EXPECT_EQ(mgr.ReadIniValue("Long", "Nothing", "3  ", ""), "3")
        << "trailing blanks of the default are dropped";
}

TEST_F(IniMgrTest, ValueEndsAtItsFirstNul) {
    // The length 12 counts the embedded NUL, so the file really holds "cd" after it, which the
    // read must not return.
    WriteFile(ini, std::string("[S]\nK=ab\0cd\n", 12));
    EXPECT_EQ(mgr.ReadIniValue("S", "K", "", ""), "ab");
}

TEST_F(IniMgrTest, WriteReplacesTheOneEntryAndKeepsEveryOtherLine) {
    const std::string before = "; settings\r\n"
                               "[Logging]\r\n"
                               "  severity = 3\r\n"
                               "Other=keep  me \r\n"
                               "\r\n"
                               "[Basic Listing]\r\n"
                               "Font Name=Courier New\r\n"
                               "\r\n"
                               "[ScreenViewer]\r\n"
                               "DefaultSize=2";
    WriteFile(ini, before);

    // Fourteen characters, the blanks and " = 3" included, become "severity=4": the file's
    // spelling of the key is kept, its spacing is not.
    mgr.WriteIniValue("LOGGING", "Severity", "4", "");
    std::string expected = before;
    expected.replace(expected.find("  severity = 3"), 14, "severity=4");
    EXPECT_EQ(ReadFile(ini), expected) << "the key keeps the file's own spelling";

    mgr.WriteIniValue("Basic Listing", "Font Bold", "True", "");
    // Adding 2 places the new entry just after the CR LF that ends "Font Name", leaving the blank
    // line before [ScreenViewer].
    expected.insert(expected.find("\r\n\r\n[ScreenViewer]") + 2, "Font Bold=True\r\n");
    EXPECT_EQ(ReadFile(ini), expected)
        << "a new key goes after the section's last entry, before its blank line";

    mgr.WriteIniValue("ScreenViewer", "Zoom", "3", "");
    // The file had no final break, so one is put before the new entry and none after it.
    expected += "\r\nZoom=3";
    EXPECT_EQ(ReadFile(ini), expected);

    mgr.WriteIniValue("New Section", "K", "V", "");
    // A new section is appended after a break and ends with one.
    expected += "\r\n[New Section]\r\nK=V\r\n";
    EXPECT_EQ(ReadFile(ini), expected);

    EXPECT_EQ(mgr.ReadIniValue("Logging", "Other", "", ""), "keep  me");
    EXPECT_EQ(mgr.ReadIniValue("ScreenViewer", "DefaultSize", "", ""), "2");
}

TEST_F(IniMgrTest, NewLinesFollowTheFilesOwnLineBreaks) {
    // The file uses LF only, so both the new key and the new section are written with LF.
    WriteFile(ini, "[A]\nx=1\n");
    mgr.WriteIniValue("A", "y", "2", "");
    mgr.WriteIniValue("B", "z", "3", "");
    EXPECT_EQ(ReadFile(ini), "[A]\nx=1\ny=2\n[B]\nz=3\n");
}

// Notepad and other Windows editors may save the file with a UTF-8
// byte-order mark in front of the first section's header.
TEST_F(IniMgrTest, AByteOrderMarkAtTheStartIsNoPartOfTheFirstLine) {
    // The UTF-8 byte-order mark, which must not become part of the "[Logging]" header.
    const std::string kMark = "\xEF\xBB\xBF";
    struct {
        bool bMark;
        const char* sBreak;
    } const cases[] = {{true, "\r\n"}, {true, "\n"}, {false, "\r\n"}, {false, "\n"}};
    // Each pairing of mark or none with CR LF or LF is run in turn on a freshly written file.
    for (const auto& c : cases) {
        const std::string eol = c.sBreak;
        const std::string mark = c.bMark ? kMark : "";
        const std::string before = mark + "[Logging]" + eol + "Severity=4" + eol + "[Other]" + eol;
        WriteFile(ini, before);
        const std::string where = std::string(c.bMark ? "with" : "without") + " the mark, " +
                                  (eol.size() == 2 ? "CR LF" : "LF");
        EXPECT_EQ(mgr.ReadIniValue("Logging", "Severity", "3", ""), "4") << where;

        mgr.WriteIniValue("Logging", "Severity", "1", "");
        mgr.WriteIniValue("Logging", "Folder", "Logs", "");
        EXPECT_EQ(ReadFile(ini), mark + "[Logging]" + eol + "Severity=1" + eol + "Folder=Logs" +
                                     eol + "[Other]" + eol)
            << where << ": the mark stays in front and the section is not written twice";
    }

    // With nothing but the mark there is no line break to copy, so the new section gets CR LF.
    WriteFile(ini, kMark);
    mgr.WriteIniValue("Logging", "Severity", "2", "");
    EXPECT_EQ(ReadFile(ini), kMark + "[Logging]\r\nSeverity=2\r\n")
        << "a file holding only the mark";
    EXPECT_EQ(mgr.ReadIniValue("Logging", "Severity", "3", ""), "2");
}

TEST_F(IniMgrTest, AWriteCannotAddLinesOrBreakTheFile) {
    // The value is cut at its first line break, so no extra section or key reaches the file.
    mgr.WriteIniValue("S", "K", "first\r\n[Logging]\r\nSeverity=4", "");
    EXPECT_EQ(ReadFile(ini), "[S]\r\nK=first\r\n");
    // A key holding "=", an empty section name and a section name holding a line break are all
    // refused, leaving the file as it was.
    mgr.WriteIniValue("S", "A=B", "x", "");
    mgr.WriteIniValue("", "K", "x", "");
    mgr.WriteIniValue("S\nT", "K", "x", "");
    EXPECT_EQ(ReadFile(ini), "[S]\r\nK=first\r\n");
}

TEST_F(IniMgrTest, FailuresAreSilentAndNeverLoseTheFile) {
    const std::string before = "[Logging]\r\nSeverity=4\r\nOther=1\r\n";
    WriteFile(ini, before);

    // While the existing file cannot be read, a read returns the default and a write leaves the
    // file untouched instead of rebuilding it from nothing.
    fs.bFailRead = true;
    EXPECT_EQ(mgr.ReadIniValue("Logging", "Severity", "3", ""), "3");
    mgr.WriteIniValue("Logging", "Severity", "0", "");
    EXPECT_EQ(ReadFile(ini), before) << "an unreadable file is not replaced";

    fs.bFailRead = false;
    fs.bFailWrite = true;
    mgr.WriteIniValue("Logging", "Severity", "0", "");
    EXPECT_EQ(ReadFile(ini), before);

    fs.bFailWrite = false;
    // The folder is never created, so the write fails and the read falls back to the default; no
    // exception reaches the test.
    IniMgr nowhere(fs, dir / "missing-folder/Varnex.Ini");
    nowhere.WriteIniValue("Logging", "Severity", "0", "");
    EXPECT_EQ(nowhere.ReadIniValue("Logging", "Severity", "3", ""), "3");
}

} // namespace

namespace {

// Many writes in random order, with names in random case, must leave a file
// in which every key reads back its last value: no write may disturb
// another entry.
TEST_F(IniMgrTest, RandomWritesAlwaysReadBackTheirLastValue) {
    // A fixed seed makes every run write the same sequence.
    std::mt19937 rng(1234);
    const char* sections[] = {"Logging", "Basic Listing", "ScreenViewer", "Extra"};
    const char* keys[] = {"Severity", "Font Name", "Font Size", "DefaultSize", "K"};
    auto randomCase = [&](std::string s) {
        for (char& ch : s)
            if (rng() % 2)
                ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
            else
                ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        return s;
    };
    std::map<std::pair<int, int>, std::string> expected;
    for (int n = 0; n < 300; ++n) {
        const int s = static_cast<int>(rng() % 4), k = static_cast<int>(rng() % 5);
        // Values also vary in length through zero to two trailing 'x' characters.
        const std::string value = "v" + std::to_string(rng() % 1000) + std::string(rng() % 3, 'x');
        mgr.WriteIniValue(randomCase(sections[s]), randomCase(keys[k]), value, "");
        expected[{s, k}] = value;
        // All twenty section and key pairs are checked after writes 50, 100 and so on up to 300; a
        // pair never written must give the default "-".
        if (n % 50 != 49) continue;
        for (int si = 0; si < 4; ++si)
            for (int ki = 0; ki < 5; ++ki) {
                const auto it = expected.find({si, ki});
                // Names are re-cased at random for the read too, so lookups must ignore case both
                // ways.
                EXPECT_EQ(mgr.ReadIniValue(randomCase(sections[si]), randomCase(keys[ki]), "-", ""),
                          it == expected.end() ? "-" : it->second)
                    << sections[si] << "/" << keys[ki] << " after " << n + 1 << " writes";
            }
    }
}

} // namespace
