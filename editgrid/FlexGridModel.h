#pragma once
// The cells of the inner grid: text for every cell, and colours, font and
// alignment only for the few cells that have their own. Row heights and
// column widths (in twips, -1 for the grid's default) travel with their rows
// and columns so sorting and resizing keep them in step.

#include "VorEditableGridExport.h"
#include "core/GridRules.h"

#include <QAbstractTableModel>
#include <QColor>
#include <QFont>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

namespace vor {

struct CellStyle {
    QColor back; // invalid: the grid's colour
    QColor fore;
    std::optional<QFont> font;
    int lAlignment = -1; // -1: the column's alignment
};

class VOREDITABLEGRID_EXPORT FlexGridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit FlexGridModel(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    int Rows() const { return m_lRows; }
    int Cols() const { return m_lCols; }
    void SetRows(int lRows);
    void SetCols(int lCols);

    const QString& CellText(int lRow, int lCol) const { return At(lRow, lCol).text; }
    void SetCellText(int lRow, int lCol, const QString& sText);
    const CellStyle* Style(int lRow, int lCol) const { return At(lRow, lCol).style.get(); }
    // Changes a cell's own style and repaints it; an emptied style is dropped.
    template <typename F> void EditStyle(int lRow, int lCol, F&& change) {
        Cell& cell = At(lRow, lCol);
        if (!cell.style) cell.style = std::make_unique<CellStyle>();
        change(*cell.style);
        const CellStyle& s = *cell.style;
        if (!s.back.isValid() && !s.fore.isValid() && !s.font && s.lAlignment < 0)
            cell.style.reset();
        const QModelIndex i = index(lRow, lCol);
        emit dataChanged(i, i);
    }
    // Empties every cell's text and drops every cell's own style.
    void ClearCells();

    int RowHeightTwips(int lRow) const { return m_rowHeights[lRow]; }
    void SetRowHeightTwips(int lRow, int lTwips) { m_rowHeights[lRow] = lTwips; }
    int ColWidthTwips(int lCol) const { return m_colWidths[lCol]; }
    void SetColWidthTwips(int lCol, int lTwips) { m_colWidths[lCol] = lTwips; }
    int ColAlignment(int lCol) const { return m_colAlignments[lCol]; }
    void SetColAlignment(int lCol, int lCode);
    bool MergeRow(int lRow) const { return m_mergeRows[lRow]; }
    void SetMergeRow(int lRow, bool bMerge) { m_mergeRows[lRow] = bMerge; }
    bool MergeCol(int lCol) const { return m_mergeCols[lCol]; }
    void SetMergeCol(int lCol, bool bMerge) { m_mergeCols[lCol] = bMerge; }

    // Sorts rows lFirstRow..lLastRow by the texts of columns lFirstCol..lLastCol.
    void SortRows(int lFirstRow, int lLastRow, int lFirstCol, int lLastCol, const SortRule& rule);

private:
    struct Cell {
        QString text;
        std::unique_ptr<CellStyle> style;
    };
    Cell& At(int lRow, int lCol) { return m_rows[std::size_t(lRow)][std::size_t(lCol)]; }
    const Cell& At(int lRow, int lCol) const {
        return m_rows[std::size_t(lRow)][std::size_t(lCol)];
    }
    int CompareRows(int a, int b, int lFirstCol, int lLastCol, const SortRule& rule) const;

    int m_lRows = 0;
    int m_lCols = 0;
    // One small block per row: a grid that grows row by row never moves or
    // re-touches the cells it already has.
    std::vector<std::vector<Cell>> m_rows;
    std::vector<int> m_rowHeights;
    std::vector<int> m_colWidths;
    std::vector<int> m_colAlignments;
    std::vector<bool> m_mergeRows;
    std::vector<bool> m_mergeCols;
};

// Qt's alignment flags for one of the grid's alignment codes (9: general,
// shown left and vertically centred).
Qt::Alignment QtAlignmentFor(int lCode);

} // namespace vor
