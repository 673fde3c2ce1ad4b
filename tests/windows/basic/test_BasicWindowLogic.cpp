// The BASIC window's decisions without a widget: the hidden-number check,
// the text listing file, the listing font's settings, finding text, and the
// window logic over a real settings file and file store.

#include "AppError.h"
#include "BasicTokenizer.h"
#include "BasicWindowLogic.h"
#include "FileWriters.h"
#include "HiddenNumbers.h"
#include "ListingFont.h"
#include "LocalFileStore.h"
#include "OpusImageWriter.h"
#include "TextListing.h"
#include "TextSearch.h"
#include "VariableEncoder.h"
#include "WindowTestContext.h"
#include "ZXNumberEncoder.h"

#include <gtest/gtest.h>

#include <cmath>

namespace varnex {
namespace {

using namespace zxbuild;
using test::ReadFile;
using test::WriteFile;

constexpr char kEnter = '\x0D';

// The bytes of a string literal, NULs included.
template <std::size_t N> ByteString Raw(const char (&sBytes)[N]) {
    return ByteString(sBytes, N - 1);
}

// A line whose number literal `digits` hides `value`, between two stretches
// of source text.
ByteString Crafted(std::uint16_t lNumber, std::string_view sBefore, std::string_view sDigits,
                   double value, std::string_view sAfter = "") {
    ByteString body = TokenizeBasicLine(sBefore);
    body.pop_back();
    body += HiddenNumber(sDigits, value);
    if (!sAfter.empty()) {
        ByteString rest = TokenizeBasicLine(sAfter);
        body += rest;
    } else {
        body += kEnter;
    }
    return EncodeBasicLine(lNumber, body);
}

std::vector<std::int32_t> MismatchLines(std::string_view sData) {
    std::vector<std::int32_t> lines;
    for (const auto& m : FindHiddenNumberMismatches(sData))
        lines.push_back(m.lLineNumber);
    return lines;
}

// ---------------------------------------------------------------------------
// Hidden numbers

TEST(HiddenNumbers, ValuesOfBothForms) {
    const struct {
        double value;
    } cases[] = {{0},   {1},    {-1},     {65535},   {-65535},
                 {0.5}, {1e-3}, {1.5e10}, {-2.5e-6}, {123456.75}};
    for (const auto& c : cases) {
        const double got = ZXNumberValue(EncodeZXNumber(c.value));
        EXPECT_NEAR(got, c.value, std::fabs(c.value) * 1e-9) << c.value;
    }
    // A cut-off number reads as if padded with zero bytes.
    EXPECT_EQ(ZXNumberValue(std::string("\x00\x00\x05", 3)), 5);
    EXPECT_EQ(ZXNumberValue(""), 0);
}

TEST(HiddenNumbers, LinesWhoseValueDiffersFromTheirDigits) {
    const struct {
        const char* sWhat;
        ByteString program;
        std::vector<std::int32_t> expected;
    } cases[] = {
        {"honest program",
         TokenizeBasicProgram("10 LET x=1.5E10: PRINT .5, 1E-3, BIN 1010\n"
                              "20 GO TO 10\n"),
         {}},
        {"GO TO that jumps elsewhere", Crafted(20, "GO TO", "10", 9000), {20}},
        {"USR 0 that calls 23760", Crafted(30, "RANDOMIZE USR", "0", 23760), {30}},
        {"value off in the seventh digit", Crafted(40, "LET a=", "1.234567", 1.234568), {40}},
        {"value inside the ROM's rounding", Crafted(50, "LET a=", "0.1", 0.1 * (1 + 1e-9)), {}},
        {"BIN digits read as binary", Crafted(60, "PRINT BIN", "101", 5), {}},
        {"BIN digits with a wrong value", Crafted(70, "PRINT BIN", "101", 101), {70}},
        {"minus written before negative value", Crafted(80, "DATA 3,-", "5", -5), {}},
        {"negative value without minus", Crafted(90, "DATA 3,", "5", -5), {90}},
        {"marker with no digits in front", Crafted(100, "PRINT", "", 7), {100}},
        {"subtraction keeps its positive value", Crafted(110, "PRINT 9-", "5", 5), {}},
        {"several mismatches name the line once",
         Crafted(120, "GO TO", "1", 2, ": GO TO 3") + Crafted(130, "PRINT", "7", 8),
         {120, 130}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MismatchLines(c.program), c.expected) << c.sWhat;
}

TEST(HiddenNumbers, MarkersThatAreNoNumbersOfTheProgramArePassedOver) {
    // DEF FN keeps a marker and five bytes after each parameter for the
    // argument; REM and strings hold bytes, not numbers.
    const ByteString defFnHead = Raw("\xCE"
                                     "f(x\x0E\x00\x00\x00\x00\x00)=x*");
    const ByteString defFn = EncodeBasicLine(10, defFnHead + HiddenNumber("2", 2) + kEnter);
    const ByteString rem = EncodeBasicLine(20, Raw("\xEA"
                                                   "1\x0E\x00\x00\x09\x00\x00\x0D"));
    const ByteString inString = EncodeBasicLine(30, Raw("\xF5\"1\x0E\x00\x00\x09\x00\x00\"\x0D"));
    EXPECT_TRUE(MismatchLines(defFn + rem + inString).empty());
    // After the parameter list, DEF FN's own numbers are checked again.
    const ByteString defFnBad = EncodeBasicLine(40, defFnHead + HiddenNumber("2", 3) + kEnter);
    EXPECT_EQ(MismatchLines(defFnBad), std::vector<std::int32_t>{40});
}

TEST(HiddenNumbers, DetailsAndStatusLine) {
    const ByteString program = Crafted(20, "GO TO", "10", 9000) + Crafted(140, "PRINT", "", 0.5) +
                               Crafted(140, "PRINT", "1", 2) +
                               EncodeNumberVariable("n", 1); // the variables are not read
    const auto found = FindHiddenNumberMismatches(program);
    ASSERT_EQ(found.size(), 3u);
    EXPECT_EQ(found[0].sShown, "10");
    EXPECT_EQ(found[0].sHidden, "9000");
    EXPECT_EQ(found[1].sShown, "");
    EXPECT_EQ(found[1].sHidden, ".5");
    EXPECT_EQ(HiddenNumberStatus(found), "Hidden numbers differ from the text in lines 20, 140");
    EXPECT_EQ(HiddenNumberStatus({}), "");
}

TEST(HiddenNumbers, DamagedLinesEndTheScanCleanly) {
    const ByteString good = Crafted(10, "GO TO", "1", 2);
    const ByteString tails[] = {
        Raw("\x00\x14\xFF\x7F"
            "1\x0E\x00"),                          // a body length past the end
        EncodeBasicLine(20, Raw("1\x0E\x00\x00")), // a cut-off marker
        Raw("\x00"),                               // a cut-off header
    };
    for (const ByteString& tail : tails)
        EXPECT_EQ(MismatchLines(good + tail), std::vector<std::int32_t>{10});
}

// ---------------------------------------------------------------------------
// The text listing file

TEST(TextListing, ShownTextAndFileBytes) {
    test::RecordingLog log;
    const BASICAnalysis a = AnalyzeBlock(TokenizeBasicProgram("10 PRINT \"HI\"\n20 STOP\n"), log);
    EXPECT_EQ(ListingText(a.Lines, false), "  10 PRINT \"HI\"\r\n  20 STOP \r\n");
    EXPECT_EQ(ListingText(a.Lines, true), "  10 PRINT \"HI\"{ENTER}\r\n  20 STOP {ENTER}\r\n");
    EXPECT_EQ(ListingText({}, false), "");
    EXPECT_EQ(TextListingBytes("  10 REM \xA9\r\n"), "  10 REM \xC2\xA9\r\n\r\n");
    EXPECT_EQ(TextListingBytes(""), "\r\n");
}

TEST(TextListing, AppendsOrReplaces) {
    test::TempFolder folder;
    LocalFileStore files;
    const std::string path = folder / "LISTING.TXT";
    WriteTextListing(files, path, "  10 STOP \r\n", false);
    EXPECT_EQ(ReadFile(path), "  10 STOP \r\n\r\n");
    WriteTextListing(files, path, "  20 CLS \r\n", true);
    EXPECT_EQ(ReadFile(path), "  10 STOP \r\n\r\n  20 CLS \r\n\r\n");
    WriteTextListing(files, path, "  30 NEW \r\n", false);
    EXPECT_EQ(ReadFile(path), "  30 NEW \r\n\r\n");
    EXPECT_THROW(WriteTextListing(files, folder / "missing/x.txt", "x", false), AppError);
}

// ---------------------------------------------------------------------------
// Listing font settings

TEST(ListingFontKeys, ReadingsOfEachKind) {
    const struct {
        const char* sValue;
        bool bExpected;
    } booleans[] = {{"True", true},   {"true", true}, {"TRUE", true}, {"False", false},
                    {"0", false},     {"1", true},    {"-1", true},   {" 1 ", true},
                    {"0.0", false},   {"2.5", true},  {"", false},    {"yes", false},
                    {"Truex", false}, {"1abc", false}};
    for (const auto& c : booleans)
        EXPECT_EQ(ParseIniBoolean(c.sValue), c.bExpected) << '"' << c.sValue << '"';

    const struct {
        const char* sValue;
        double dExpected;
    } sizes[] = {{"8.25", 8.25}, {"10", 10},     {" 12.5 ", 12.5}, {"10,5", 8.25},
                 {"big", 8.25},  {"", 8.25},     {"0", 8.25},      {"-10", 8.25},
                 {"1638", 1638}, {"1639", 8.25}, {"nan", 8.25},    {"inf", 8.25}};
    for (const auto& c : sizes)
        EXPECT_EQ(ParseFontSize(c.sValue), c.dExpected) << '"' << c.sValue << '"';

    const struct {
        const char* sValue;
        std::uint32_t lExpected;
    } colors[] = {{"0", 0},
                  {"255", 0xFF},
                  {"&HFF&", 0xFF},
                  {"&hff", 0xFF},
                  {"&H8000&", 0x8000},
                  {"&HFFFFFF&", 0xFFFFFF},
                  {"&H1000000&", 0},
                  {"16777216", 0},
                  {"-1", 0},
                  {"red", 0},
                  {"&H&", 0},
                  {"&HXY&", 0},
                  {"", 0}};
    for (const auto& c : colors)
        EXPECT_EQ(ParseIniColor(c.sValue), c.lExpected) << '"' << c.sValue << '"';
}

TEST(ListingFontKeys, WrittenForms) {
    EXPECT_EQ(FormatFontSize(8.25), "8.25");
    EXPECT_EQ(FormatFontSize(10), "10");
    EXPECT_EQ(FormatFontSize(10.5), "10.5");
    EXPECT_EQ(FormatFontSize(8.2500000001), "8.25");
    EXPECT_EQ(FormatIniColor(0xFF), "&HFF&");
    EXPECT_EQ(FormatIniColor(0), "&H0&");
    EXPECT_EQ(FormatIniColor(0xC0FFEE), "&HC0FFEE&");
    EXPECT_EQ(FormatIniBoolean(true), "True");
    EXPECT_EQ(FormatIniBoolean(false), "False");
}

TEST(ListingFontKeys, DefaultsAndUnreadableValues) {
    test::WindowTestContext t;
    EXPECT_EQ(ReadListingFont(t.ctx.Ini), ListingFont{});

    WriteFile(t.ctx.IniFilePath(), "[basic listing]\r\nfont name=\r\nFONT BOLD=maybe\r\n"
                                   "Font Italic=True\r\nFont Size=huge\r\nFont Color=&HZZ&\r\n"
                                   "Font Underline=-1\r\n");
    ListingFont expected;
    expected.bItalic = true;
    expected.bUnderline = true;
    EXPECT_EQ(ReadListingFont(t.ctx.Ini), expected);
}

TEST(ListingFontKeys, WrittenInTheirFormatsAndReadBack) {
    test::WindowTestContext t;
    const ListingFont chosen{"DejaVu Sans Mono", true, false, 10, true, false, 0xFF};
    WriteListingFont(t.ctx.Ini, chosen);
    EXPECT_EQ(ReadFile(t.ctx.IniFilePath()),
              "[Basic Listing]\r\nFont Name=DejaVu Sans Mono\r\nFont Bold=True\r\n"
              "Font Italic=False\r\nFont Size=10\r\nFont Strikethru=True\r\n"
              "Font Underline=False\r\nFont Color=&HFF&\r\n");
    EXPECT_EQ(ReadListingFont(t.ctx.Ini), chosen);
}

// ---------------------------------------------------------------------------
// Finding text

TEST(TextSearchTest, ForwardCaseInsensitiveAndWrapping) {
    const std::string text = "  10 PRINT x\r\n  20 print y\r\n  30 STOP \r\n";
    const struct {
        const char* sNeedle;
        std::size_t lFrom;
        std::optional<std::size_t> lPos;
        bool bWrapped;
    } cases[] = {
        {"print", 0, 5, false},       {"print", 6, 19, false},
        {"print", 20, 5, true},       {"STOP", 0, 33, false},
        {"stop", 40, 33, true},       {"nothing", 0, std::nullopt, false},
        {"", 0, std::nullopt, false}, {"x\r\n  20", 0, 11, false},
        {"print", 999, 5, true},  // past the end: from the top
        {"10 PRINT", 3, 2, true}, // a match running over the start is found on the wrap
    };
    for (const auto& c : cases) {
        const auto m = FindInText(text, c.sNeedle, c.lFrom);
        ASSERT_EQ(m.has_value(), c.lPos.has_value()) << c.sNeedle << " from " << c.lFrom;
        if (m) {
            EXPECT_EQ(m->lPos, *c.lPos) << c.sNeedle << " from " << c.lFrom;
            EXPECT_EQ(m->bWrapped, c.bWrapped) << c.sNeedle << " from " << c.lFrom;
        }
    }
    EXPECT_EQ(FindInText("Copyright \xA9 \xC9t\xE9", "\xE9T\xC9", 0)->lPos, 12u);
}

TEST(TextSearchTest, RowsAfterTheCurrentOneFirst) {
    const std::vector<std::vector<std::string>> rows = {
        {"a$", "String", "Opus"}, {"x", "Numeric", "-1"}, {"total", "Numeric", "1234.5"}};
    EXPECT_EQ(FindInRows(rows, "numeric", std::nullopt)->lPos, 1u);
    EXPECT_EQ(FindInRows(rows, "numeric", 1)->lPos, 2u);
    const auto wrapped = FindInRows(rows, "numeric", 2);
    EXPECT_EQ(wrapped->lPos, 1u);
    EXPECT_TRUE(wrapped->bWrapped);
    EXPECT_EQ(FindInRows(rows, "OPUS", 0)->lPos, 0u); // the current row is tried last
    EXPECT_TRUE(FindInRows(rows, "OPUS", 0)->bWrapped);
    EXPECT_FALSE(FindInRows(rows, "zzz", 0));
    EXPECT_FALSE(FindInRows({}, "a", std::nullopt));
}

// ---------------------------------------------------------------------------
// The window logic

class WindowLogic : public testing::Test {
protected:
    // A disk with one BASIC file of the given data.
    void LoadProgram(const ByteString& data, ByteString sName = "prog") {
        OpusImageWriter writer;
        writer.AddFile(0, 10, static_cast<std::uint16_t>(data.size()), std::move(sName), data);
        ASSERT_TRUE(t.LoadDisk(writer.Build()));
        ASSERT_TRUE(logic.CopyRecord(1));
        logic.AnalyzeBlock();
    }

    test::WindowTestContext t;
    BasicWindowLogic logic{t.ctx};
};

TEST_F(WindowLogic, CopyIsTheWindowsOwn) {
    LoadProgram(TokenizeBasicProgram("10 STOP\n"), "\x7Fname/x");
    EXPECT_EQ(logic.Caption(), "Varnex v2.0.0 - \xA9name/x   ");
    EXPECT_EQ(logic.SuggestedSaveName(), "\xA9name_x");
    t.ctx.DiskFiles.clear(); // a later disk
    EXPECT_EQ(logic.File().Entry.Name, "\xA9name/x   ");
    EXPECT_FALSE(logic.CopyRecord(1));
    EXPECT_FALSE(logic.CopyRecord(-1));
}

TEST_F(WindowLogic, DuplicateVariableNamesGetOneRowAndALogLine) {
    LoadProgram(TokenizeBasicProgram("10 STOP\n") + EncodeNumberVariable("n", 1) +
                EncodeStringVariable('a', "x") + EncodeNumberVariable("n", 2) +
                EncodeNumberVariable("m", 3) + EncodeNumberVariable("n", 4));
    const std::vector<VariableRow> rows = logic.ShowVariables();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].sName, "n");
    EXPECT_EQ(rows[0].sContents, "1");
    EXPECT_EQ(rows[1].sName, "a$");
    EXPECT_EQ(rows[2].sName, "m");
    const std::string expected = "Error 457 (This key is already associated with an element of "
                                 "this collection) happened in ShowVariables at line 2";
    EXPECT_EQ(t.log.Texts(), (std::vector<std::string>{expected, expected}));
    EXPECT_EQ(t.log.entries[0].eSeverity, 1);
    // The print-out lists every variable, the repeated ones too.
    EXPECT_EQ(logic.PrintLines().size(), 1u + 1 + 1 + 5);
}

TEST_F(WindowLogic, PrintLinesAndSubtitle) {
    const ByteString program = TokenizeBasicProgram("10 PRINT 1\n20 STOP\n");
    LoadProgram(program);
    EXPECT_EQ(logic.PrintLines(),
              (std::vector<std::string>{"PROGRAM------------------------", "  10 PRINT 1",
                                        "  20 STOP ", "\r\nVARIABLES----------------------"}));
    EXPECT_EQ(logic.PrintSubTitle(), std::to_string(program.size()) + " bytes");
    logic.SetExpandControlCodes(true);
    EXPECT_EQ(logic.PrintLines()[1], "  10 PRINT 1{1}{ENTER}");

    LoadProgram(TokenizeBasicProgram("10 STOP\n") + EncodeNumberArray('b', {2}, {1, 2}));
    EXPECT_EQ(logic.PrintLines().back(), "b(2) - Num Array - 1; 2");
}

TEST_F(WindowLogic, FirstHeaderAboveTheLastLineNumberMakesItAllVariables) {
    LoadProgram(EncodeNumberVariable("abc", 1) + EncodeStringVariable('s', "hi"));
    EXPECT_EQ(logic.Listing(), "");
    const auto rows = logic.ShowVariables();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].sName, "abc");
    EXPECT_EQ(rows[1].sName, "s$");
}

