/*
 * Builds a 256-entry Windows-1252 upper-case table at compile time from UpperOf, and folds single
 * bytes, whole texts and searches through it. FindFolded upper-cases the needle once, then tests
 * each start position, comparing the folded first byte before the rest.
 */
#include "TextFolding.h"

#include <array>

namespace varnex {

namespace {

constexpr unsigned char UpperOf(unsigned char by) {
    if (by >= 'a' && by <= 'z') return static_cast<unsigned char>(by - 0x20);
    // Accented small letters lie 0x20 above their capitals, as in ASCII: 0xE9 gives 0xC9.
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

// A find compares every byte of a file up to 64K long: one look-up each.
constexpr std::array<unsigned char, 256> kUpper = [] {
    std::array<unsigned char, 256> table{};
    for (std::size_t by = 0; by < table.size(); ++by)
        table[by] = UpperOf(static_cast<unsigned char>(by));
    return table;
}();

unsigned char Upper(char c) {
    return kUpper[static_cast<unsigned char>(c)];
}

} // namespace

unsigned char UpperCase1252(unsigned char by) {
    return kUpper[by];
}

std::string UpperCase1252(std::string_view sText) {
    std::string out(sText);
    for (char& ch : out)
        ch = static_cast<char>(Upper(ch));
    return out;
}

std::size_t FindFolded(std::string_view sText, std::string_view sNeedle, std::size_t lFrom) {
    // Tested before the subtraction sText.size() - lFrom so it cannot wrap.
    if (lFrom > sText.size() || sNeedle.size() > sText.size() - lFrom)
        return std::string_view::npos;
    if (sNeedle.empty()) return lFrom;
    const std::string sWanted = UpperCase1252(sNeedle);
    const char first = sWanted.front();
    // The last start that leaves room for the whole needle: text 10, needle 3 gives 7.
    const std::size_t lLast = sText.size() - sWanted.size();
    for (std::size_t lPos = lFrom; lPos <= lLast; ++lPos) {
        if (static_cast<char>(Upper(sText[lPos])) != first) continue;
        std::size_t i = 1;
        while (i < sWanted.size() && static_cast<char>(Upper(sText[lPos + i])) == sWanted[i])
            ++i;
        if (i == sWanted.size()) return lPos;
    }
    return std::string_view::npos;
}

} // namespace varnex
