// The hidden-number check without a widget: the values of both number
// forms, the lines whose hidden value differs from their digits, markers
// that are no numbers of the program, the status line and damaged lines.

#include "CraftedBasicLines.h"

#include "BasicTokenizer.h"
#include "HiddenNumbers.h"
#include "VariableEncoder.h"
#include "ZXNumberEncoder.h"

#include <gtest/gtest.h>

#include <cmath>

namespace varnex {
namespace {

using namespace zxbuild;
using test::Crafted;
using test::kEnter;
using test::Raw;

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
} // namespace
} // namespace varnex