TEST_F(WindowLogic, ExpandingTwiceGivesTheSameListing) {
    LoadProgram(TokenizeBasicProgram("10 PRINT \"\\{16}\\{2}x\";1\n20 GO TO 10\n"));
    const std::string plain = logic.Listing();
    logic.SetExpandControlCodes(true);
    const std::string expanded = logic.Listing();
    EXPECT_EQ(expanded, "  10 PRINT \"{INK 2}x\";1{1}{ENTER}\r\n  20 GOTO 10{10}{ENTER}\r\n");
    logic.SetExpandControlCodes(false);
    EXPECT_EQ(logic.Listing(), plain);
}

TEST_F(WindowLogic, HiddenNumberStatus) {
    LoadProgram(TokenizeBasicProgram("10 CLS\n") + Crafted(20, "GO TO", "10", 9000));
    EXPECT_EQ(logic.HiddenNumberStatus(), "Hidden numbers differ from the text in line 20");
    LoadProgram(TokenizeBasicProgram("10 GO TO 10\n"));
    EXPECT_EQ(logic.HiddenNumberStatus(), "");
}

// Saving: one table of paths, existing files and answers.
TEST_F(WindowLogic, SaveAsByExtension) {
    LoadProgram(TokenizeBasicProgram("10 STOP\n"));
    const std::string listing = "  10 STOP \r\n\r\n";
    const std::string title = "Varnex v2.0.0";
    const struct {
        const char* sWhat;
        const char* sName;                 // in the scratch folder
        std::optional<std::string> before; // the file's contents beforehand
        std::vector<MessageButton> answers;
        BasicSaveOutcome eOutcome;
        std::optional<std::string> after;
    } cases[] = {
        {"new text file", "LISTING.TXT", std::nullopt, {}, BasicSaveOutcome::TextSaved, listing},
        {"append",
         "LISTING.TXT",
         "old\r\n",
         {MessageButton::Yes},
         BasicSaveOutcome::TextSaved,
         "old\r\n" + listing},
        {"overwrite",
         "listing.txt",
         "old\r\n",
         {MessageButton::No},
         BasicSaveOutcome::TextSaved,
         listing},
        {"cancel",
         "LISTING.TXT",
         "old\r\n",
         {MessageButton::Cancel},
         BasicSaveOutcome::Cancelled,
         "old\r\n"},
        {"lower-case tape",
         "lower.tap",
         std::nullopt,
         {},
         BasicSaveOutcome::TapeSaved,
         std::nullopt},
        {"padded extension", "x. txt ", std::nullopt, {}, BasicSaveOutcome::TextSaved, listing},
        {"unknown extension",
         "x.bas",
         std::nullopt,
         {},
         BasicSaveOutcome::Unrecognised,
         std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sWhat);
        test::TempFolder folder;
        const std::string path = folder / c.sName;
        if (c.before) WriteFile(path, *c.before);
        t.prompt.shown.clear();
        t.prompt.answers.assign(c.answers.begin(), c.answers.end());
        EXPECT_EQ(logic.SaveAs(path), c.eOutcome);
        if (c.after) {
            EXPECT_EQ(ReadFile(path), *c.after);
        }
        if (c.eOutcome == BasicSaveOutcome::Unrecognised) {
            ASSERT_EQ(t.prompt.shown.size(), 1u);
            EXPECT_EQ(t.prompt.shown[0].sText, "Extension [BAS] not recognized. Command ignored.");
            EXPECT_EQ(t.prompt.shown[0].eStyle, MessageStyle::ExclamationOK);
            EXPECT_FALSE(std::filesystem::exists(path));
            continue;
        }
        if (c.eOutcome == BasicSaveOutcome::TapeSaved) {
            EXPECT_EQ(ReadFile(path).size(), 21u + logic.File().Data.size() + 4);
        }
        std::size_t lNext = 0;
        if (c.before) {
            ASSERT_GE(t.prompt.shown.size(), 1u);
            EXPECT_EQ(t.prompt.shown[0].sText,
                      "Answering YES will APPEND listing to existing text file;\r\nanswering NO "
                      "will OVERWRITE; answering CANCEL, will not save anything.\r\nPick one:");
            EXPECT_EQ(t.prompt.shown[0].sTitle, title + " - Confirmation");
            EXPECT_EQ(t.prompt.shown[0].eStyle, MessageStyle::ExclamationYesNoCancel);
            lNext = 1;
        }
        if (c.eOutcome == BasicSaveOutcome::Cancelled) {
            EXPECT_EQ(t.prompt.shown.size(), 1u);
            continue;
        }
        ASSERT_EQ(t.prompt.shown.size(), lNext + 1);
        EXPECT_EQ(t.prompt.shown[lNext].sText, "File successfully saved as [" + path + "].");
        EXPECT_EQ(t.prompt.shown[lNext].sTitle, title);
        EXPECT_EQ(t.prompt.shown[lNext].eStyle, MessageStyle::InformationOK);
    }
    EXPECT_TRUE(t.log.entries.empty());
}

