/*
 * Checks how AnalyzeBlock splits a block of BASIC data into program lines and a variables area,
 * and what it keeps, logs and notes when that data is empty, cut short or damaged. Inputs are
 * built with the tokeniser and variable encoders, or written byte by byte with Bytes. Each input
 * gets one AnalyzeBlock call and a fresh RecordingLog. The helpers Plain, Keys, Names and Notes
 * flatten a result into string lists, so that a whole result compares in one EXPECT_EQ. Log texts
 * are compared literally, so the message constants must match AnalyzeBlock's wording exactly.
 */
#include "BasicAnalysis.h"
#include "BasicTestBytes.h"
#include "BasicTokenizer.h"
#include "RecordingLog.h"
#include "VariableEncoder.h"

#include <gtest/gtest.h>

namespace varnex {
namespace {

using test::Bytes;
using test::RecordingLog;
using namespace zxbuild;

// Each line's listing without expanded controls, in the order the lines are stored rather than
// sorted by number, as ProgramThenVariables shows with 20 before 10.
std::vector<std::string> Plain(const BASICAnalysis& a) {
    std::vector<std::string> out;
    for (const auto& l : a.Lines)
        out.push_back(l.oLine.UnexpandedLine());
    return out;
}

// Each line's key; the tests expect the line number followed by an underscore, e.g. "20_".
std::vector<std::string> Keys(const BASICAnalysis& a) {
    std::vector<std::string> out;
    for (const auto& l : a.Lines)
        out.push_back(l.sKey);
    return out;
}

// Each variable's displayed name in stored order, repeated names included.
std::vector<std::string> Names(const BASICAnalysis& a) {
    std::vector<std::string> out;
    for (const auto& v : a.Variables)
        out.push_back(v.VariableName());
    return out;
}

// Each note as "kind@position", for comparing whole lists at once.
std::string KindName(DecodeNoteKind kind) {
    // Kinds without a case here all become "other", so an unexpected note still shows up as a
    // readable mismatch in the compared list.
    switch (kind) {
    case DecodeNoteKind::DuplicateLineNumber:
        return "duplicate line";
    case DecodeNoteKind::LineHeaderCut:
        return "cut header";
    case DecodeNoteKind::NotAVariable:
        return "no variable";
    case DecodeNoteKind::VariableDamaged:
        return "damaged variable";
    default:
        return "other";
    }
}

// Position is the line's number for a duplicate line and a byte offset for the other kinds.
std::vector<std::string> Notes(const BASICAnalysis& a) {
    std::vector<std::string> out;
    for (const DecodeNote& note : a.Notes)
        out.push_back(KindName(note.Kind) + "@" + std::to_string(note.Position));
    return out;
}

// These constants are matched character for character, so any change to AnalyzeBlock's error text
// or reported line must be made here too.
const std::string kDuplicate = "Error 457 (This key is already associated with an element of "
                               "this collection) happened in AnalyzeBlock at line 22";
const std::string kCutHeader =
    "Error 5 (Invalid procedure call or argument) happened in AnalyzeBlock at line 21";

// The program's lines end before the data does, so the rest is read as variables from
// VariablesOffset, which must equal the program's byte size.
TEST(AnalyzeBlock, ProgramThenVariables) {
    const ByteString program = TokenizeBasicProgram("20 PRINT a$\n10 LET a$=\"hi\"\n");
    const ByteString data = program + EncodeStringVariable('a', "hi") +
                            EncodeNumberVariable("n", 3) + EncodeNumberVariable("n", 4);
    RecordingLog log;
    const BASICAnalysis a = AnalyzeBlock(data, log);
    EXPECT_EQ(Plain(a), (std::vector<std::string>{"  20 PRINT a$", "  10 LET a$=\"hi\""}));
    EXPECT_EQ(Keys(a), (std::vector<std::string>{"20_", "10_"}));
    ASSERT_TRUE(a.VariablesOffset.has_value());
    EXPECT_EQ(*a.VariablesOffset, program.size());
    // Duplicate names are all kept, in stored order.
    EXPECT_EQ(Names(a), (std::vector<std::string>{"a$", "n", "n"}));
    EXPECT_EQ(a.Variables[2].VariableValues(), "4");
    // Nothing is logged: repeated variable names are no error, unlike repeated line numbers.
    EXPECT_TRUE(log.entries.empty());
}

TEST(AnalyzeBlock, ProgramFillingTheDataHasNoVariables) {
    RecordingLog log;
    const BASICAnalysis a = AnalyzeBlock(TokenizeBasicProgram("1 CLS\n2 STOP\n"), log);
    // A keyword with no operand keeps a trailing space in the plain listing, as "   1 CLS " shows.
    EXPECT_EQ(Plain(a), (std::vector<std::string>{"   1 CLS ", "   2 STOP "}));
    // The last line ends exactly where the data ends, so VariablesOffset stays empty rather than
    // pointing past the end.
    EXPECT_FALSE(a.VariablesOffset.has_value());
    EXPECT_TRUE(a.Variables.empty());
    EXPECT_TRUE(log.entries.empty());
}

TEST(AnalyzeBlock, DataStartingAboveLine9999IsAllVariables) {
    // 10000 itself is above the limit; so is every variable's first byte.
    RecordingLog log;
    // The first record reads as a number above the limit, so no line is listed and the variables
    // start at offset 0.
    BASICAnalysis a = AnalyzeBlock(Bytes({0x27, 0x10, 1, 0, 13}), log);
    EXPECT_TRUE(a.Lines.empty());
    EXPECT_EQ(a.VariablesOffset, std::optional<std::size_t>(0));

    // The first call's entries are dropped unchecked; only the second input must log nothing.
    log.entries.clear();
    a = AnalyzeBlock(EncodeNumberVariable("total", 7) + EncodeForNextVariable('i', 1, 10, 1, 20, 2),
                     log);
    EXPECT_TRUE(a.Lines.empty());
    EXPECT_EQ(Names(a), (std::vector<std::string>{"total", "i"}));
    EXPECT_TRUE(log.entries.empty());
}

TEST(AnalyzeBlock, EmptyDataGivesNothing) {
    RecordingLog log;
    const BASICAnalysis a = AnalyzeBlock("", log);
    EXPECT_TRUE(a.Lines.empty());
    EXPECT_TRUE(a.Variables.empty());
    EXPECT_FALSE(a.VariablesOffset.has_value());
    EXPECT_TRUE(log.entries.empty());
}

TEST(AnalyzeBlock, DuplicateLineNumberListsTheFirstAndLogsTheSecond) {
    const ByteString data = TokenizeBasicProgram("10 PRINT 1\n10 PRINT 2\n20 PRINT 3\n10 CLS\n");
    RecordingLog log;
    const BASICAnalysis a = AnalyzeBlock(data, log);
    EXPECT_EQ(Plain(a), (std::vector<std::string>{"  10 PRINT 1", "  20 PRINT 3"}));
    EXPECT_EQ(log.Texts(), (std::vector<std::string>{kDuplicate, kDuplicate}));
    // The test fixes a duplicate's severity at 1.
    EXPECT_EQ(log.entries[0].eSeverity, 1);
    EXPECT_EQ(Notes(a), (std::vector<std::string>{"duplicate line@10", "duplicate line@10"}));
}

// Cutting 4 bytes leaves a body shorter than its header states; the line is still listed with what
// remains, and nothing is logged.
TEST(AnalyzeBlock, LineCutOffByTheEndOfTheData) {
    ByteString data = EncodeBasicLine(10, TokenizeBasicLine("PRINT \"abcdef\""));
    data.resize(data.size() - 4);
    RecordingLog log;
    const BASICAnalysis a = AnalyzeBlock(data, log);
    EXPECT_EQ(Plain(a), std::vector<std::string>{"  10 PRINT \"abcd"});
    // Ten body bytes were encoded and 4 cut, which leaves 6 (PRINT, the quote and abcd).
    // LineLength still gives 10, the length the header states, not the bytes left.
    EXPECT_EQ(a.Lines[0].oLine.LineLength(), 10);
    EXPECT_FALSE(a.VariablesOffset.has_value());
    EXPECT_TRUE(log.entries.empty());
}

TEST(AnalyzeBlock, WildLengthEndsTheScan) {
    const ByteString data = Bytes({0, 10, 0xFF, 0xFF, 0xF5, 13, 0, 20, 2, 0, 0xFB, 13});
    RecordingLog log;
    const BASICAnalysis a = AnalyzeBlock(data, log);
    // The whole rest is the body of line 10; the scan ends with the data.
    ASSERT_EQ(a.Lines.size(), 1u);
    EXPECT_EQ(a.Lines[0].oLine.ExpandedLine(), "  10 PRINT {ENTER}{chr 0}{INVERSE 2}{chr 0}CLS "
                                               "{ENTER}");
    EXPECT_FALSE(a.VariablesOffset.has_value());
}

// Each tail of one to three bytes is too short for a line header. The complete line before it
// stays listed, exactly one entry is logged, and VariablesOffset stays empty, so the tail is never
// read as variables.
TEST(AnalyzeBlock, CutOffLineHeaderIsLoggedAndNotListed) {
    const ByteString line = EncodeBasicLine(10, TokenizeBasicLine("CLS"));
    for (const ByteString& tail : {Bytes({0}), Bytes({0, 20}), Bytes({0, 20, 5})}) {
        RecordingLog log;
        const BASICAnalysis a = AnalyzeBlock(line + tail, log);
        EXPECT_EQ(Plain(a), std::vector<std::string>{"  10 CLS "}) << tail.size();
        EXPECT_FALSE(a.VariablesOffset.has_value()) << tail.size();
        EXPECT_EQ(log.Texts(), std::vector<std::string>{kCutHeader}) << tail.size();
    }
}

// Some tools save the 0x80 that ends the variables area in memory. As the
// area's very last byte it ends the scan quietly; anywhere else it starts a
// number array record like any other 0x80.
TEST(AnalyzeBlock, EndMarkerAsTheLastByteEndsTheScanQuietly) {
    const ByteString program = TokenizeBasicProgram("10 CLS\n");
    const ByteString x = EncodeNumberVariable("x", 1);
    const std::string kCutArray = "Error 5 (Invalid procedure call or argument) happened in "
                                  "CreateVariable at line 20";
    // Each case gives the variables area appended to the program, the names expected and the log
    // texts expected. When 0x80 is not last, it is read as an array record too short for its
    // contents and CreateVariable logs it, while x before it is kept.
    const struct {
        const char* sWhat;
        ByteString vars;
        std::vector<std::string> names;
        std::vector<std::string> logged;
    } cases[] = {
        {"marker alone", Bytes({0x80}), {}, {}},
        {"marker after a variable", x + Bytes({0x80}), {"x"}, {}},
        {"marker followed by a byte", x + Bytes({0x80, 0x00}), {"x"}, {kCutArray}},
        {"marker twice", x + Bytes({0x80, 0x80}), {"x"}, {kCutArray}},
    };
    for (const auto& c : cases) {
        RecordingLog log;
        const BASICAnalysis a = AnalyzeBlock(program + c.vars, log);
        // The single program line is listed in every case; the marker never affects it.
        EXPECT_EQ(Plain(a).size(), 1u) << c.sWhat;
        EXPECT_EQ(Names(a), c.names) << c.sWhat;
        EXPECT_EQ(log.Texts(), c.logged) << c.sWhat;
    }
}

// The scan stops at the record that is no variable: a, before it, is kept, b, after it, is never
// read, and exactly one entry is logged.
TEST(AnalyzeBlock, RecordThatIsNoVariableEndsTheScan) {
    const ByteString data = TokenizeBasicProgram("10 CLS\n") + EncodeNumberVariable("a", 1) +
                            Bytes({0x21, 0x61, 0, 0, 2, 0, 0}) + EncodeNumberVariable("b", 2);
    RecordingLog log;
    const BASICAnalysis a = AnalyzeBlock(data, log);
    EXPECT_EQ(Names(a), std::vector<std::string>{"a"});
    EXPECT_EQ(log.Texts(), std::vector<std::string>{"Error 5 (Invalid procedure call or "
                                                    "argument) happened in AnalyzeBlock at "
                                                    "line 31"});
}

// What a damaged program yields as notes: one per fault, with where it lies
// (a line's number; an offset in the data, or in the variables area), and
// none for what is no damage.
TEST(AnalyzeBlock, DamagedProgramsYieldTheirNotes) {
    const ByteString cls = TokenizeBasicProgram("10 CLS\n"); // 6 bytes
    const ByteString x = EncodeNumberVariable("x", 1);       // 6 bytes
    // Notes are compared as whole lists, so a case fails on any extra note too. The sound case
    // checks that a final end marker adds none.
    const struct {
        const char* sWhat;
        ByteString data;
        std::vector<std::string> notes;
    } cases[] = {
        {"sound program and variables", cls + x + Bytes({0x80}), {}},
        {"line 20 twice, line 10 three times",
         TokenizeBasicProgram("10 CLS\n20 CLS\n10 CLS\n20 CLS\n10 CLS\n"),
         {"duplicate line@10", "duplicate line@20", "duplicate line@10"}},
        {"header cut after its number", cls + Bytes({0, 20}), {"cut header@6"}},
        {"lone byte that could start a line", cls + Bytes({0}), {"cut header@6"}},
        {"bytes that are no variable after one that is",
         cls + x + Bytes({0x21, 0, 0}),
         {"no variable@6"}},
        {"variable cut short", cls + x + Bytes({0x61, 0, 0, 5}), {"damaged variable@6"}},
        {"duplicate, then a damaged variable",
         TokenizeBasicProgram("10 CLS\n10 CLS\n") + Bytes({0x41, 3}),
         {"duplicate line@10", "damaged variable@0"}},
        // A loop typed as a direct command keeps the editing line's number:
        // logged, but listed, so nothing is lost that a note should name.
        {"FOR-NEXT line above 32767",
         cls + Bytes({0xE6, 0, 0, 1, 0, 0, 0, 0, 3, 0, 0, 0, 0, 1, 0, 0, 0xFE, 0xFF, 2}),
         {}},
    };
    // Worked positions: the cut header after cls lies at data offset 6. The damaged variable after
    // x lies at 6 within the variables area, since x takes bytes 0 to 5, and with no variable
    // before it at 0. Repeats give one note each in data order: 10, 20, 10.
    for (const auto& c : cases) {
        RecordingLog log;
        const BASICAnalysis a = AnalyzeBlock(c.data, log);
        EXPECT_EQ(Notes(a), c.notes) << c.sWhat;
    }
}

// One record of each kind, compared as name|type|values rows. The two control bytes in s$ show
// expanded as {INK 2}. Arrays carry their dimensions in the name and list their values in stored
// order. A FOR-NEXT whose value already exceeds its limit is listed as it is.
TEST(AnalyzeBlock, EveryKindOfVariableInStoredOrder) {
    const ByteString data =
        TokenizeBasicProgram("10 DIM b(2,3)\n") + EncodeStringVariable('s', "\x10\x02ok") +
        EncodeNumberVariable("x", -1) + EncodeNumberVariable("score", 1234.5) +
        EncodeNumberArray('b', {2, 3}, {1, 2, 3, 4, 5, 6}) +
        EncodeCharArray('c', {2, 3}, "abcdef") + EncodeForNextVariable('i', 11, 10, 1, 20, 2);
    RecordingLog log;
    const BASICAnalysis a = AnalyzeBlock(data, log);
    std::vector<std::string> rows;
    for (const auto& v : a.Variables)
        rows.push_back(v.VariableName() + "|" + v.VariableTypeString() + "|" + v.VariableValues());
    EXPECT_EQ(rows, (std::vector<std::string>{
                        "s$|String|{INK 2}ok",
                        "x|Numeric|-1",
                        "score|Numeric|1234.5",
                        "b(2,3)|Num Array|1; 2; 3; 4; 5; 6",
                        "c$(2,3)|Char Array|a; b; c; d; e; f",
                        "i|FOR-NEXT|Value: 11; Limit: 10; Step: 1; Line: 20:2",
                    }));
    EXPECT_TRUE(log.entries.empty());
}

// Array records whose dimensions claim far more elements than their lengths
// hold, one behind the other: each must read its own bytes only, or every
// record would decode the rest of the data again.
TEST(AnalyzeBlock, OverclaimingArraysReadOnlyTheirOwnBytes) {
    // Each of the 2000 records shows as a$(32767,32767), so each must stop at its own length
    // without reading what follows.
    ByteString data;
    for (int i = 0; i < 2000; ++i)
        data += Bytes({0xC1, 5, 0, 2, 0xFF, 0x7F, 0xFF, 0x7F});
    data += EncodeNumberVariable("z", 1);
    RecordingLog log;
    const BASICAnalysis a = AnalyzeBlock(data, log);
    ASSERT_EQ(a.Variables.size(), 2001u);
    std::size_t lContents = 0;
    for (const auto& v : a.Variables)
        lContents += v.VariableValues().size();
    // Only z contributes, with its one-character value "1"; every array yields an empty value
    // string.
    EXPECT_EQ(lContents, 1u);
    EXPECT_EQ(a.Variables[0].VariableName(), "a$(32767,32767)");
    EXPECT_EQ(a.Variables[2000].VariableName(), "z");
    EXPECT_TRUE(log.entries.empty());
}

// Cutting a file anywhere keeps every line and variable that lies wholly
// before the cut exactly as decoded from the whole file.
TEST(AnalyzeBlock, CutAnywhereKeepsWhatLiesBeforeTheCut) {
    const ByteString program = TokenizeBasicProgram(
        "10 REM \\{16}\\{2}x\n20 PRINT AT 1,2;\"\\a\\*\";1.5E-3\n30 GO TO 10\n");
    const ByteString vars = EncodeNumberArray('q', {2}, {1, 2}) + EncodeStringVariable('t', "ab") +
                            EncodeForNextVariable('j', 1, 2, 3, 4, 5);
    RecordingLog wholeLog;
    const BASICAnalysis whole = AnalyzeBlock(program + vars, wholeLog);
    ASSERT_EQ(whole.Lines.size(), 3u);
    ASSERT_EQ(whole.Variables.size(), 3u);
    const ByteString data = program + vars;
    // Every prefix length from 0 to the full size, both ends included.
    for (std::size_t cut = 0; cut <= data.size(); ++cut) {
        RecordingLog log;
        const BASICAnalysis part = AnalyzeBlock(std::string_view(data).substr(0, cut), log);
        ASSERT_LE(part.Lines.size(), whole.Lines.size());
        std::size_t lineEnd = 0;
        for (std::size_t i = 0; i < part.Lines.size(); ++i) {
            // Line i ends 4 header bytes plus its stated length after the line before it. Only
            // lines lying wholly before the cut must match the whole decode.
            lineEnd += 4 + static_cast<std::size_t>(whole.Lines[i].oLine.LineLength());
            if (lineEnd <= cut) {
                EXPECT_EQ(part.Lines[i].oLine.ExpandedLine(), whole.Lines[i].oLine.ExpandedLine());
            }
        }
        // Every variable but the last must match; the last may be the one the cut fell into.
        for (std::size_t i = 0; i + 1 < part.Variables.size(); ++i)
            EXPECT_EQ(part.Variables[i].VariableValues(), whole.Variables[i].VariableValues());
        // Even cut lines expand only to printable ASCII or the © byte, so no raw control byte
        // reaches a listing.
        for (const auto& l : part.Lines)
            for (const char ch : l.oLine.ExpandedLine())
                EXPECT_TRUE((ch >= 32 && ch <= 126) || ch == '\xA9') << cut;
    }
}

} // namespace
} // namespace varnex
