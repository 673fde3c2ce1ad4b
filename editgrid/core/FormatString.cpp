/*
 * Splits the grid's column layout string into headers and alignment marks, and turns a mark into
 * the grid's alignment code.
 */
#include "FormatString.h"

namespace vor {

namespace {

FormatColumn ParseColumn(std::string_view sPart) {
    FormatColumn column;
    if (!sPart.empty()) {
        switch (sPart.front()) {
        case '<':
            column.eAlign = ColumnAlign::Left;
            break;
        case '^':
            column.eAlign = ColumnAlign::Centre;
            break;
        case '>':
            column.eAlign = ColumnAlign::Right;
            break;
        default:
            break;
        }
        // Only a recognised mark is stripped, so "x|y" keeps its "x" as text.
        if (column.eAlign != ColumnAlign::General) sPart.remove_prefix(1);
    }
    column.sHeader = std::string(sPart);
    return column;
}

} // namespace

std::vector<FormatColumn> ParseFormatString(std::string_view sFormat) {
    std::vector<FormatColumn> columns;
    if (sFormat.empty()) return columns;
    std::size_t start = 0;
    for (;;) {
        // On the last part find gives npos, and substr clamps the oversized length to the end:
        // "<A|>B|" yields three columns, the last empty and General. An empty string yields none.
        const std::size_t bar = sFormat.find('|', start);
        columns.push_back(ParseColumn(sFormat.substr(start, bar - start)));
        if (bar == std::string_view::npos) break;
        start = bar + 1;
    }
    return columns;
}

// Each mark maps to the middle row of the 0..8 table (1, 4, 7); General and anything else map to
// 9.
int AlignmentCodeFor(ColumnAlign eAlign) {
    switch (eAlign) {
    case ColumnAlign::Left:
        return 1;
    case ColumnAlign::Centre:
        return 4;
    case ColumnAlign::Right:
        return 7;
    case ColumnAlign::General:
        break;
    }
    return 9;
}

} // namespace vor