TEST_F(WindowLogic, PathWithoutExtensionNamesItWhole) {
    LoadProgram(TokenizeBasicProgram("10 STOP\n"));
    EXPECT_EQ(logic.SaveAs("/tmp/no-extension here"), BasicSaveOutcome::Unrecognised);
    ASSERT_EQ(t.prompt.shown.size(), 1u);
    EXPECT_EQ(t.prompt.shown[0].sText,
              "Extension [/TMP/NO-EXTENSION HERE] not recognized. Command ignored.");
}

// A file store that cannot write, as a full disk or a locked file behaves.
struct FailingStore : LocalFileStore {
    bool bExists = false;
    int lWrites = 0;
    bool Exists(const std::string&) override { return bExists; }
    void Append(const std::string&, std::string_view) override {
        ++lWrites;
        throw AppError(ErrorNumber::DiskFull, "Disk full");
    }
    void Replace(const std::string&, std::string_view) override {
        ++lWrites;
        throw AppError(ErrorNumber::PermissionDenied, "Permission denied");
    }
};

TEST_F(WindowLogic, TextFileThatCannotBeWrittenIsLoggedAndNotReportedSaved) {
    const ByteString data = TokenizeBasicProgram("10 STOP\n");
    OpusImageWriter writer;
    writer.AddFile(0, 10, static_cast<std::uint16_t>(data.size()), "prog", data);
    ASSERT_TRUE(t.LoadDisk(writer.Build()));
    for (const bool bExists : {false, true}) {
        FailingStore store;
        store.bExists = bExists;
        AppContext ctx{t.ctx.AppTitle, t.ctx.AppVersion, t.log, t.ctx.Ini,       t.prompt,
                       store,          &t.busy,          {},    t.ctx.DiskFiles, {}};
        BasicWindowLogic failing(ctx);
        ASSERT_TRUE(failing.CopyRecord(1));
        failing.AnalyzeBlock();
        t.log.entries.clear();
        t.prompt.shown.clear();
        t.prompt.answers = {MessageButton::Yes};
        EXPECT_EQ(failing.SaveAs("/any/where.txt"), BasicSaveOutcome::Failed);
        EXPECT_EQ(store.lWrites, 1);
        ASSERT_EQ(t.log.entries.size(), 1u);
        EXPECT_EQ(t.log.entries[0].sWhat,
                  bExists ? "Error 61 (Disk full) happened in mnuFileSaveAs at line 3"
                          : "Error 70 (Permission denied) happened in mnuFileSaveAs at line 3");
        ASSERT_FALSE(t.prompt.shown.empty());
        EXPECT_EQ(t.prompt.shown.back().sText,
                  "Could not save the file. Please check the program's log.");
        for (const auto& shown : t.prompt.shown)
            EXPECT_EQ(shown.sText.find("successfully"), std::string::npos);
    }
}

} // namespace
} // namespace varnex
