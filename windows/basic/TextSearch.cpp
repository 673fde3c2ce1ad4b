/*
 * Case-folded searches over the listing text and over the variables table's rows, each forward
 * from a position and wrapping to the top. View text and typed text are first converted into the
 * program's code page, so both sides compare byte for byte. A view's UTF-16 text maps to one byte
 * per unit, so a match position is also a position in the view.
 */
#include "TextSearch.h"

#include "TextEncoding.h"
#include "TextFolding.h"

#include <algorithm>

namespace varnex {

namespace {

bool RowHolds(const std::vector<std::string>& row, std::string_view sNeedle) {
    return std::any_of(row.begin(), row.end(), [&](const std::string& cell) {
        return FindFolded(cell, sNeedle, 0) != std::string_view::npos;
    });
}

} // namespace

std::string SearchableViewText(std::u16string_view sView) {
    std::string out;
    out.reserve(sView.size());
    for (const char16_t unit : sView)
        out.push_back(Cp1252FromCodePoint(unit).value_or('\0'));
    return out;
}

std::optional<std::string> SearchNeedle(std::string_view sTypedUtf8) {
    std::optional<std::string> needle = Utf8ToCp1252Exactly(sTypedUtf8);
    // NUL stands for unmapped view characters, so a needle holding one could match them; such a
    // needle is refused.
    if (needle && needle->find('\0') != std::string::npos) return std::nullopt;
    return needle;
}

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
    // A current row past the end counts as none. The second loop reaches the current row last;
    // with no current row it is empty, so no match is ever flagged as wrapped.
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
