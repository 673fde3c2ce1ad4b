/*
 * Holds the grid's cells for a Qt item view: text for every cell, a style only for cells that have
 * one, and per-row and per-column sizes, alignments and merge flags in vectors parallel to the
 * rows and columns. Resizing, editing and sorting each announce their change through the matching
 * model signals, so attached views and their persistent indexes follow the data. data() gives a
 * cell's own style where it has one and nothing otherwise, leaving the view to its defaults.
 */
#include "FlexGridModel.h"

#include <QBrush>

#include <algorithm>
#include <numeric>

namespace vor {

FlexGridModel::FlexGridModel(QObject* parent) : QAbstractTableModel(parent) {}

int FlexGridModel::rowCount(const QModelIndex& parent) const {
    // A flat table: no cell has children.
    return parent.isValid() ? 0 : m_lRows;
}

int FlexGridModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : m_lCols;
}

QVariant FlexGridModel::data(const QModelIndex& index, int role) const {
    // Invalid or out-of-range indexes get an empty value.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid)) return {};
    const Cell& cell = At(index.row(), index.column());
    const CellStyle* s = cell.style.get();
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return cell.text;
    case Qt::BackgroundRole:
        return s && s->back.isValid() ? QVariant(QBrush(s->back)) : QVariant();
    case Qt::ForegroundRole:
        return s && s->fore.isValid() ? QVariant(QBrush(s->fore)) : QVariant();
    case Qt::FontRole:
        return s && s->font ? QVariant(*s->font) : QVariant();
    case Qt::TextAlignmentRole: {
        // A cell's own alignment code wins; -1 falls back to the column's code, which is then
        // turned into Qt flags.
        const int code = s && s->lAlignment >= 0 ? s->lAlignment : ColAlignment(index.column());
        return QVariant::fromValue(int(QtAlignmentFor(code)));
    }
    default:
        return {};
    }
}

Qt::ItemFlags FlexGridModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    // Cells are enabled and selectable but not editable through the view.
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
}

void FlexGridModel::SetRows(int lRows) {
    if (lRows == m_lRows) return;
    if (lRows > m_lRows) {
        // New rows get a cell for every current column, the default height (-1) and no merging;
        // the count is updated before endInsertRows so views read the new size.
        beginInsertRows({}, m_lRows, lRows - 1);
        m_rows.resize(std::size_t(lRows));
        for (int r = m_lRows; r < lRows; ++r)
            m_rows[std::size_t(r)].resize(std::size_t(m_lCols));
        m_rowHeights.resize(lRows, -1);
        m_mergeRows.resize(lRows, false);
        m_lRows = lRows;
        endInsertRows();
    } else {
        // Rows past the new count are dropped with their cells, heights and merge flags.
        beginRemoveRows({}, lRows, m_lRows - 1);
        m_rows.resize(std::size_t(lRows));
        m_rowHeights.resize(lRows);
        m_mergeRows.resize(lRows);
        m_lRows = lRows;
        endRemoveRows();
    }
}

void FlexGridModel::SetCols(int lCols) {
    if (lCols == m_lCols) return;
    const int lOld = m_lCols;
    if (lCols > lOld)
        beginInsertColumns({}, lOld, lCols - 1);
    else
        beginRemoveColumns({}, lCols, lOld - 1);
    // Every row is resized to the new column count; new columns get the default width (-1),
    // alignment code 9 and no merging.
    for (std::vector<Cell>& row : m_rows)
        row.resize(std::size_t(lCols));
    m_colWidths.resize(lCols, -1);
    m_colAlignments.resize(lCols, 9);
    m_mergeCols.resize(lCols, false);
    m_lCols = lCols;
    if (lCols > lOld)
        endInsertColumns();
    else
        endRemoveColumns();
}

void FlexGridModel::SetCellText(int lRow, int lCol, const QString& sText) {
    Cell& cell = At(lRow, lCol);
    // Unchanged text emits nothing, so repeated writes cause no repaint.
    if (cell.text == sText) return;
    cell.text = sText;
    const QModelIndex i = index(lRow, lCol);
    emit dataChanged(i, i, {Qt::DisplayRole, Qt::EditRole});
}

void FlexGridModel::ClearCells() {
    for (std::vector<Cell>& row : m_rows)
        for (Cell& cell : row) {
            cell.text.clear();
            cell.style.reset();
        }
    // One signal covers the whole table; an empty grid emits none, as it has no valid index to
    // name.
    if (m_lRows > 0 && m_lCols > 0) emit dataChanged(index(0, 0), index(m_lRows - 1, m_lCols - 1));
}

