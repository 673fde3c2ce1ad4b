#pragma once
// The column layout string of the grid: headers from left to right separated
// by "|", each optionally led by an alignment mark that is not part of its
// text ("<" left, "^" centred, ">" right); read by the grid, written by hosts
// that keep their columns as data.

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

// The layout string of the columns, which ParseFormatString reads back as
// they are. Inline, so a host builds its layout without linking the core:
// a heading holding "|", or one led by a mark in a column of General
// alignment, cannot be written.
inline std::string MakeFormatString(const std::vector<FormatColumn>& columns) {
    std::string sFormat;
    for (std::size_t i = 0; i < columns.size(); ++i) {
        if (i > 0) sFormat += '|';
        switch (columns[i].eAlign) {
        case ColumnAlign::Left:
            sFormat += '<';
            break;
        case ColumnAlign::Centre:
            sFormat += '^';
            break;
        case ColumnAlign::Right:
            sFormat += '>';
            break;
        case ColumnAlign::General:
            break;
        }
        sFormat += columns[i].sHeader;
    }
    return sFormat;
}

// The grid's alignment code (0..8 as left/centre/right x top/centre/bottom,
// 9 general) that a column alignment mark stands for.
int AlignmentCodeFor(ColumnAlign eAlign);

} // namespace vor
