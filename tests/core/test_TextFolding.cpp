#include "TextFolding.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

using namespace varnex;

TEST(TextFolding, UpperCaseFollowsWindows1252) {
    struct Case {
        unsigned char in, out;
    };
    const Case cases[] = {
        {'a', 'A'},   {'z', 'Z'},   {'A', 'A'},   {'{', '{'},   {'`', '`'},   {0xE0, 0xC0},
        {0xFE, 0xDE}, {0xF7, 0xF7}, {0xFF, 0x9F}, {0x9A, 0x8A}, {0x9C, 0x8C}, {0x9E, 0x8E},
        {0xB5, 0xB5}, {0xDF, 0xDF}, {0xC9, 0xC9}, {0x80, 0x80},
    };
    for (const Case& c : cases)
        EXPECT_EQ(UpperCase1252(c.in), c.out) << "byte " << int(c.in);
}

// Upper-casing joins pairs only: a capital stays as it is, and no two small
// letters share a capital.
TEST(TextFolding, UpperCaseKeepsCapitalsAndJoinsOnlyPairs) {
    std::set<unsigned char> capitals;
    int lChanged = 0;
    for (int by = 0; by < 256; ++by) {
        const unsigned char up = UpperCase1252(static_cast<unsigned char>(by));
        EXPECT_EQ(UpperCase1252(up), up) << "byte " << by;
        if (up != by) {
            ++lChanged;
            EXPECT_TRUE(capitals.insert(up).second) << "byte " << by << " shares its capital";
        }
    }
    // a..z, 0xE0..0xFE without 0xF7, and š œ ž ÿ.
    EXPECT_EQ(lChanged, 26 + 30 + 4);
    EXPECT_EQ(UpperCase1252(std::string_view("a\x9A\xFF\xDF\xF7z")), "A\x8A\x9F\xDF\xF7Z");
}

TEST(TextFolding, FindIgnoresLetterCaseFromAPosition) {
    const std::string text = "Opus \x8Ai\x9E\x9C\xFF \xC9t\xE9 stra\xDF"
                             "e STRASSE";
    const struct {
        const char* sNeedle;
        std::size_t lFrom;
        std::size_t lPos;
    } cases[] = {
        {"opus", 0, 0},
        {"OPUS", 1, std::string::npos},
        {"\x9AI\x8E\x8C\x9F", 0, 5}, // šIŽŒŸ finds Šižœÿ
        {"\xE9T\xC9", 0, 11},        // éTÉ finds Été
        {"STRA\xDF", 0, 15},         // ß matches itself only...
        {"strasse", 0, 22},          // ...and "ss" matches "SS", never ß
        {"ss", 0, 26},
        {"", 3, 3},
        {"", 31, std::string::npos},
        {"e", 30, std::string::npos}, // past the end
        {"e STRASSE", 20, 20},        // ending on the last byte
        {"e STRASSEx", 20, std::string::npos},
    };
    ASSERT_EQ(text.size(), 29u);
    for (const auto& c : cases)
        EXPECT_EQ(FindFolded(text, c.sNeedle, c.lFrom), c.lPos) << c.sNeedle << " from " << c.lFrom;
}
