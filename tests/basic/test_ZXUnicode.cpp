// The Unicode form of Spectrum text: the character table and whole lines.
#include "BasicTestBytes.h"
#include "BasicTokenizer.h"
#include "ZXUnicode.h"

#include <gtest/gtest.h>

#include <string>

namespace varnex {
namespace {

TEST(ZXUnicode, CharacterTable) {
    struct Case {
        int lCode;
        const char* sText;
    };
    const Case cases[] = {
        {0x00, ""},       {0x0D, ""},       {0x10, ""},       {0x1F, ""},       {0x20, " "},
        {0x22, "\""},     {0x41, "A"},      {0x5C, "\\"},     {0x5F, "_"},      {0x60, "\u00A3"},
        {0x61, "a"},      {0x7E, "~"},      {0x7F, "\u00A9"}, {0x80, " "},      {0x81, "\u259D"},
        {0x82, "\u2598"}, {0x83, "\u2580"}, {0x84, "\u2597"}, {0x85, "\u2590"}, {0x86, "\u259A"},
        {0x87, "\u259C"}, {0x88, "\u2596"}, {0x89, "\u259E"}, {0x8A, "\u258C"}, {0x8B, "\u259B"},
        {0x8C, "\u2584"}, {0x8D, "\u259F"}, {0x8E, "\u2599"}, {0x8F, "\u2588"}, {0x90, "{A}"},
        {0x9A, "{K}"},    {0xA4, "{U}"},    {0xA5, ""},       {0xF5, ""},       {0xFF, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ZXCharacterUnicode(static_cast<std::uint8_t>(c.lCode)), c.sText)
            << "code " << c.lCode;
}

TEST(ZXUnicode, LineWithEveryGraphicThePoundCopyrightAndColours) {
    std::string sGraphics;
    for (int code = 0x80; code <= 0x8F; ++code)
        sGraphics.push_back(static_cast<char>(code));
    const ByteString body = zxbuild::TokenizeBasicLine(
        "PRINT \"" + sGraphics + "\\{16}\\{2}`5\\*\\{17}\\{6}\\a\\u\\{22}\\{1}\\{10}\";12");
    const std::string sCommon =
        "  20 PRINT \" \u259D\u2598\u2580\u2597\u2590\u259A\u259C\u2596\u259E\u258C\u259B"
        "\u2584\u259F\u2599\u2588{INK 2}\u00A35\u00A9{PAPER 6}{A}{U}{AT 1,10}\";12";
    EXPECT_EQ(UnicodeBASICLine(20, body, false), sCommon);
    EXPECT_EQ(UnicodeBASICLine(20, body, true), sCommon + "{12}{ENTER}");
}

TEST(ZXUnicode, KeywordsSpacedAsTheListingAndDamageKeptOut) {
    // A keyword after a name gets its space; a control cut off by the end of
    // the line shows nothing, as in the listing.
    EXPECT_EQ(UnicodeBASICLine(5, test::Bytes({'a', 0xC5, 'b', 0x0D}), false), "   5 a OR b");
    // Code 1 shows as {chr 1} even here, and the INK code at the end has no operand left, so it
    // adds nothing.
    EXPECT_EQ(UnicodeBASICLine(9999, test::Bytes({0xF5, 0x01, 0x10}), true), "9999 PRINT {chr 1}");
}

} // namespace
} // namespace varnex
