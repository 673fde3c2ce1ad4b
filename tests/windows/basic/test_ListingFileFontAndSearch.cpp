// The BASIC window's helpers without a widget: the text listing file, the
// listing font's settings keys, and finding text in the listing and in the
// variables' rows.

#include "AppError.h"
#include "BasicTokenizer.h"
#include "ListingFont.h"
#include "LocalFileStore.h"
#include "TextListing.h"
#include "TextSearch.h"
#include "WindowTestContext.h"

#include <gtest/gtest.h>

namespace varnex {
namespace {

using namespace zxbuild;
using test::ReadFile;
using test::WriteFile;

// ---------------------------------------------------------------------------
// The text listing file

TEST(TextListing, ShownTextAndFileBytes) {
    test::RecordingLog log;
    const BASICAnalysis a = AnalyzeBlock(TokenizeBasicProgram("10 PRINT \"HI\"\n20 STOP\n"), log);
    // ListingText right-aligns each line number in four columns, keeps the space after a final
    // keyword ("STOP "), and ends each line with CRLF. With the flag set, {ENTER} comes before
    // each CRLF.
    EXPECT_EQ(ListingText(a.Lines, false), "  10 PRINT \"HI\"\r\n  20 STOP \r\n");
    EXPECT_EQ(ListingText(a.Lines, true), "  10 PRINT \"HI\"{ENTER}\r\n  20 STOP {ENTER}\r\n");
    EXPECT_EQ(ListingText({}, false), "");
    // The file bytes turn the byte 0xA9 into the UTF-8 pair C2 A9 and add one more CRLF, so even
    // empty text is written as a single CRLF.
    EXPECT_EQ(TextListingBytes("  10 REM \xA9\r\n"), "  10 REM \xC2\xA9\r\n\r\n");
    EXPECT_EQ(TextListingBytes(""), "\r\n");
}

TEST(TextListing, AppendsOrReplaces) {
    test::TempFolder folder;
    LocalFileStore files;
    const std::string path = folder / "LISTING.TXT";
    // false replaces the file and true appends. Since every write ends with the extra CRLF, an
    // appended listing follows a blank line.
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
    // True matches in any case, and every other word or a number with trailing junk reads as
    // false. A number is true unless it is zero, so -1 and 2.5 are true while 0.0 is false; spaces
    // around a number are allowed.
    for (const auto& c : booleans)
        EXPECT_EQ(ParseIniBoolean(c.sValue), c.bExpected) << '"' << c.sValue << '"';

    const struct {
        const char* sValue;
        double dExpected;
    } sizes[] = {{"8.25", 8.25}, {"10", 10},     {" 12.5 ", 12.5}, {"10,5", 8.25},
                 {"big", 8.25},  {"", 8.25},     {"0", 8.25},      {"-10", 8.25},
                 {"1638", 1638}, {"1639", 8.25}, {"nan", 8.25},    {"inf", 8.25}};
    // Unreadable, zero, negative, NaN, infinite or above-1638 sizes fall back to 8.25. A comma is
    // no decimal point, so "10,5" is unreadable.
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
    // A colour is plain decimal or &H hex with the prefix in any case and the closing & optional.
    // Junk, negatives and anything above 0xFFFFFF, such as &H1000000& or 16777216, read as 0.
    for (const auto& c : colors)
        EXPECT_EQ(ParseIniColor(c.sValue), c.lExpected) << '"' << c.sValue << '"';
}

TEST(ListingFontKeys, WrittenForms) {
    EXPECT_EQ(FormatFontSize(8.25), "8.25");
    EXPECT_EQ(FormatFontSize(10), "10");
    EXPECT_EQ(FormatFontSize(10.5), "10.5");
    // Trailing zeros and tiny noise are dropped, so 8.2500000001 is written as 8.25.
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

    // Section and key names match in any case. The empty name, "maybe", "huge" and "&HZZ&" leave
    // their fields at the defaults, so only italic (True) and underline (-1) change.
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
    // The fields run name, bold, italic, size, strikethru, underline, colour, matching the fixed
    // key order written below with CRLF line ends.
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
    // PRINT sits at 5, print at 19 and STOP at 33, and the text is 40 long. A search starts at
    // lFrom itself; with nothing ahead it restarts at the top and sets bWrapped, so "print" from
    // 20 gives 5. An empty needle finds nothing.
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
    // With no current row the search starts at row 0 and matches in any column. Otherwise the rows
    // after the current one come first, then the rows from the top, so "numeric" from row 2 wraps
    // to row 1.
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
} // namespace
} // namespace varnex
