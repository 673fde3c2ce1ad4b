#pragma once
// The column layout string of the grid: headers from left to right separated
// by "|", each optionally led by an alignment mark that is not part of its
// text ("<" left, "^" centred, ">" right).

#include <string>
#include <string_view>
#include <vector>

namespace vor {

enum class ColumnAlign { General, Left, Centre, Right };

struct FormatColumn {
    std::string sHeader;
    ColumnAlign eAlign = ColumnAlign::General;
};

std::vector<FormatColumn> ParseFormatString(std::string_view sFormat);

// The grid's alignment code (0..8 as left/centre/right x top/centre/bottom,
// 9 general) that a column alignment mark stands for.
int AlignmentCodeFor(ColumnAlign eAlign);

} // namespace vor
