/*
 * Checks both listing texts of clsBASICLine against byte bodies. Each text is the line number
 * right-aligned in four columns and a space, then the body. In the expanded form, controls, hidden
 * numbers, graphics, unprintable codes and the ENTER appear in braces. The plain form drops
 * controls, hidden numbers, user-defined graphics and the ENTER, and turns each code the expanded
 * form shows as {chr n} into a question mark. SetBytes reads the number set before it, and the
 * stored length never cuts the body.
 */
#include "BasicTestBytes.h"
#include "clsBASICLine.h"

#include <gtest/gtest.h>

#include <ostream>

namespace varnex {
namespace {

using test::Bytes;

// One line to list: lNumber and body go into the object, and sExpanded and sPlain are what
// ExpandedLine and UnexpandedLine must return; sWhat names the case on failure.
struct LineCase {
    const char* sWhat;
    int lNumber;
    ByteString body;
    std::string sExpanded;
    std::string sPlain;
};

// A failing case is named by what it shows, not dumped as raw bytes.
void PrintTo(const LineCase& c, std::ostream* os) {
    *os << c.sWhat;
}

class BASICLineText : public ::testing::TestWithParam<LineCase> {};

TEST_P(BASICLineText, BothTexts) {
    const LineCase& c = GetParam();
    clsBASICLine line;
    line.SetLineNumber(c.lNumber);
    // The length is set to the body's size, as a real line header would give, and the number goes
    // in before SetBytes, which reads the number already set.
    line.SetLineLength(static_cast<std::int32_t>(c.body.size()));
    line.SetBytes(c.body);
    EXPECT_EQ(line.ExpandedLine(), c.sExpanded) << c.sWhat;
    EXPECT_EQ(line.UnexpandedLine(), c.sPlain) << c.sWhat;
}

// 14 and the small-integer form of 10.
const ByteString kTen = Bytes({'1', '0', 14, 0, 0, 10, 0, 0});

// Keyword spacing is judged in each text from its own last character. In the FOR case the expanded
// text ends with } before TO, so TO gets no leading space, while the plain text ends with the
// digit 1 and gets one. A bracket before THEN gives no space either. In the last two cases the
// text stops at the control or number marker that the body cuts off.
INSTANTIATE_TEST_SUITE_P(
    Cases, BASICLineText,
    ::testing::Values(
        LineCase{"PRINT \"A\"", 10, Bytes({0xF5, '"', 'A', '"', 13}), "  10 PRINT \"A\"{ENTER}",
                 "  10 PRINT \"A\""},
        LineCase{"hidden number in braces", 20, Bytes({0xF1, 'a', '='}) + kTen + Bytes({13}),
                 "  20 LET a=10{10}{ENTER}", "  20 LET a=10"},
        LineCase{"space after a letter only", 30, Bytes({0xFA, 'a', 0xCB, 0xF5}),
                 "  30 IF a THEN PRINT ", "  30 IF a THEN PRINT "},
        LineCase{"no space after a bracket", 40, Bytes({0x28, 'a', 0x29, 0xCB}), "  40 (a)THEN ",
                 "  40 (a)THEN "},
        LineCase{"space after a digit, also behind a hidden number (plain)", 50,
                 Bytes({0xEB, 'i', '=', '1', 14, 0, 0, 1, 0, 0, 0xCC, '9', 14, 0, 0, 9, 0, 0}),
                 "  50 FOR i=1{1}TO 9{9}", "  50 FOR i=1 TO 9"},
        LineCase{"unprintable codes", 60, Bytes({0x80, 0x8F, 0, 5, 15, 24, 31}),
                 "  60 {chr 128}{chr 143}{chr 0}{chr 5}{chr 15}{chr 24}{chr 31}", "  60 ???????"},
        LineCase{"user-defined graphics", 70, Bytes({0x90, 'x', 0xA4}), "  70 {UDG A}x{UDG U}",
                 "  70 x"},
        LineCase{"copyright sign and the other ASCII codes kept", 80, Bytes({0x7F, 0x60, 0x5E}),
                 "  80 \xA9`^", "  80 \xA9`^"},
        LineCase{"controls inside a string", 90,
                 Bytes({0xF5, '"', 16, 2, 17, 6, 'H', 22, 10, 5, 'i', 23, 8, 0, '"'}),
                 "  90 PRINT \"{INK 2}{PAPER 6}H{AT 10,5}i{TAB 8}{chr 0}\"", "  90 PRINT \"Hi?\""},
        LineCase{"operands are never codes", 100, Bytes({16, 13, 18, 0xF5, 'a'}),
                 " 100 {INK 13}{FLASH 245}a", " 100 a"},
        LineCase{
            "keywords and controls after REM", 110, Bytes({0xEA, 'x', 0xF5, 19, 1, 7, 6, 0x8A, 13}),
            " 110 REM x PRINT {BRIGHT 1}{edit}{print_comma}{chr 138}{ENTER}", " 110 REM x PRINT ?"},
        LineCase{"comparison tokens take no spaces", 120, Bytes({'a', 0xC7, 'b', 0xC8, 'c', 0xC9}),
                 " 120 a<=b>=c<>", " 120 a<=b>=c<>"},
        LineCase{"each text decides its own space", 130, Bytes({'A', 8, 0xEE}),
                 " 130 A{crsr_left}INPUT ", " 130 A INPUT "},
        LineCase{"cursor and editing controls", 140, Bytes({9, 10, 11, 12}),
                 " 140 {crsr_right}{crsr_down}{crsr_up}{DELETE}", " 140 "},
        LineCase{"colour and OVER controls", 150, Bytes({20, 1, 21, 0}), " 150 {INVERSE 1}{OVER 0}",
                 " 150 "},
        LineCase{
            "floating hidden numbers", 160,
            Bytes({'.', '5', 14, 0x80, 0, 0, 0, 0, ',', 'p', 14, 0x82, 0x49, 0x0F, 0xDA, 0xA2}),
            " 160 .5{.5},p{3.141593}", " 160 .5,p"},
        LineCase{"body of length 0", 170, ByteString(), " 170 ", " 170 "},
        LineCase{"line 0", 0, Bytes({0xF7}), "   0 RUN ", "   0 RUN "},
        LineCase{"line 9999", 9999, Bytes({0xE2}), "9999 STOP ", "9999 STOP "},
        LineCase{"operands cut off by the end of the body", 180, Bytes({'a', 22, 10}), " 180 a",
                 " 180 a"},
        LineCase{"number marker cut off", 190, Bytes({'1', 14, 0, 0}), " 190 1", " 190 1"}));

// A fresh object has no text at all, not even the number prefix that an empty body given through
// SetBytes produces, such as " 170 " above.
TEST(BASICLine, NewObjectIsEmpty) {
    const clsBASICLine line;
    EXPECT_EQ(line.LineNumber(), 0);
    EXPECT_EQ(line.LineLength(), 0);
    EXPECT_EQ(line.ExpandedLine(), "");
    EXPECT_EQ(line.UnexpandedLine(), "");
}

TEST(BASICLine, SetBytesStartsAfreshAndReadsTheNumberSetBefore) {
    clsBASICLine line;
    line.SetLineNumber(5);
    line.SetBytes(Bytes({0xF5, 13}));
    line.SetLineNumber(7);
    line.SetLineLength(99); // not used to cut the body
    line.SetBytes(Bytes({0xFB, 13}));
    EXPECT_EQ(line.ExpandedLine(), "   7 CLS {ENTER}");
    EXPECT_EQ(line.UnexpandedLine(), "   7 CLS ");
    EXPECT_EQ(line.LineLength(), 99);
}

} // namespace
} // namespace varnex
