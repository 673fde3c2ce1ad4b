// The flex grid's cells: the current cell and the selection, the texts and
// the layout string, each cell's alignment and kind, sorting, and the codes
// the grid keeps for its host (merging, text styles).

#include "FlexGrid.h"

#include "FlexHeaderView.h"
#include "core/FormatString.h"
#include "core/VorEditableGridError.h"

#include <QFontMetrics>

#include <algorithm>

namespace vor {

// ---- current cell and selection --------------------------------------------

void FlexGrid::MoveCurrent(int lRow, int lCol) {
    // LeaveCell is raised only when the cell really changes. The selection always collapses onto
    // the new current cell.
    if (lRow != m_lRow || lCol != m_lCol) emit LeaveCell();
    m_lRow = m_lRowSel = lRow;
    m_lCol = m_lColSel = lCol;
    Repaint();
}

void FlexGrid::SetRow(int lRow) {
    CheckRow(lRow);
    MoveCurrent(lRow, m_lCol);
}

void FlexGrid::SetCol(int lCol) {
    CheckCol(lCol);
    MoveCurrent(m_lRow, lCol);
}

// Only the far corner moves, so no LeaveCell is raised.
void FlexGrid::SetRowSel(int lRowSel) {
    CheckRow(lRowSel);
    m_lRowSel = lRowSel;
    Repaint();
}

void FlexGrid::SetColSel(int lColSel) {
    CheckCol(lColSel);
    m_lColSel = lColSel;
    Repaint();
}

void FlexGrid::SetFocus() {
    setFocus(Qt::OtherFocusReason);
    // In a window that is not active the focus only lands when the window is
    // activated; announce it now so a pending edit ends at the same point.
    if (!hasFocus()) emit GotFocus();
}

// ---- texts -------------------------------------------------------------------

QString FlexGrid::TextMatrix(int lRow, int lCol) const {
    CheckRow(lRow);
    CheckCol(lCol);
    return m_model->CellText(lRow, lCol);
}

void FlexGrid::SetTextMatrix(int lRow, int lCol, const QString& sText) {
    CheckRow(lRow);
    CheckCol(lCol);
    m_model->SetCellText(lRow, lCol, sText);
    // Fixed cells are painted by the header views and the corner, so those views are redrawn.
    // Other cells are not redrawn here.
    if (lRow < m_lFixedRows || lCol < m_lFixedCols) {
        m_hHeader->viewport()->update();
        m_vHeader->viewport()->update();
        m_corner->update();
    }
}

QString FlexGrid::Text() const {
    return TextMatrix(m_lRow, m_lCol);
}

void FlexGrid::SetText(const QString& sText) {
    SetTextMatrix(m_lRow, m_lCol, sText);
}

void FlexGrid::SetFormatString(const QString& sFormat) {
    const std::vector<FormatColumn> columns = ParseFormatString(sFormat.toStdString());
    if (!columns.empty()) {
        // A layout string sets the column count and makes sure row 0 exists to hold the header
        // texts.
        SetCols(int(columns.size()));
        if (Rows() < 1) SetRows(1);
    }
    // Kept only once the grid could take its columns.
    m_sFormatString = sFormat;
    // A string that parses to no columns is stored, but the grid is left unchanged.
    if (columns.empty()) return;
    const QFontMetrics metrics(font());
    for (int c = 0; c < int(columns.size()); ++c) {
        const QString sHeader = QString::fromStdString(columns[c].sHeader);
        m_model->SetCellText(0, c, sHeader);
        m_model->SetColAlignment(c, AlignmentCodeFor(columns[c].eAlign));
        // The width is the header text's width, plus padding on both sides, plus one pixel. For
        // example, a 40 px header gives 40 + 6 + 1 = 47 px, stored in twips.
        const int lPx = metrics.horizontalAdvance(sHeader) + 2 * kCellPaddingPx + 1;
        m_model->SetColWidthTwips(c, TwipsFromPixels(lPx));
        ApplyColSize(c);
    }
    Relayout();
}

void FlexGrid::Clear() {
    m_model->ClearCells();
    Repaint();
}

// ---- alignment and kind ----------------------------------------------------------

int FlexGrid::ColAlignment(int lCol) const {
    CheckCol(lCol);
    return m_model->ColAlignment(lCol);
}

void FlexGrid::SetColAlignment(int lCol, int lCode) {
    CheckCol(lCol);
    m_model->SetColAlignment(lCol, lCode);
    Repaint();
}

int FlexGrid::CellAlignment() const {
    CheckRow(m_lRow);
    CheckCol(m_lCol);
    return AlignmentAt(m_lRow, m_lCol);
}

int FlexGrid::AlignmentAt(int lRow, int lCol) const {
    const CellStyle* s = m_model->Style(lRow, lCol);
    // With no style, or a style whose alignment is negative, the cell falls back to its column's
    // alignment.
    return s && s->lAlignment >= 0 ? s->lAlignment : m_model->ColAlignment(lCol);
}

void FlexGrid::SetCellAlignment(int lCode) {
    CheckRow(m_lRow);
    CheckCol(m_lCol);
    // Only codes 0 to 9 are accepted.
    if (lCode < 0 || lCode > 9) throw VorEditableGridError::InvalidArgument();
    m_model->EditStyle(m_lRow, m_lCol, [&](CellStyle& s) { s.lAlignment = lCode; });
}

int FlexGrid::CellType() const {
    CheckRow(m_lRow);
    CheckCol(m_lCol);
    return GridCellType(m_lRow, m_lCol, m_lFixedRows, m_lFixedCols);
}

// ---- sorting, merging codes and text styles ------------------------------------

void FlexGrid::SetSort(short nCode) {
    m_lSort = nCode;
    // With no movable rows, only the code is stored.
    if (Rows() <= m_lFixedRows) return;
    CellBlock block = OrderedBlock(m_lRow, m_lRowSel, m_lCol, m_lColSel);
    // With a single selected row, the whole movable range is sorted instead.
    if (m_lRow == m_lRowSel) {
        block.lTop = m_lFixedRows;
        block.lBottom = Rows() - 1;
    }
    // The top is clamped so fixed rows never move. For example, with 1 fixed row and rows 0 to 3
    // selected, rows 1 to 3 are sorted.
    block.lTop = std::max(block.lTop, m_lFixedRows);
    m_model->SortRows(block.lTop, block.lBottom, block.lLeft, block.lRight, SortRuleFor(nCode));
    // Row sizes are applied again because the rows have changed places.
    ApplyRowSizes();
    Relayout();
}

bool FlexGrid::MergeRow(int lRow) const {
    CheckRow(lRow);
    return m_model->MergeRow(lRow);
}
// Merge flags are only stored in the model.
void FlexGrid::SetMergeRow(int lRow, bool bMerge) {
    CheckRow(lRow);
    m_model->SetMergeRow(lRow, bMerge);
}
bool FlexGrid::MergeCol(int lCol) const {
    CheckCol(lCol);
    return m_model->MergeCol(lCol);
}
void FlexGrid::SetMergeCol(int lCol, bool bMerge) {
    CheckCol(lCol);
    m_model->SetMergeCol(lCol, bMerge);
}

// The style code is kept and the grid repainted with it.
void FlexGrid::SetTextStyle(int lStyle) {
    m_lTextStyle = lStyle;
    Repaint();
}

void FlexGrid::SetTextStyleFixed(int lStyle) {
    m_lTextStyleFixed = lStyle;
    Repaint();
}

} // namespace vor