void FlexGridModel::SetColAlignment(int lCol, int lCode) {
    // Only this column's cells are announced; with no rows nothing is sent.
    m_colAlignments[lCol] = lCode;
    if (m_lRows > 0) emit dataChanged(index(0, lCol), index(m_lRows - 1, lCol));
}

namespace {

bool ParseNumber(const QString& s, double& value) {
    bool ok = false;
    // Surrounding spaces are ignored; text that is not a number, an empty cell among them, fails.
    value = s.trimmed().toDouble(&ok);
    return ok;
}

int Sign(double d) {
    return d < 0 ? -1 : (d > 0 ? 1 : 0);
}

} // namespace

// Compares column by column; the first unequal column decides, negated for descending sorts.
int FlexGridModel::CompareRows(int a, int b, int lFirstCol, int lLastCol,
                               const SortRule& rule) const {
    for (int c = lFirstCol; c <= lLastCol; ++c) {
        const QString& x = At(a, c).text;
        const QString& y = At(b, c).text;
        int result = 0;
        double dx = 0, dy = 0;
        const bool bxNum = ParseNumber(x, dx);
        const bool byNum = ParseNumber(y, dy);
        // Numeric rules read text as 0: abc against -2 gives Sign(0 - (-2)) = 1. Generic rules
        // compare two numbers by value (2 before 10) and put a number before text; two texts, and
        // every other rule, compare as strings.
        if (rule.bNumeric) {
            result = Sign((bxNum ? dx : 0) - (byNum ? dy : 0));
        } else if (rule.bGeneric && bxNum && byNum) {
            result = Sign(dx - dy);
        } else if (rule.bGeneric && bxNum != byNum) {
            result = bxNum ? -1 : 1; // numbers before text
        } else {
            result = Sign(x.compare(y, rule.bIgnoreCase ? Qt::CaseInsensitive : Qt::CaseSensitive));
        }
        if (result != 0) return rule.bDescending ? -result : result;
    }
    return 0;
}

void FlexGridModel::SortRows(int lFirstRow, int lLastRow, int lFirstCol, int lLastCol,
                             const SortRule& rule) {
    // A rule that doesn't sort, or a range of fewer than two rows, leaves the grid unchanged.
    if (!rule.bSorts || lFirstRow >= lLastRow) return;
    std::vector<int> order(std::size_t(lLastRow - lFirstRow + 1));
    std::iota(order.begin(), order.end(), lFirstRow);
    // Stable, so rows that compare equal keep their order.
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        return CompareRows(a, b, lFirstCol, lLastCol, rule) < 0;
    });

    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    // Rows move as whole blocks with their heights and merge flags; newRowOf maps every old row to
    // its new one, staying the identity outside the sorted range.
    std::vector<std::vector<Cell>> rows(order.size());
    std::vector<int> heights(order.size());
    std::vector<bool> merges(order.size());
    std::vector<int> newRowOf(m_lRows);
    std::iota(newRowOf.begin(), newRowOf.end(), 0);
    for (std::size_t i = 0; i < order.size(); ++i) {
        const int from = order[i];
        newRowOf[from] = lFirstRow + int(i);
        rows[i] = std::move(m_rows[std::size_t(from)]);
        heights[i] = m_rowHeights[from];
        merges[i] = m_mergeRows[from];
    }
    for (std::size_t i = 0; i < order.size(); ++i) {
        m_rows[lFirstRow + i] = std::move(rows[i]);
        m_rowHeights[lFirstRow + i] = heights[i];
        m_mergeRows[lFirstRow + i] = merges[i];
    }
    // Persistent indexes, such as the view's current and selected indexes, move to their rows' new
    // places so they follow the data.
    const QModelIndexList from = persistentIndexList();
    QModelIndexList to;
    to.reserve(from.size());
    for (const QModelIndex& i : from)
        to.append(index(newRowOf[i.row()], i.column()));
    changePersistentIndexList(from, to);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

Qt::Alignment QtAlignmentFor(int lCode) {
    Qt::Alignment h = Qt::AlignLeft;
    Qt::Alignment v = Qt::AlignVCenter;
    // Codes 0 to 8 pick the horizontal place by code / 3 and the vertical by code % 3, so 7 gives
    // right and vertically centred; other codes, 9 among them, give left and vertically centred.
    if (lCode >= 0 && lCode <= 8) {
        h = lCode < 3 ? Qt::AlignLeft : (lCode < 6 ? Qt::AlignHCenter : Qt::AlignRight);
        v = lCode % 3 == 0 ? Qt::AlignTop : (lCode % 3 == 1 ? Qt::AlignVCenter : Qt::AlignBottom);
    }
    return h | v;
}

} // namespace vor
