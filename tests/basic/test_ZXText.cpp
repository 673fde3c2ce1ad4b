#include "ZXText.h"
#include "ZXTokens.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace varnex {
namespace {

ByteString Bytes(std::initializer_list<int> codes) {
    ByteString s;
    for (int c : codes)
        s.push_back(static_cast<char>(c));
    return s;
}

struct ExpandCase {
    ByteString input;
    std::string expanded;
    std::string plain;
};

class ExpandZXStringTable : public testing::TestWithParam<ExpandCase> {};

TEST_P(ExpandZXStringTable, GivesBothForms) {
    const auto& c = GetParam();
    EXPECT_EQ(ExpandZXString(c.input, true), c.expanded);
    EXPECT_EQ(ExpandZXString(c.input, false), c.plain);
}

INSTANTIATE_TEST_SUITE_P(
    Classes, ExpandZXStringTable,
    testing::Values(
        ExpandCase{"", "", ""}, ExpandCase{Bytes({16, 2}), "{INK 2}", ""},
        ExpandCase{Bytes({17, 7, 18, 1, 19, 0, 20, 1, 21, 255}),
                   "{PAPER 7}{FLASH 1}{BRIGHT 0}{INVERSE 1}{OVER 255}", ""},
        ExpandCase{Bytes({22, 10, 5}), "{AT 10,5}", ""},
        // TAB takes one operand: the next byte is an ordinary code again.
        ExpandCase{Bytes({23, 8, 0}), "{TAB 8}{chr 0}", ""},
        // Operands are never read as codes.
        ExpandCase{Bytes({16, 13}), "{INK 13}", ""},
        ExpandCase{Bytes({22, 14, 245, 65}), "{AT 14,245}A", "A"},
        ExpandCase{Bytes({6, 7, 8, 9, 10, 11, 12, 13}),
                   "{print_comma}{edit}{crsr_left}{crsr_right}{crsr_down}{crsr_up}{DELETE}{ENTER}",
                   ""},
        ExpandCase{Bytes({0, 5, 15, 24, 31, 128, 143}),
                   "{chr 0}{chr 5}{chr 15}{chr 24}{chr 31}{chr 128}{chr 143}", ""},
        ExpandCase{Bytes({144, 164}), "{UDG A}{UDG U}", ""},
        ExpandCase{Bytes({127, 96, 94, 32, 126}), "\xA9`^ ~", "\xA9`^ ~"},
        ExpandCase{Bytes({14, 0, 0, 10, 0, 0}), "{10}", ""},
        ExpandCase{Bytes({14, 0, 0xFF, 0xFF, 0xFF, 0}), "{-1}", ""},
        ExpandCase{Bytes({14, 0x81, 0x00, 0, 0, 0}), "{1}", ""},
        ExpandCase{Bytes({14, 0x80, 0x00, 0, 0, 0}), "{.5}", ""},
        ExpandCase{Bytes({14, 0x81, 0x80, 0, 0, 0}), "{-1}", ""},
        ExpandCase{Bytes({'1', '0', 14, 0, 0, 10, 0, 0, 13}), "10{10}{ENTER}", "10"},
        // Keyword spacing: each output looks at its own last character.
        ExpandCase{Bytes({245, 65}), " PRINT A", " PRINT A"},
        ExpandCase{Bytes({65, 32, 245}), "A PRINT ", "A PRINT "},
        ExpandCase{Bytes({65, 245}), "A PRINT ", "A PRINT "},
        ExpandCase{Bytes({65, 199, 66}), "A<=B", "A<=B"},
        ExpandCase{Bytes({200, 201}), ">=<>", ">=<>"},
        ExpandCase{Bytes({65, 32, 6, 245}), "A {print_comma} PRINT ", "A PRINT "},
        ExpandCase{Bytes({16, 1, 245}), "{INK 1} PRINT ", " PRINT "},
        ExpandCase{Bytes({211, 35, 212}), " OPEN ## CLOSE #", " OPEN ## CLOSE #"},
        ExpandCase{Bytes({249, 234}), " RANDOMIZE REM ", " RANDOMIZE REM "},
        // Cut off inside a control or number marker: nothing shown, scan ends.
        ExpandCase{Bytes({65, 16}), "A", "A"}, ExpandCase{Bytes({65, 22, 3}), "A", "A"},
        ExpandCase{Bytes({65, 23}), "A", "A"}, ExpandCase{Bytes({65, 14, 0x81, 0, 0}), "A", "A"},
        ExpandCase{Bytes({14}), "", ""}));

// Every keyword code, alone, gives its text with the leading space rule.
TEST(ZXTokens, EveryKeywordHasItsText) {
    const std::vector<std::pair<int, std::string>> samples = {
        {165, "RND "},      {166, "INKEY$ "}, {170, "SCREEN$ "},   {174, "VAL$ "},
        {188, "SGN "},      {199, "<="},      {200, ">="},         {201, "<>"},
        {202, "LINE "},     {206, "DEF FN "}, {211, "OPEN #"},     {212, "CLOSE #"},
        {232, "CONTINUE "}, {234, "REM "},    {249, "RANDOMIZE "}, {255, "COPY "}};
    for (const auto& [code, text] : samples)
        EXPECT_EQ(ZXTokenText(static_cast<std::uint8_t>(code)), text) << code;
    for (int code = 165; code <= 255; ++code) {
        const auto text = ZXTokenText(static_cast<std::uint8_t>(code));
        ASSERT_FALSE(text.empty()) << code;
        const bool spaced = code < 199 || code > 201;
        const std::string expected = (spaced ? " " : "") + std::string(text);
        EXPECT_EQ(ExpandZXString(Bytes({code}), true), expected) << code;
        EXPECT_EQ(ExpandZXString(Bytes({code}), false), expected) << code;
    }
    EXPECT_TRUE(ZXTokenText(164).empty());
}

// Only printable ASCII and the copyright sign ever reach the output, and no
// input (any code, cut off anywhere) makes the scan misbehave.
TEST(ZXText, OutputStaysInItsAlphabet) {
    for (int first = 0; first < 256; ++first) {
        for (int len = 1; len <= 6; ++len) {
            ByteString s(1, static_cast<char>(first));
            for (int i = 1; i < len; ++i)
                s.push_back(static_cast<char>(0x9F + i));
            for (bool expand : {true, false}) {
                for (unsigned char ch : ExpandZXString(s, expand))
                    EXPECT_TRUE((ch >= 32 && ch <= 126) || ch == 0xA9) << first << " " << len;
            }
        }
    }
}

struct NumberCase {
    ByteString bytes;
    std::string text;
};

class DecodeZXNumberTable : public testing::TestWithParam<NumberCase> {};

TEST_P(DecodeZXNumberTable, GivesText) {
    EXPECT_EQ(DecodeZXNumber(GetParam().bytes), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Forms, DecodeZXNumberTable,
    testing::Values(NumberCase{Bytes({0, 0, 0, 0, 0}), "0"},
                    NumberCase{Bytes({0, 0, 10, 0, 0}), "10"},
                    NumberCase{Bytes({0, 0, 0xFF, 0xFF, 0}), "65535"},
                    NumberCase{Bytes({0, 0xFF, 0xFF, 0xFF, 0}), "-1"},
                    NumberCase{Bytes({0, 0xFF, 0, 0, 0}), "-65536"},
                    // Byte 5 of the integer form is not read.
                    NumberCase{Bytes({0, 0, 1, 1, 0x99}), "257"},
                    NumberCase{Bytes({0x81, 0x00, 0, 0, 0}), "1"},
                    NumberCase{Bytes({0x80, 0x00, 0, 0, 0}), ".5"},
                    NumberCase{Bytes({0x7F, 0x80, 0, 0, 0}), "-.25"},
                    NumberCase{Bytes({0x81, 0x80, 0, 0, 0}), "-1"},
                    NumberCase{Bytes({0x82, 0x49, 0x0F, 0xDA, 0xA2}), "3.141593"},
                    // 12345678 = 0.7358...* 2^24: seven significant digits, exponent form.
                    NumberCase{Bytes({0x98, 0x3C, 0x61, 0x4E, 0x00}), "1.234568E+07"},
                    // 1000000 = 0.95367431640625 * 2^20: still below the exponent form.
                    NumberCase{Bytes({0x94, 0x74, 0x24, 0x00, 0x00}), "1000000"},
                    // 0.00001 as the Spectrum stores it.
                    NumberCase{Bytes({0x70, 0x27, 0xC5, 0xAC, 0x47}), "1E-05"},
                    // 0.0001 keeps the decimal form.
                    NumberCase{Bytes({0x73, 0x51, 0xB7, 0x17, 0x59}), ".0001"},
                    // 0.1 rounds to its single-precision neighbour, shown as .1.
                    NumberCase{Bytes({0x7D, 0x4C, 0xCC, 0xCC, 0xCD}), ".1"},
                    // A mantissa of all ones rounds up to 1.0 in single precision.
                    NumberCase{Bytes({0x81, 0x7F, 0xFF, 0xFF, 0xFF}), "2"},
                    // The extremes of the exponent stay finite.
                    NumberCase{Bytes({0xFF, 0x7F, 0xFF, 0xFF, 0xFF}), "1.701412E+38"},
                    NumberCase{Bytes({0x01, 0x00, 0x00, 0x00, 0x00}), "2.938736E-39"},
                    // Fewer than five bytes: the missing ones count as zero.
                    NumberCase{Bytes({0x81}), "1"}, NumberCase{"", "0"},
                    // Bytes after the fifth are ignored.
                    NumberCase{Bytes({0, 0, 7, 0, 0, 0x81, 0x80}), "7"}));

// The mantissa is held in single precision before the power of two is
// applied. 0x95 0x16 0xB4 0x3B 0xFF is 1234567.4995...: a double shows 1234567,
// while single precision holds it as 1234567.5, shown as 1234568. The low
// byte 0x7F of 0.5 + 127 * 2^-32 is lost the same way.
TEST(DecodeZXNumber, RoundsLikeSinglePrecision) {
    EXPECT_EQ(DecodeZXNumber(Bytes({0x95, 0x16, 0xB4, 0x3B, 0xFF})), "1234568");
    EXPECT_EQ(DecodeZXNumber(Bytes({0x95, 0x96, 0xB4, 0x3B, 0xFF})), "-1234568");
    EXPECT_EQ(DecodeZXNumber(Bytes({0x80, 0x00, 0, 0, 0x7F})), ".5");
    EXPECT_EQ(DecodeZXNumber(Bytes({0x80, 0x00, 0, 0, 0x81})), ".5000001");
}

} // namespace
} // namespace varnex
