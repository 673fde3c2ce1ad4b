#include "CodeSearch.h"

#include "PrintCollection.h"

#include <array>

namespace varnex {

namespace {

// The code page's characters at 0x80..0x9F; 0 marks the five the code page
// leaves undefined, which Windows carries through as U+0081, U+008D, ...
constexpr std::array<char32_t, 32> kHighControls = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

char ByteFromUnicode(char32_t ch) {
    if (ch < 0x80 || (ch >= 0xA0 && ch <= 0xFF)) return static_cast<char>(ch);
    for (std::size_t i = 0; i < kHighControls.size(); ++i) {
        const char32_t own = kHighControls[i] ? kHighControls[i] : char32_t(0x80 + i);
        if (own == ch) return static_cast<char>(0x80 + i);
    }
    return '?';
}

// "nnn " and "XX " for every byte value, so a 64K file is turned into its
// searched text with plain copies.
struct NumberTexts {
    std::array<std::array<char, 4>, 256> decimal{};
    std::array<std::array<char, 3>, 256> hex{};
    NumberTexts() {
        constexpr char digits[] = "0123456789ABCDEF";
        for (int by = 0; by < 256; ++by) {
            decimal[by] = {char('0' + by / 100), char('0' + by / 10 % 10), char('0' + by % 10),
                           ' '};
            hex[by] = {digits[by >> 4], digits[by & 15], ' '};
        }
    }
};

const NumberTexts& Numbers() {
    static const NumberTexts texts;
    return texts;
}

} // namespace

unsigned char UpperCase1252(unsigned char by) {
    if (by >= 'a' && by <= 'z') return static_cast<unsigned char>(by - 0x20);
    if (by >= 0xE0 && by <= 0xFE && by != 0xF7) return static_cast<unsigned char>(by - 0x20);
    switch (by) {
    case 0x9A: // š
    case 0x9C: // œ
    case 0x9E: // ž
        return static_cast<unsigned char>(by - 0x10);
    case 0xFF: // ÿ
        return 0x9F;
    default:
        return by;
    }
}

std::string UpperCase1252(std::string_view sText) {
    std::string out(sText);
    for (char& ch : out)
        ch = static_cast<char>(UpperCase1252(static_cast<unsigned char>(ch)));
    return out;
}

std::string Cp1252FromUnicode(std::u32string_view sText) {
    std::string out;
    out.reserve(sText.size());
    for (char32_t ch : sText)
        out.push_back(ByteFromUnicode(ch));
    return out;
}

std::string SearchedText(std::string_view sData, std::int32_t eSearchType) {
    std::string out;
    switch (eSearchType) {
    case SearchTypeDecimal: {
        const auto& table = Numbers().decimal;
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
        out = UpperCase1252(sData);
        break;
    }
    return out;
}

std::int32_t MatchedByte(std::int32_t eSearchType, std::int32_t lPos, std::size_t nBytes) {
    long lByte = lPos - 1;
    if (eSearchType == SearchTypeDecimal) lByte = RoundHalfEven((lPos - 1) / 4.0);
    if (eSearchType == SearchTypeHex) lByte = RoundHalfEven((lPos - 1) / 3.0);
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
        if (i == sTyped.size()) break;
        int lValue = 0, lDigits = 0;
        while (i < sTyped.size() && sTyped[i] >= '0' && sTyped[i] <= '9') {
            lValue = lValue * 10 + (sTyped[i++] - '0');
            ++lDigits;
        }
        const bool bEndsWell = i == sTyped.size() || separator(sTyped[i]);
        if (lDigits == 0 || lDigits > 3 || lValue > 255 || !bEndsWell) return std::string(sTyped);
        if (!out.empty()) out += ' ';
        out.append(Numbers().decimal[std::size_t(lValue)].data(), 3);
    }
    return out.empty() ? std::string(sTyped) : out;
}

CodeSearchHit CodeSearch::Find(std::string_view sData, std::int32_t eSearchType,
                               const std::string& sPattern) {
    const std::string sText = SearchedText(sData, eSearchType);
    const std::string sWanted =
        eSearchType == SearchTypeString ? UpperCase1252(sPattern) : sPattern;

    const bool bRepeat = sPattern == m_sLastSearchText && eSearchType == m_eLastSearchType;
    const std::int32_t lStart = bRepeat ? m_lLastSearchPos + 1 : 1;
    // An empty pattern is met at every position of the text, but not past
    // its end: that is where a repeated empty search stops.
    std::size_t at = std::string::npos;
    if (lStart >= 1 && static_cast<std::size_t>(lStart) <= sText.size())
        at = sText.find(sWanted, static_cast<std::size_t>(lStart - 1));

    m_sLastSearchText = sPattern;
    m_eLastSearchType = eSearchType;
    if (at == std::string::npos) {
        // The next search starts from the first character again; the
        // position goes too, or an empty pattern (equal to the forgotten
        // one) would stay past the end for good.
        m_sLastSearchText.clear();
        m_lLastSearchPos = 0;
        return {};
    }
    m_lLastSearchPos = static_cast<std::int32_t>(at + 1);
    return {true, m_lLastSearchPos, MatchedByte(eSearchType, m_lLastSearchPos, sData.size())};
}

} // namespace varnex
