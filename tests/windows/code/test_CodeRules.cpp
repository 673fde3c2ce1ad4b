// The bytes window's decisions without a window: what a search finds and
// where it goes on, which letters it takes as equal, which cells a
// selection copies, and the window logic over a real file record.

#include "AppError.h"
#include "CodeSearch.h"
#include "CodeWindowLogic.h"
#include "DumpNavigation.h"
#include "DumpSelection.h"
#include "OpusImageWriter.h"
#include "WindowTestContext.h"

#include <gtest/gtest.h>

#include <optional>

#include <string>
#include <vector>

using namespace varnex;

namespace {

// One search and what it should give: the byte found, or -1 for not found.
struct Step {
    std::int32_t eType;
    std::string sPattern;
    std::int32_t lByte;
};

struct SearchCase {
    const char* sName;
    std::string sData;
    std::vector<Step> steps;
};

void PrintTo(const SearchCase& c, std::ostream* os) {
    *os << c.sName;
}

class SearchSequence : public ::testing::TestWithParam<SearchCase> {};

TEST_P(SearchSequence, FindsEachStepWhereExpected) {
    CodeSearch search;
    const SearchCase& c = GetParam();
    for (std::size_t i = 0; i < c.steps.size(); ++i) {
        const Step& step = c.steps[i];
        const CodeSearchHit hit = search.Find(c.sData, step.eType, step.sPattern);
        SCOPED_TRACE("step " + std::to_string(i + 1) + " [" + step.sPattern + "]");
        if (step.lByte < 0) {
            EXPECT_FALSE(hit.bFound);
            // A failed search forgets its pattern so the next one starts over.
            EXPECT_EQ(search.LastSearchText(), "");
        } else {
            ASSERT_TRUE(hit.bFound);
            EXPECT_EQ(hit.lByte, step.lByte);
            EXPECT_EQ(search.LastSearchText(), step.sPattern);
            EXPECT_EQ(search.LastSearchPos(), hit.lPos);
        }
    }
}

const std::string kBytes3E01 = std::string("\x00\x3E\x01\xFF", 4);

INSTANTIATE_TEST_SUITE_P(
    CodeSearch, SearchSequence,
    ::testing::Values(
        SearchCase{"TextIgnoresCase", "Hello", {{0, "llo", 2}, {0, "LLO", 2}, {0, "hELLo", 0}}},
        SearchCase{"HexRun", kBytes3E01, {{2, "3E 01", 1}, {2, "01 FF", 2}, {2, "3E 02", -1}}},
        SearchCase{"DecimalRunNeedsThreeDigits",
                   kBytes3E01,
                   {{1, "062 001", 1}, {1, "62 1", -1}, {1, "255", 3}}},
        // Found twice, then not at all, then from the first byte again.
        SearchCase{"RepeatGoesOnThenWrapsAfterNotFound",
                   "abXab",
                   {{0, "AB", 0}, {0, "AB", 3}, {0, "AB", -1}, {0, "AB", 0}}},
        // The same pattern only continues when it is exactly the same text.
        SearchCase{"NewPatternStartsFromTheFirstByte",
                   "abXab",
                   {{0, "AB", 0}, {0, "ab", 0}, {0, "ab", 3}, {0, "X", 2}}},
        SearchCase{"EmptyPatternStepsToTheEnd",
                   "abc",
                   {{0, "", 0}, {0, "", 1}, {0, "", 2}, {0, "", -1}, {0, "", 0}}},
        SearchCase{"NothingInAnEmptyFile", "", {{0, "", -1}, {2, "00", -1}}},
        // A match starting inside a number goes to the nearest byte, halves
        // to the even one: "001 002 003 " has "1 0" at 3 (0.5 -> 0), "2 0" at
        // 7 (1.5 -> 2), "02 0" at 6 (1.25 -> 1).
        SearchCase{"DecimalMatchInsideANumber",
                   std::string("\x01\x02\x03", 3),
                   {{1, "1 0", 0}, {1, "2 0", 2}, {1, "02 0", 1}}},
        // "01 02 03 ": " 02" at 3 (0.67 -> 1), "1 0" at 2 (0.33 -> 0).
        SearchCase{"HexMatchInsideANumber",
                   std::string("\x01\x02\x03", 3),
                   {{2, " 02", 1}, {2, "1 0", 0}}},
        // Letters beyond ASCII follow Windows-1252: é and É, ÿ and Ÿ meet.
        SearchCase{"CodePageLettersIgnoreCase",
                   "caf\xE9 \xFF",
                   {{0, "CAF\xC9", 0}, {0, "\x9F", 5}, {0, "\xF7", -1}}}),
    [](const auto& info) { return std::string(info.param.sName); });

TEST(CodeSearch, MatchOnTheSpaceAfterTheLastValueShowsTheLastByte) {
    // "001 002 " repeated with " ": 4 (0.75 -> 1), then 8 (1.75 -> 2, past
    // the last byte): the dump has no third byte to show, so it stays on 1.
    CodeSearch search;
    const std::string data("\x01\x02", 2);
    EXPECT_EQ(search.Find(data, 1, " ").lByte, 1);
    const CodeSearchHit last = search.Find(data, 1, " ");
    ASSERT_TRUE(last.bFound);
    EXPECT_EQ(last.lPos, 8);
    EXPECT_EQ(last.lByte, 1);
    EXPECT_EQ(MatchedByte(2, 6, 2), 1); // hex "01 02 ": the last space
}

TEST(CodeSearch, SearchedTextPerType) {
    const std::string data("\x3E\x01\x61\xE9", 4);
    EXPECT_EQ(SearchedText(data, 0), std::string("\x3E\x01\x41\xC9", 4));
    EXPECT_EQ(SearchedText(data, 1), "062 001 097 233 ");
    EXPECT_EQ(SearchedText(data, 2), "3E 01 61 E9 ");
}

// Cells of a dump whose text names them: row 1 column 1 is "00", row 2
// column 2 is "11", so the copied text says which cells were taken.
std::string CellName(int r, int c) {
    static const char digits[] = "0123456789ABCDEF";
    const int offset = (r - 1) * 16 + (c - 1);
    return {digits[(offset >> 4) & 15], digits[offset & 15]};
}

struct SelectionCase {
    const char* sName;
    int lRow, lCol, lRowSel, lColSel;
    std::optional<std::string> sExpected; // nothing: no byte is selected
};

class DumpSelection : public ::testing::TestWithParam<SelectionCase> {};

// A dump of 40 bytes: rows 1 and 2 full, row 3 holding 8.
std::string CellOf40(int r, int c) {
    return (r - 1) * 16 + (c - 1) < 40 ? CellName(r, c) : "";
}

TEST_P(DumpSelection, CopiesTheHighlightedBlockInReadingOrder) {
    const SelectionCase& c = GetParam();
    EXPECT_EQ(DumpSelectionText(c.lRow, c.lCol, c.lRowSel, c.lColSel, CellOf40), c.sExpected);
    // The same block made the other way round copies the same bytes.
    EXPECT_EQ(DumpSelectionText(c.lRowSel, c.lColSel, c.lRow, c.lCol, CellOf40), c.sExpected);
}

// The window copies from the dump of the file itself: a CODE file of the
// bytes 0 to 39 shows exactly the cells CellOf40 stands for.
TEST_P(DumpSelection, TheWindowCopiesFromTheDumpOfTheFile) {
    test::WindowTestContext t;
    ByteString bytes;
    for (int i = 0; i < 40; ++i)
        bytes.push_back(static_cast<char>(i));
    OpusImageWriter writer;
    writer.AddFile(3, 0x8000, 0, "forty", bytes);
    ASSERT_TRUE(t.LoadDisk(writer.Build()));
    CodeWindowLogic logic(t.ctx);
    logic.CopyRecord(1);
    const SelectionCase& c = GetParam();
    EXPECT_EQ(logic.SelectionText(c.lRow, c.lCol, c.lRowSel, c.lColSel), c.sExpected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DumpSelection,
    ::testing::Values(SelectionCase{"AcrossTwoRows", 1, 15, 2, 16, "0E 0F 1E 1F "},
                      SelectionCase{"ThreeInOneRow", 1, 3, 1, 5, "02 03 04 "},
                      SelectionCase{"OneCell", 2, 16, 2, 16, "1F "},
                      // Made upwards and to the left: the same block as downwards.
                      SelectionCase{"UpwardsAndLeftwards", 3, 4, 2, 2, "11 12 13 21 22 23 "},
                      // The address and character columns add nothing.
                      SelectionCase{"FromTheAddressToTheCharacters", 1, 0, 1, 17,
                                    "00 01 02 03 04 05 06 07 08 09 0A 0B 0C 0D 0E 0F "},
                      // The last row's cells past the file's end hold no byte.
                      SelectionCase{"IntoTheShortLastRow", 2, 7, 3, 10, "16 17 18 19 26 27 "},
                      SelectionCase{"OnlyTheAddressColumn", 1, 0, 3, 0, std::nullopt},
                      SelectionCase{"OnlyCellsPastTheEnd", 3, 10, 3, 16, std::nullopt},
                      // The headings are not bytes (the only row of an empty file's dump).
                      SelectionCase{"HeaderRow", 0, 1, 0, 16, std::nullopt}),
    [](const auto& info) { return std::string(info.param.sName); });

TEST(DumpNavigation, ByteForATypedAddress) {
    struct Case {
        const char* sTyped;
        std::uint32_t lBase;
        std::optional<std::size_t> lByte;
    };
    const Case cases[] = {
        {"32786", 0x8000, 18},           {"#8012", 0x8000, 0x12},
        {" 0x8012 ", 0x8000, 0x12},      {"$801f", 0x8000, 0x1F},
        {"#7FFF", 0x8000, std::nullopt}, {"#8020", 0x8000, std::nullopt},
        {"8012", 0x8000, std::nullopt},  {"zz", 0x8000, std::nullopt},
        {"", 0x8000, std::nullopt},      {"#10000", 0, std::nullopt},
        {"#0005", 0xFFF0, 0x15}, // past 64K the addresses wrap
    };
    for (const Case& c : cases)
        EXPECT_EQ(ByteForAddress(c.sTyped, c.lBase, 32), c.lByte) << c.sTyped;
}

TEST(DumpNavigation, StatusNamesTheCursorAndTheSelection) {
    const std::string data = std::string("\x3E\x01", 2) + std::string(30, 'x');
    EXPECT_EQ(DumpStatusText(data, 0x8000, 1, 1, 1, 1),
              "Offset 0 (#0000)  Address #8000  Value #3E (62)");
    // From the cursor on byte 0x11 back up to byte 0x01: a block of 2 x 2.
    EXPECT_EQ(DumpStatusText(data, 0x8000, 2, 2, 1, 1),
              "Offset 17 (#0011)  Address #8011  Value #78 (120)  \xB7  Selection: 4 bytes from "
              "offset 0 (#0000)");
    EXPECT_EQ(DumpStatusText("", 0x8000, 0, 1, 0, 1), "No bytes");
}

TEST(CodeSearch, DecimalPatternsOfShortNumbers) {
    EXPECT_EQ(NormalisedDecimalPattern("62 1"), "062 001");
    EXPECT_EQ(NormalisedDecimalPattern(" 62,1 , 255 "), "062 001 255");
    EXPECT_EQ(NormalisedDecimalPattern("062 001"), "062 001");
    // Not a list of byte values: left as typed, matched as it stands.
    for (const char* sOdd : {"256", "1234", "6a", "", "1 0x"})
        EXPECT_EQ(NormalisedDecimalPattern(sOdd), sOdd) << sOdd;
}

TEST(CodeSearch, TheSamePatternOfAnotherKindStartsAgain) {
    CodeSearch search;
    const std::string data("\x01"
                           "111",
                           4);
    // "1" as text: bytes 1, 2 and 3 in turn.
    for (std::int32_t lByte : {1, 2, 3})
        EXPECT_EQ(search.Find(data, SearchTypeString, "1").lByte, lByte);
    EXPECT_EQ(search.LastSearchType(), SearchTypeString);
    // "1" as decimal values ("001 049 049 049 ") starts from the first byte,
    // where going on from the text match would find nothing.
    const CodeSearchHit hit = search.Find(data, SearchTypeDecimal, "1");
    ASSERT_TRUE(hit.bFound);
    EXPECT_EQ(hit.lByte, 0);
    EXPECT_EQ(search.LastSearchType(), SearchTypeDecimal);
}

} // namespace

namespace {

// The context of t with a disk of one CODE file at lAddress.
AppContext& WithCodeFile(test::WindowTestContext& t, std::uint16_t lAddress,
                         const ByteString& bytes) {
    OpusImageWriter writer;
    writer.AddFile(3, lAddress, 0, "code", bytes);
    EXPECT_TRUE(t.LoadDisk(writer.Build()));
    return t.ctx;
}

} // namespace

TEST(CodeWindowLogic, GridLayoutComesFromTheDumpsColumns) {
    // Address centred, the byte columns as the grid sets numbers, the
    // characters left-aligned under a heading as wide as sixteen of them.
    EXPECT_EQ(CodeWindowLogic::GridFormatString(),
              "^Address|00|01|02|03|04|05|06|07|08|09|0A|0B|0C|0D|0E|0F|<     ASCII      ");
    EXPECT_EQ(DumpColumns().size(), std::size_t(kDumpBytesPerRow + 2));
}

TEST(CodeWindowLogic, AFileWithoutBytesShowsAndPrintsTheHeaderAlone) {
    test::WindowTestContext t;
    CodeWindowLogic logic(WithCodeFile(t, 0x8000, {}));
    logic.CopyRecord(1);
    EXPECT_TRUE(logic.Dump().rows.empty());
    EXPECT_EQ(logic.PrintLines(), DumpPrintLines(HexDump{}));
    EXPECT_EQ(logic.PrintLines().size(), 1u);
    EXPECT_EQ(logic.PrintSubTitle(), "0 bytes");
    EXPECT_EQ(logic.SelectionText(0, 1, 0, 16), std::nullopt);
    EXPECT_EQ(logic.AddressRange(), "");
    EXPECT_EQ(logic.Caption(), "Varnex v2.0.0 - code      ");
    EXPECT_THROW(logic.CopyRecord(2), AppError);
}

TEST(CodeWindowLogic, RefusedAddressesAndMissedSearchesAreTold) {
    test::WindowTestContext t;
    CodeWindowLogic logic(WithCodeFile(t, 0xFFF0, ByteString(20, 'x') + "\x3E\x01"));
    logic.CopyRecord(1);
    // The range wraps past 0xFFFF as the dump's addresses do.
    EXPECT_EQ(logic.AddressRange(), "#FFF0 to #0005");
    EXPECT_EQ(logic.ByteForTypedAddress("#FFF2"), std::optional<std::size_t>(2));
    EXPECT_TRUE(t.prompt.shown.empty());
    EXPECT_EQ(logic.ByteForTypedAddress("#9000"), std::nullopt);
    ASSERT_EQ(t.prompt.shown.size(), 1u);
    EXPECT_EQ(t.prompt.shown[0].sText, "[#9000] is not an address of this file (#FFF0 to #0005).");
    EXPECT_EQ(t.prompt.shown[0].eStyle, MessageStyle::ExclamationOK);

    EXPECT_EQ(logic.Find(SearchTypeHex, "3E 01"), std::optional<std::int32_t>(20));
    EXPECT_EQ(logic.Find(SearchTypeString, "nowhere"), std::nullopt);
    ASSERT_EQ(t.prompt.shown.size(), 2u);
    EXPECT_EQ(t.prompt.shown[1].sText, "Target string [nowhere] not found!");
    EXPECT_EQ(logic.Search().LastSearchText(), "");
}
