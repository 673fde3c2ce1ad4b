#pragma once
// Finding text in the BASIC window's two views: forward from a position,
// letter case ignored, going on from the top once the end is passed. Texts
// are the program's 8-bit text, so positions are those of the characters
// the views show.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace varnex {

struct TextMatch {
    std::size_t lPos = 0;  // where the match starts
    bool bWrapped = false; // found only after going on from the top
};

// The first match of sNeedle at or after lFrom, else the first one before
// it. Nothing for an empty needle or when there is no match at all.
std::optional<TextMatch> FindInText(std::string_view sText, std::string_view sNeedle,
                                    std::size_t lFrom);

// The first row after lCurrent (or the first row, when none is current)
// holding sNeedle in any of its cells, going on from the top; the current
// row itself is tried last.
std::optional<TextMatch> FindInRows(const std::vector<std::vector<std::string>>& rows,
                                    std::string_view sNeedle, std::optional<std::size_t> lCurrent);

// The messages a search shows.
std::string SearchWrappedMessage(const std::string& sWhere); // "listing", "variables"
std::string SearchNotFoundMessage(const std::string& sNeedle);

} // namespace varnex
