#pragma once
// Finding text in the BASIC window's two views: forward from a position,
// letter case ignored (by the program's one folded find, TextFolding.h, as
// in the bytes window), going on from the top once the end is passed. Texts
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

// A view's text (UTF-16, as the widgets hold it) as the program's 8-bit
// text, one byte for each UTF-16 unit so that positions stay the view's; a
// unit the code page lacks becomes a NUL, which no needle holds.
std::string SearchableViewText(std::u16string_view sView);

// The text typed to find (UTF-8) in the code page; nothing when it holds a
// character the code page lacks, or a NUL, since no view's text holds one.
std::optional<std::string> SearchNeedle(std::string_view sTypedUtf8);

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
