/*
 * Checks how an Opus catalogue entry becomes a type name, an icon number and three value texts,
 * using a table of header values, and checks the value format on its own. A second test ties the
 * screen rule together: for each case the file kind, the screen test and the description's SCREEN$
 * type must agree. The file length always feeds the first text and Param2 the third, while the
 * type decides how Param1 is read.
 */
#include "OpusFileDescription.h"
#include "FileKind.h"

#include <gtest/gtest.h>

namespace varnex {
namespace {

// One row of the table: the entry's file type, header length and two parameters, with the
// description expected for them.
struct DescriptionCase {
    int type, length, param1, param2;
    OpusFileDescription expected;
};

class DescribeOpusFileTable : public testing::TestWithParam<DescriptionCase> {};

TEST_P(DescribeOpusFileTable, GivesTypeIconAndTexts) {
    const auto& c = GetParam();
    OpusFileInfo file;
    // Every file built in these tests has EntryKind 1; no other value is exercised.
    file.EntryKind = 1;
    file.FileType = c.type;
    file.DataLength = c.length;
    file.Param1 = c.param1;
    file.Param2 = c.param2;
    const OpusFileDescription d = DescribeOpusFile(file);
    EXPECT_EQ(d.sType, c.expected.sType);
    EXPECT_EQ(d.lIcon, c.expected.lIcon);
    EXPECT_EQ(d.sParam1, c.expected.sParam1);
    EXPECT_EQ(d.sParam2, c.expected.sParam2);
    EXPECT_EQ(d.sParam3, c.expected.sParam3);
}

// Type 0 reads Param1 as the run line. Types 1 and 2 take the array name from Param1's high byte,
// so 0x81 gives a. Type 3 reads Param1 as an address and is SCREEN$ only at length 6912. Types 4
// and 255 get no type name, icon 7 and texts with no label.
INSTANTIATE_TEST_SUITE_P(
    Types, DescribeOpusFileTable,
    testing::Values(
        DescriptionCase{
            0, 36, 10, 36, {"BASIC", 2, "Len: #0024 - 36", "Run: #000A - 10", "N/A: #0024 - 36"}},
        DescriptionCase{
            0, 0, 32768, 0, {"BASIC", 2, "Len: #0000 - 0", "Run: #8000 - 32768", "N/A: #0000 - 0"}},
        DescriptionCase{
            1,
            56,
            0x8100,
            0,
            {"Num Array", 3, "Len: #0038 - 56", "Name: a() [#8100 - 33024]", "N/A: #0000 - 0"}},
        DescriptionCase{
            2,
            12,
            0xC100,
            0,
            {"Char Array", 4, "Len: #000C - 12", "Name: a$() [#C100 - 49408]", "N/A: #0000 - 0"}},
        // Only the low six bits of the name byte make the letter: 0xDA -> z.
        DescriptionCase{2,
                        3,
                        0xDA00,
                        0xFFFF,
                        {"Char Array", 4, "Len: #0003 - 3", "Name: z$() [#DA00 - 55808]",
                         "N/A: #FFFF - 65535"}},
        DescriptionCase{
            3,
            6912,
            16384,
            32768,
            {"SCREEN$", 6, "Len: #1B00 - 6912", "Addr: #4000 - 16384", "N/A: #8000 - 32768"}},
        DescriptionCase{3,
                        6911,
                        16384,
                        0,
                        {"CODE", 5, "Len: #1AFF - 6911", "Addr: #4000 - 16384", "N/A: #0000 - 0"}},
        DescriptionCase{
            3, 65535, 0, 0, {"CODE", 5, "Len: #FFFF - 65535", "Addr: #0000 - 0", "N/A: #0000 - 0"}},
        DescriptionCase{4, 6912, 1, 2, {"", 7, "#1B00 - 6912", "#0001 - 1", "#0002 - 2"}},
        DescriptionCase{
            255, 0, 0xABCD, 0x1234, {"", 7, "#0000 - 0", "#ABCD - 43981", "#1234 - 4660"}}));

// Each value is written as # plus four upper-case hex digits padded with zeros, then the decimal,
// so 10 gives #000A - 10.
TEST(OpusValueText, PadsToFourHexDigits) {
    EXPECT_EQ(OpusValueText(6912), "#1B00 - 6912");
    EXPECT_EQ(OpusValueText(0), "#0000 - 0");
    EXPECT_EQ(OpusValueText(10), "#000A - 10");
}

// The one screen rule behind the catalogue, the viewer choice and the dump:
// CODE with a header length of 6912, whatever the image still holds.
TEST(FileKind, ScreenIsCodeOfAWholeScreensLength) {
    // held is how many data bytes the image gives. It is set apart from the header length to show
    // that the screen test looks only at the length.
    const struct {
        int type, length;
        std::size_t held;
        std::optional<SpectrumFileType> kind;
        bool bScreen;
    } cases[] = {
        {3, 6912, 6912, SpectrumFileType::Code, true},
        {3, 6912, 100, SpectrumFileType::Code, true}, // cut off by a damaged image
        {3, 6911, 6911, SpectrumFileType::Code, false},
        {3, 6913, 6912, SpectrumFileType::Code, false},
        {0, 6912, 6912, SpectrumFileType::Basic, false},
        {1, 6912, 6912, SpectrumFileType::NumberArray, false},
        {2, 6912, 6912, SpectrumFileType::CharacterArray, false},
        {4, 6912, 6912, std::nullopt, false},
        {-1, 6912, 6912, std::nullopt, false},
    };
    for (const auto& c : cases) {
        OpusFileInfo file;
        file.EntryKind = 1;
        file.FileType = c.type;
        file.DataLength = c.length;
        // Data is filled with held zero bytes; only its size matters to the checks.
        file.Data.assign(c.held, '\0');
        EXPECT_EQ(FileTypeOf(file), c.kind) << c.type;
        EXPECT_EQ(IsScreenFile(file), c.bScreen) << c.type << " " << c.length;
        EXPECT_EQ(DescribeOpusFile(file).sType == "SCREEN$", c.bScreen) << c.type;
    }
}

} // namespace
} // namespace varnex
