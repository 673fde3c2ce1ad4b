#include "TextSearch.h"

#include <algorithm>

namespace varnex {

namespace {

// Letters of the program's text: ASCII and, for names typed by the user,
// the Latin-1 letters of the 8-bit code page.
unsigned char Folded(char c) {
    const auto u = static_cast<unsigned char>(c);
    if (u >= 'A' && u <= 'Z') return static_cast<unsigned char>(u + 32);
    if (u >= 0xC0 && u <= 0xDE && u != 0xD7) return static_cast<unsigned char>(u + 32);
    return u;
}

std::size_t FindFolded(std::string_view sText, std::string_view sNeedle, std::size_t lFrom) {
    const auto it = std::search(sText.begin() + static_cast<std::ptrdiff_t>(lFrom), sText.end(),
                                sNeedle.begin(), sNeedle.end(),
                                [](char a, char b) { return Folded(a) == Folded(b); });
    return it == sText.end() ? std::string_view::npos
                             : static_cast<std::size_t>(it - sText.begin());
}

bool RowHolds(const std::vector<std::string>& row, std::string_view sNeedle) {
    return std::any_of(row.begin(), row.end(), [&](const std::string& cell) {
        return FindFolded(cell, sNeedle, 0) != std::string_view::npos;
    });
}

} // namespace

std::optional<TextMatch> FindInText(std::string_view sText, std::string_view sNeedle,
                                    std::size_t lFrom) {
    if (sNeedle.empty() || sNeedle.size() > sText.size()) return std::nullopt;
    lFrom = std::min(lFrom, sText.size());
    std::size_t lPos = FindFolded(sText, sNeedle, lFrom);
    if (lPos != std::string_view::npos) return TextMatch{lPos, false};
    // From the top again; a match that runs over lFrom was not seen above.
    lPos =
        FindFolded(sText.substr(0, std::min(sText.size(), lFrom + sNeedle.size() - 1)), sNeedle, 0);
    if (lPos != std::string_view::npos) return TextMatch{lPos, true};
    return std::nullopt;
}

std::optional<TextMatch> FindInRows(const std::vector<std::vector<std::string>>& rows,
                                    std::string_view sNeedle, std::optional<std::size_t> lCurrent) {
    if (sNeedle.empty() || rows.empty()) return std::nullopt;
    const std::size_t lStart = lCurrent && *lCurrent < rows.size() ? *lCurrent + 1 : 0;
    for (std::size_t i = lStart; i < rows.size(); ++i)
        if (RowHolds(rows[i], sNeedle)) return TextMatch{i, false};
    for (std::size_t i = 0; i < lStart && i < rows.size(); ++i)
        if (RowHolds(rows[i], sNeedle)) return TextMatch{i, true};
    return std::nullopt;
}

std::string SearchWrappedMessage(const std::string& sWhere) {
    return "Reached the end of the " + sWhere + "; the search went on from the top.";
}

std::string SearchNotFoundMessage(const std::string& sNeedle) {
    return "Cannot find \"" + sNeedle + "\".";
}

} // namespace varnex
