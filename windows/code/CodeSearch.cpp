/*
 * Turns a file's bytes into the text each search kind looks through, maps a match back to a byte,
 * and keeps the state that lets a repeated search go on past the previous match. Number searches
 * copy from per-byte tables built once, and text searches compare with letter case folded. Find
 * records the pattern and kind on every call. NotFound also clears the position, so the next
 * search starts at the first character again.
 */
#include "CodeSearch.h"

#include "PrintCollection.h"
#include "TextEncoding.h"
#include "TextFolding.h"

#include <array>

namespace varnex {

namespace {

// "nnn " and "XX " for every byte value, so a 64K file is turned into its
// searched text with plain copies.
struct NumberTexts {
    std::array<std::array<char, 4>, 256> decimal{};
    std::array<std::array<char, 3>, 256> hex{};
    NumberTexts() {
        constexpr char digits[] = "0123456789ABCDEF";
        for (int by = 0; by < 256; ++by) {
            // Byte 62 gives "062 " here, and its hex entry takes digits[3] and digits[14] to give
            // "3E ".
            decimal[by] = {char('0' + by / 100), char('0' + by / 10 % 10), char('0' + by % 10),
                           ' '};
            hex[by] = {digits[by >> 4], digits[by & 15], ' '};
        }
    }
};

const NumberTexts& Numbers() {
    // Built on first use; C++ makes the initialisation of a function-local static happen once even
    // across threads.
    static const NumberTexts texts;
    return texts;
}

bool IsNumberSearch(std::int32_t eSearchType) {
    return eSearchType == SearchTypeDecimal || eSearchType == SearchTypeHex;
}

} // namespace

std::string SearchedText(std::string_view sData, std::int32_t eSearchType) {
    std::string out;
    switch (eSearchType) {
    case SearchTypeDecimal: {
        const auto& table = Numbers().decimal;
        // Each byte takes exactly four characters, so the text for byte k starts at 1-based
        // position 4k+1. The hex case below works the same way with three characters.
        out.resize(sData.size() * 4);
        char* p = out.data();
        for (unsigned char by : sData) {
            const auto& t = table[by];
            p[0] = t[0], p[1] = t[1], p[2] = t[2], p[3] = t[3];
            p += 4;
        }
        break;
    }
    case SearchTypeHex: {
        const auto& table = Numbers().hex;
        out.resize(sData.size() * 3);
        char* p = out.data();
        for (unsigned char by : sData) {
            const auto& t = table[by];
            p[0] = t[0], p[1] = t[1], p[2] = t[2];
            p += 3;
        }
        break;
    }
    default:
        // Any kind other than the two number kinds searches the bytes as Windows-1252 characters.
        out = UpperCase1252(sData);
        break;
    }
    return out;
}

std::int32_t MatchedByte(std::int32_t eSearchType, std::int32_t lPos, std::size_t nBytes) {
    long lByte = lPos - 1;
    // A decimal match at lPos 6 gives 5/4 = 1.25, which rounds to byte 1. A hex match at lPos 5
    // gives 4/3, so it is also byte 1.
    if (eSearchType == SearchTypeDecimal) lByte = RoundHalfEven((lPos - 1) / 4.0);
    if (eSearchType == SearchTypeHex) lByte = RoundHalfEven((lPos - 1) / 3.0);
    // With no bytes there is no upper limit, and the lower clamp below still gives 0.
    if (nBytes > 0 && lByte > static_cast<long>(nBytes) - 1) lByte = static_cast<long>(nBytes) - 1;
    return static_cast<std::int32_t>(lByte < 0 ? 0 : lByte);
}

std::string NormalisedDecimalPattern(std::string_view sTyped) {
    std::string out;
    std::size_t i = 0;
    const auto separator = [](char c) { return c == ' ' || c == ','; };
    while (i < sTyped.size()) {
        while (i < sTyped.size() && separator(sTyped[i]))
            ++i;
        // Trailing separators end the loop without adding a value.
        if (i == sTyped.size()) break;
        int lValue = 0, lDigits = 0;
        while (i < sTyped.size() && sTyped[i] >= '0' && sTyped[i] <= '9') {
            lValue = lValue * 10 + (sTyped[i++] - '0');
            ++lDigits;
        }
        const bool bEndsWell = i == sTyped.size() || separator(sTyped[i]);
        // "62,1" becomes "062 001". "256", "1234" and "6a" each fail a check here, so the pattern
        // comes back exactly as typed.
        if (lDigits == 0 || lDigits > 3 || lValue > 255 || !bEndsWell) return std::string(sTyped);
        if (!out.empty()) out += ' ';
        // Only the three digits are taken, without the table's trailing space, so a match does not
        // need a space after the last value.
        out.append(Numbers().decimal[std::size_t(lValue)].data(), 3);
    }
    // A pattern made only of separators, or an empty one, has no values and is returned unchanged.
    return out.empty() ? std::string(sTyped) : out;
}

CodeSearchHit CodeSearch::Find(std::string_view sData, std::int32_t eSearchType,
                               const std::string& sPattern) {
    // Changing either the pattern or the kind starts again from position 1.
    const bool bRepeat = sPattern == m_sLastSearchText && eSearchType == m_eLastSearchType;
    const std::int32_t lStart = bRepeat ? m_lLastSearchPos + 1 : 1;
    // An empty pattern is met at every position of the text, but not past
    // its end: that is where a repeated empty search stops. A text search
    // looks through the bytes themselves, one character each.
    const std::string sNumbers =
        IsNumberSearch(eSearchType) ? SearchedText(sData, eSearchType) : "";
    const std::string_view sText = IsNumberSearch(eSearchType) ? sNumbers : sData;
    std::size_t at = std::string::npos;
    // A start past the end finds nothing. For example, an empty pattern repeated after matching at
    // the last position stops here.
    if (lStart >= 1 && static_cast<std::size_t>(lStart) <= sText.size())
        at = IsNumberSearch(eSearchType) ? sText.find(sPattern, std::size_t(lStart - 1))
                                         : FindFolded(sText, sPattern, std::size_t(lStart - 1));

    m_sLastSearchText = sPattern;
    m_eLastSearchType = eSearchType;
    if (at == std::string::npos) return NotFound();
    // find gives a 0-based offset; the stored position is 1-based, so the next repeat begins one
    // character later.
    m_lLastSearchPos = static_cast<std::int32_t>(at + 1);
    return {true, m_lLastSearchPos, MatchedByte(eSearchType, m_lLastSearchPos, sData.size())};
}

CodeSearchHit CodeSearch::FindTyped(std::string_view sData, std::int32_t eSearchType,
                                    std::string_view sTypedUtf8) {
    // A character outside the code page cannot match any byte, and NotFound also resets the repeat
    // state.
    const std::optional<std::string> sPattern = Utf8ToCp1252Exactly(sTypedUtf8);
    if (!sPattern) return NotFound();
    return Find(sData, eSearchType, *sPattern);
}

CodeSearchHit CodeSearch::NotFound() {
    // The next search starts from the first character again; the position
    // goes too, or an empty pattern (equal to the forgotten one) would stay
    // past the end for good.
    m_sLastSearchText.clear();
    m_lLastSearchPos = 0;
    return {};
}

} // namespace varnex
