// Program lines written as zmakebas input: what each kind of byte becomes.
// Whether the tool really rebuilds the bytes is asked of the tool itself
// (test_InteropZmakebas.cpp); these pin the text where that tool is absent.
#include "BasicTestBytes.h"
#include "BasicTokenizer.h"
#include "ZmakebasText.h"

#include <gtest/gtest.h>

#include <string>

namespace varnex {
namespace {

// A tokenised line without its ENTER, to go on with hand-made bytes.
ByteString Opening(const std::string& sSource) {
    ByteString body = zxbuild::TokenizeBasicLine(sSource);
    body.pop_back();
    return body;
}

TEST(ZmakebasText, EachKindOfByte) {
    struct Case {
        ByteString sBody;
        const char* sText;
    };
    const Case cases[] = {
        // Block graphics as drawings of their halves, graphics, the signs
        // that are escapes of their own.
        {zxbuild::TokenizeBasicLine("PRINT \"\x80\x81\x82\x87\x8C\x8E\x8F\""),
         "  10 PRINT \"\\  \\ '\\' \\':\\..\\:.\\::\""},
        {zxbuild::TokenizeBasicLine("PRINT \"\\a\\u\\*`\\\\@\""),
         "  10 PRINT \"\\a\\u\\*`\\\\\\@\""},
        // Controls and their operands byte by byte (an operand may be a
        // quote); keywords inside strings and after REM stay bytes too.
        {zxbuild::TokenizeBasicLine("PRINT \"\\{16}\\{34}a\\{22}\\{1}\\{2}\\{245}\""),
         "  10 PRINT \"\\{16}\\{34}a\\{22}\\{1}\\{2}\\{245}\""},
        {zxbuild::TokenizeBasicLine("REM x \\{245} \\{14}"), "  10 REM x \\{245} \\{14}"},
        // A control cut off by the end of the line keeps what it has.
        {test::Bytes({0xF5, '"', 0x16, 0x01, 0x0D}), "  10 PRINT \"\\{22}\\{1}"},
        // Hidden numbers that agree with their digits are left to the tool;
        // spaces between the parts of a statement are kept as bytes.
        {zxbuild::TokenizeBasicLine("PRINT a; 12"), "  10 PRINT a;\\{32}12"},
        // One that disagrees, or the negative of digits after a minus, is
        // written with its digits, byte for byte.
        {Opening("GOTO ") + zxbuild::HiddenNumber("1.5E3", 9000) + "\r",
         "  10 GOTO \\{49}\\{46}\\{53}\\{69}\\{51}\\{14}\\{0}\\{0}\\{40}\\{35}\\{0}"},
        {Opening("DATA -") + zxbuild::HiddenNumber("5", -5) + "\r",
         "  10 DATA -\\{53}\\{14}\\{0}\\{255}\\{251}\\{255}\\{0}"},
        // Digits no hidden number follows (a name's excepted) are bytes.
        {test::Bytes({0xF5, 'a', '1', '+', '2', '.', '5', 'E', '-', '3', 0x0D}),
         "  10 PRINT a1+\\{50}\\{46}\\{53}\\{69}\\{45}\\{51}"},
        // The slot DEF FN keeps behind a parameter.
        {test::Bytes({0xCE, 'f', '(', 'x', 0x0E, 0, 0, 0, 0, 0, ')', '=', 'x', 0x0D}),
         "  10 DEF FN f(x\\{14}\\{0}\\{0}\\{0}\\{0}\\{0})=x"},
        // A backslash at the end would join the next line to this one.
        {test::Bytes({0xEA, '\\', 'a', '\\', 0x0D}), "  10 REM \\\\a\\{92}"},
        // An ENTER that does not end the line is a byte like any other.
        {test::Bytes({0xF5, 0x0D, 'a', 0x0D}), "  10 PRINT \\{13}a"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ZmakebasBASICLine(10, c.sBody), c.sText);
}

} // namespace
} // namespace varnex
