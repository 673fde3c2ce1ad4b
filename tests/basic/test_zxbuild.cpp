// The fixture builders are checked against bytes a Spectrum would store, so
// that the other tests' fixtures mean what they say.
#include "BasicTestBytes.h"
#include "BasicTokenizer.h"
#include "VariableEncoder.h"
#include "ZXNumberEncoder.h"
#include "ZXText.h"

#include <gtest/gtest.h>

namespace varnex {
namespace {

using test::Bytes;
using namespace zxbuild;

// Whole numbers from -65535 to 65535 take the short form the cases show: a zero byte, a sign byte
// of 0 or 0xFF, the value low byte first (for a negative, 65536 plus it, so -1 gives 0xFFFF and
// -65535 gives 1), then a zero. From 65536 on, and for fractions, the first byte is an exponent
// and the mantissa's top bit, always set in a normalised value, holds the sign instead, so 0.5 and
// -0.5 differ only in that 0x80.
TEST(ZXBuildNumbers, FormsAsTheRomStoresThem) {
    struct Case {
        double value;
        ByteString bytes;
    };
    const Case cases[] = {
        {0, Bytes({0, 0, 0, 0, 0})},
        {10, Bytes({0, 0, 10, 0, 0})},
        {-1, Bytes({0, 0xFF, 0xFF, 0xFF, 0})},
        {65535, Bytes({0, 0, 0xFF, 0xFF, 0})},
        {-65535, Bytes({0, 0xFF, 1, 0, 0})},
        {65536, Bytes({0x91, 0, 0, 0, 0})},
        {0.5, Bytes({0x80, 0, 0, 0, 0})},
        {-0.5, Bytes({0x80, 0x80, 0, 0, 0})},
        {1.5, Bytes({0x81, 0x40, 0, 0, 0})},
        {3.14159265358979, Bytes({0x82, 0x49, 0x0F, 0xDA, 0xA2})},
    };
    for (const Case& c : cases)
        EXPECT_EQ(EncodeZXNumber(c.value), c.bytes) << c.value;
}

// The decoder gives the text the Spectrum prints for a stored value: no zero before the point, and
// an exponent with its sign and two digits where one is used.
TEST(ZXBuildNumbers, RoundTripThroughTheDecoder) {
    struct Case {
        double value;
        const char* sText;
    };
    const Case cases[] = {{1e-5, "1E-05"},    {12345678, "1.234568E+07"}, {-0.25, "-.25"},
                          {123456, "123456"}, {-99999.5, "-99999.5"},     {1e30, "1E+30"}};
    for (const Case& c : cases)
        EXPECT_EQ(DecodeZXNumber(EncodeZXNumber(c.value)), c.sText);
    // EncodeZXFloat forces the exponent form even on a whole number, and the decoder still reads
    // that form back as 1.
    EXPECT_EQ(DecodeZXNumber(EncodeZXFloat(1)), "1");
    // Zero and 1e40 have no exponent form here, so both throw.
    EXPECT_THROW(EncodeZXFloat(0), std::out_of_range);
    EXPECT_THROW(EncodeZXFloat(1e40), std::out_of_range);
}

// Keywords become single bytes, while a quoted string stays text even when it spells a keyword.
// Each number keeps its digits and is followed by 14 and the five bytes of its value: BIN 101
// holds 5, and .5 holds the exponent form. Every line ends in 13.
TEST(ZXBuildTokenizer, LinesAsTyped) {
    struct Case {
        const char* sSource;
        ByteString body;
    };
    const Case cases[] = {
        {"PRINT \"A\"", Bytes({0xF5, '"', 'A', '"', 13})},
        {"LET a=10", Bytes({0xF1, 'a', '=', '1', '0', 14, 0, 0, 10, 0, 0, 13})},
        {"IF a THEN PRINT", Bytes({0xFA, 'a', 0xCB, 0xF5, 13})},
        {"GO TO 1", Bytes({0xEC, '1', 14, 0, 0, 1, 0, 0, 13})},
        {"PRINT INKEY$<>\"PRINT \"",
         Bytes({0xF5, 0xA6, 0xC9, '"', 'P', 'R', 'I', 'N', 'T', ' ', '"', 13})},
        {"REM PRINT 1 \\{0x10}\\a\\*",
         Bytes({0xEA, 'P', 'R', 'I', 'N', 'T', ' ', '1', ' ', 16, 0x90, 0x7F, 13})},
        {"LET a1=BIN 101",
         Bytes({0xF1, 'a', '1', '=', 0xC4, '1', '0', '1', 14, 0, 0, 5, 0, 0, 13})},
        {"PRINT .5", Bytes({0xF5, '.', '5', 14, 0x80, 0, 0, 0, 0, 13})},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TokenizeBasicLine(c.sSource), c.body) << c.sSource;
    // A braced byte escape over 255 cannot fit one byte, so it throws.
    EXPECT_THROW(TokenizeBasicLine("PRINT \\{256}"), std::invalid_argument);
    // Each of a program's lines starts with its line number, so bare text is refused.
    EXPECT_THROW(TokenizeBasicProgram("PRINT"), std::invalid_argument);
}

TEST(ZXBuildVariables, RecordsAsTheSpectrumKeepsThem) {
    EXPECT_EQ(EncodeNumberVariable("a", 5), Bytes({0x61, 0, 0, 5, 0, 0}));
    EXPECT_EQ(EncodeStringVariable('a', "ABC"), Bytes({0x41, 3, 0, 'A', 'B', 'C'}));
    // A name longer than one letter keeps its middle letters as they are and sets the top bit of
    // its last letter, so l is stored as 0xEC.
    EXPECT_EQ(EncodeNumberVariable("total", 7),
              Bytes({0xB4, 0x6F, 0x74, 0x61, 0xEC, 0, 0, 7, 0, 0}));
    // After the letter byte comes a two-byte length that counts the dimension count, each
    // dimension's two bytes and the elements. That gives 1 + 2 + 2 = 5 for two characters, with
    // "x" padded by a space, and 1 + 2 + 5 = 8 for one number.
    EXPECT_EQ(EncodeCharArray('c', {2}, "x"), Bytes({0xC3, 5, 0, 1, 2, 0, 'x', ' '}));
    EXPECT_EQ(EncodeNumberArray('a', {1}, {2}), Bytes({0x81, 8, 0, 1, 1, 0, 0, 0, 2, 0, 0}));
    // A FOR variable stores its value, limit and step as three numbers. Then come the line to loop
    // back to, low byte first, and the statement within that line.
    EXPECT_EQ(EncodeForNextVariable('i', 1, 10, 1, 20, 2),
              Bytes({0xE9, 0, 0, 1, 0, 0, 0, 0, 10, 0, 0, 0, 0, 1, 0, 0, 20, 0, 2}));
}

} // namespace
} // namespace varnex
