#pragma once
// Searching a file's bytes the way the bytes window offers it: as text (letter
// case ignored), as a run of three-digit decimal values or as a run of
// two-digit hex values. The bytes are turned into one searched text per kind
// and the pattern is looked for in it; a repeated search for the same pattern
// goes on one character after the previous match.
//
// Letter case follows Windows-1252, the program's 8-bit code page, by the
// program's one folded find (TextFolding.h), as in the BASIC window.

#include <cstdint>
#include <string>
#include <string_view>

namespace varnex {

enum CodeSearchType : std::int32_t {
    SearchTypeString = 0,  // the bytes as characters
    SearchTypeDecimal = 1, // "062 001 "
    SearchTypeHex = 2,     // "3E 01 "
};

// The text a search of the given kind looks through: every byte as an
// upper-cased character (what a text search compares, the pattern
// upper-cased too), as "nnn " or as "XX ".
std::string SearchedText(std::string_view sData, std::int32_t eSearchType);

// The byte a match at 1-based position lPos of the searched text falls on:
// a match starting inside a number goes to the nearest byte, halves to the
// even one. Never past the last byte, so a match beginning on the space after
// the last value still shows on a byte the dump has.
std::int32_t MatchedByte(std::int32_t eSearchType, std::int32_t lPos, std::size_t nBytes);

// A decimal pattern as the searched text spells it: numbers of one to three
// digits (0 to 255) separated by spaces or commas become "062 001". A
// pattern that is not such a list is returned as typed and matches where
// its characters happen to occur.
std::string NormalisedDecimalPattern(std::string_view sTyped);

struct CodeSearchHit {
    bool bFound = false;
    std::int32_t lPos = 0;  // 1-based position in the searched text
    std::int32_t lByte = 0; // 0-based index of the matched byte
};

// The bytes window's search state and the search itself. A search goes on
// after the previous match only when both its pattern and its kind are
// those of the last one; the kind is kept so that repeating a search offers
// it again.
class CodeSearch {
public:
    // sPattern is program text (Windows-1252), taken as the user gave it;
    // a text search compares it upper-cased.
    CodeSearchHit Find(std::string_view sData, std::int32_t eSearchType,
                       const std::string& sPattern);

    // A pattern as typed into the search box (UTF-8). One holding a
    // character the code page lacks is found nowhere, since no byte is that
    // character: it is not found, as any pattern without a match.
    CodeSearchHit FindTyped(std::string_view sData, std::int32_t eSearchType,
                            std::string_view sTypedUtf8);

    const std::string& LastSearchText() const { return m_sLastSearchText; }
    std::int32_t LastSearchPos() const { return m_lLastSearchPos; }
    std::int32_t LastSearchType() const { return m_eLastSearchType; }

private:
    CodeSearchHit NotFound();

    std::string m_sLastSearchText;
    std::int32_t m_lLastSearchPos = 0;
    std::int32_t m_eLastSearchType = SearchTypeString;
};

} // namespace varnex
