// The BASIC window and the bytes window find text by the same rule: the same
// typed needle in the same text gives the same answer in both, whatever the
// letters of Windows-1252 it holds.

#include "CodeSearch.h"
#include "TextSearch.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace varnex {
namespace {

// Program text (Windows-1252) as a listing line or a file's bytes hold it:
// "Šiž Œuvre Ÿ? É×÷ straße STRASSE µ".
const std::string kText = "\x8Ai\x9E \x8Cuvre \x9F? \xC9\xD7\xF7 stra\xDF"
                          "e STRASSE \xB5";

struct FindCase {
    const char* name;
    std::string sTyped;             // UTF-8, as typed into either window's box
    std::optional<std::size_t> lAt; // where it is found, 0-based
};

std::optional<std::size_t> FoundInBasicWindow(const std::string& sTyped) {
    const std::optional<std::string> needle = SearchNeedle(sTyped);
    if (!needle) return std::nullopt;
    const std::optional<TextMatch> match = FindInText(kText, *needle, 0);
    if (!match) return std::nullopt;
    EXPECT_FALSE(match->bWrapped);
    return match->lPos;
}

std::optional<std::size_t> FoundInBytesWindow(const std::string& sTyped) {
    CodeSearch search;
    const CodeSearchHit hit = search.FindTyped(kText, SearchTypeString, sTyped);
    if (!hit.bFound) return std::nullopt;
    EXPECT_EQ(hit.lByte, hit.lPos - 1);
    return std::size_t(hit.lPos - 1);
}

TEST(FoldedFindInBothWindows, SameAnswersForTheCodePagesLetters) {
    const FindCase cases[] = {
        {"š finds Š", "\xC5\xA1", 0},
        {"Š finds Š", "\xC5\xA0", 0},
        {"Ž finds ž", "\xC5\xBD", 2},
        {"œ finds Œ", "\xC5\x93uvre", 4},
        {"ÿ finds Ÿ", "\xC3\xBF?", 10},
        {"é finds É", "\xC3\xA9", 13},
        {"ŠIŽ", "\xC5\xA0I\xC5\xBD", 0},
        {"× and ÷ are no letters: ÷× is not ×÷", "\xC3\xB7\xC3\x97", std::nullopt},
        {"÷ finds itself", "\xC3\xB7", 15},
        {"× finds itself", "\xC3\x97", 14},
        {"ß finds ß", "STRA\xC3\x9F", 17},
        {"ß is not SS",
         "stra\xC3\x9F"
         "e STRA\xC3\x9F"
         "E",
         std::nullopt},
        {"ss finds SS, never ß", "strasse", 24},
        {"µ has no capital here", "\xC2\xB5", 32},
        {"Ω is in no listing and no byte", "\xCE\xA9", std::nullopt},
        {"nor is it a question mark", "\xE2\x84\xA6", std::nullopt},
    };
    ASSERT_EQ(kText.size(), 33u);
    for (const FindCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FoundInBasicWindow(c.sTyped), c.lAt);
        EXPECT_EQ(FoundInBytesWindow(c.sTyped), c.lAt);
    }
}

// A view holds UTF-16; its positions are kept one byte per unit, with what
// the code page lacks as a NUL that no typed needle can match.
TEST(FoldedFindInBothWindows, ViewTextKeepsTheViewsPositions) {
    EXPECT_EQ(SearchableViewText(u"\u0160i\u017E \u00C9\u03A9\U0001F600x"),
              std::string("\x8Ai\x9E \xC9\0\0\0x", 9));
    EXPECT_EQ(SearchNeedle("\xC5\xA1"), std::optional<std::string>("\x9A"));
    EXPECT_EQ(SearchNeedle(std::string("a\0b", 3)), std::nullopt);
    EXPECT_EQ(SearchNeedle("\xCE\xA9"), std::nullopt);
}

} // namespace
} // namespace varnex
