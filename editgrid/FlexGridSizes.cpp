// The flex grid's geometry: row heights and column widths (kept in twips,
// drawn in pixels), where a cell lies, which cell lies under a point, and
// what part of the grid is scrolled into view.

#include "FlexGrid.h"

#include "FlexHeaderView.h"
#include "core/VorEditableGridError.h"

#include <QFontMetrics>
#include <QScrollBar>

#include <algorithm>

namespace vor {

// ---- row heights and column widths ------------------------------------------

int FlexGrid::DefaultRowHeightPx() const {
    // The font's line height plus 3 pixels; rows without a height of their own and the Page Up and
    // Page Down step use it.
    return QFontMetrics(font()).height() + 3;
}

int FlexGrid::RowHeightPx(int lRow) const {
    const int lTwips = m_model->RowHeightTwips(lRow);
    // -1 in the model means the default height; any other value is converted from twips to pixels.
    return lTwips < 0 ? DefaultRowHeightPx() : PixelsFromTwips(lTwips);
}

int FlexGrid::ColWidthPx(int lCol) const {
    const int lTwips = m_model->ColWidthTwips(lCol);
    return lTwips < 0 ? kDefaultColWidthPx : PixelsFromTwips(lTwips);
}

int FlexGrid::FixedHeightPx() const {
    int h = 0;
    // Capped at Rows() so a fixed row count above the row count never reads past the model's
    // vectors.
    for (int r = 0; r < std::min(m_lFixedRows, Rows()); ++r)
        h += RowHeightPx(r);
    return h;
}

int FlexGrid::FixedWidthPx() const {
    int w = 0;
    for (int c = 0; c < std::min(m_lFixedCols, Cols()); ++c)
        w += ColWidthPx(c);
    return w;
}

void FlexGrid::ApplyRowSizes() {
    // A new default size applies to every shown section; the rows with a
    // height of their own get it back afterwards.
    m_vHeader->setDefaultSectionSize(DefaultRowHeightPx());
    // Only body rows are resized here; the fixed rows' heights take effect through Relayout.
    for (int r = m_lFixedRows; r < Rows(); ++r)
        if (m_model->RowHeightTwips(r) >= 0) m_vHeader->resizeSection(r, RowHeightPx(r));
}

void FlexGrid::ApplyColSize(int lCol) {
    // Fixed columns are skipped; SetColWidth redoes the layout for those instead.
    if (lCol >= m_lFixedCols) m_hHeader->resizeSection(lCol, ColWidthPx(lCol));
}

int FlexGrid::ColWidth(int lCol) const {
    CheckCol(lCol);
    const int lTwips = m_model->ColWidthTwips(lCol);
    // Reports twips; a column with the default width reports its pixel width converted, not -1.
    return lTwips < 0 ? TwipsFromPixels(kDefaultColWidthPx) : lTwips;
}

void FlexGrid::SetColWidth(int lCol, int lTwips) {
    CheckCol(lCol);
    // -1 is accepted and restores the default width; lower values throw.
    if (lTwips < -1) throw VorEditableGridError::InvalidArgument();
    m_model->SetColWidthTwips(lCol, lTwips);
    ApplyColSize(lCol);
    if (lCol < m_lFixedCols) Relayout();
}

int FlexGrid::RowHeight(int lRow) const {
    CheckRow(lRow);
    const int lTwips = m_model->RowHeightTwips(lRow);
    return lTwips < 0 ? TwipsFromPixels(DefaultRowHeightPx()) : lTwips;
}

void FlexGrid::SetRowHeight(int lRow, int lTwips) {
    CheckRow(lRow);
    if (lTwips < -1) throw VorEditableGridError::InvalidArgument();
    m_model->SetRowHeightTwips(lRow, lTwips);
    if (lRow >= m_lFixedRows)
        m_vHeader->resizeSection(lRow, RowHeightPx(lRow));
    else
        Relayout();
}

// ---- where cells lie ----------------------------------------------------------

QRect FlexGrid::CellRectPx(int lRow, int lCol) const {
    // Forces any pending layout so row and column positions reflect the latest sizes and
    // scrolling.
    const_cast<FlexGrid*>(this)->executeDelayedItemsLayout();
    const QRect vp = viewport()->geometry();
    int x = 0;
    // Fixed columns lie left of the viewport and are summed from its left edge minus the fixed
    // width: widths 40 and 30 with the viewport at x 70 put column 1 at 70 - 70 + 40 = 40. Body
    // columns use the view's scrolled positions.
    if (lCol < m_lFixedCols) {
        x = vp.left() - FixedWidthPx();
        for (int c = 0; c < lCol; ++c)
            x += ColWidthPx(c);
    } else {
        x = vp.left() + columnViewportPosition(lCol);
    }
    int y = 0;
    if (lRow < m_lFixedRows) {
        y = vp.top() - FixedHeightPx();
        for (int r = 0; r < lRow; ++r)
            y += RowHeightPx(r);
    } else {
        y = vp.top() + rowViewportPosition(lRow);
    }
    // The rectangle is in the grid widget's coordinates, like the stored mouse positions.
    return {x, y, ColWidthPx(lCol), RowHeightPx(lRow)};
}

int FlexGrid::CellLeft() const {
    CheckCol(m_lCol);
    CheckRow(m_lRow);
    // Twips from the grid widget's edge; a body cell scrolled out of view gives a position outside
    // the viewport.
    return TwipsFromPixels(CellRectPx(m_lRow, m_lCol).left());
}
int FlexGrid::CellTop() const {
    CheckCol(m_lCol);
    CheckRow(m_lRow);
    return TwipsFromPixels(CellRectPx(m_lRow, m_lCol).top());
}
int FlexGrid::CellWidth() const {
    CheckCol(m_lCol);
    return TwipsFromPixels(ColWidthPx(m_lCol));
}
int FlexGrid::CellHeight() const {
    CheckRow(m_lRow);
    return TwipsFromPixels(RowHeightPx(m_lRow));
}

std::pair<int, int> FlexGrid::HitTest(const QPoint& gridPos) const {
    const QRect vp = viewport()->geometry();
    int lCol = -1;
    // Left of the viewport the point is matched against the fixed columns by running sums; a point
    // left of them all, or a fixed column count of 0, gives -1.
    if (gridPos.x() < vp.left()) {
        int x = vp.left() - FixedWidthPx();
        for (int c = 0; c < m_lFixedCols && lCol < 0; ++c) {
            x += ColWidthPx(c);
            if (gridPos.x() < x) lCol = c;
        }
    } else {
        lCol = columnAt(gridPos.x() - vp.left());
    }
    int lRow = -1;
    if (gridPos.y() < vp.top()) {
        int y = vp.top() - FixedHeightPx();
        for (int r = 0; r < m_lFixedRows && lRow < 0; ++r) {
            y += RowHeightPx(r);
            if (gridPos.y() < y) lRow = r;
        }
    } else {
        lRow = rowAt(gridPos.y() - vp.top());
    }
    // A miss on either axis is a miss on both.
    if (lRow < 0 || lCol < 0) return {-1, -1};
    return {lRow, lCol};
}

int FlexGrid::MouseRow() const {
    // Uses the last press, move or double-click position; the pointer itself isn't queried.
    return HitTest(m_mousePos).first;
}
int FlexGrid::MouseCol() const {
    return HitTest(m_mousePos).second;
}

// ---- scrolling ------------------------------------------------------------------

int FlexGrid::TopRow() const {
    if (Rows() <= m_lFixedRows) return m_lFixedRows;
    // The scrollbar value is taken as the number of rows scrolled past the first body row, capped
    // at the last row.
    return std::min(m_lFixedRows + verticalScrollBar()->value(), Rows() - 1);
}

void FlexGrid::SetTopRow(int lTopRow) {
    CheckRow(lTopRow);
    // Layout and scrollbar ranges are brought up to date first so a row just added can be reached.
    executeDelayedItemsLayout();
    updateGeometries();
    // A fixed row scrolls the body to its top.
    verticalScrollBar()->setValue(std::max(0, lTopRow - m_lFixedRows));
}

int FlexGrid::LeftCol() const {
    if (Cols() <= m_lFixedCols) return m_lFixedCols;
    return std::min(m_lFixedCols + horizontalScrollBar()->value(), Cols() - 1);
}

void FlexGrid::SetLeftCol(int lLeftCol) {
    CheckCol(lLeftCol);
    executeDelayedItemsLayout();
    updateGeometries();
    horizontalScrollBar()->setValue(std::max(0, lLeftCol - m_lFixedCols));
}

void FlexGrid::EnsureVisible(int lRow, int lCol) {
    if (Rows() <= m_lFixedRows || Cols() <= m_lFixedCols) return;
    // A fixed row or column is raised to the first body one, since scrollTo works on body cells.
    scrollTo(m_model->index(std::max(lRow, m_lFixedRows), std::max(lCol, m_lFixedCols)));
}

bool FlexGrid::RowIsVisible(int lRow) const {
    CheckRow(lRow);
    if (lRow < m_lFixedRows) return true;
    const int y = rowViewportPosition(lRow);
    // A partly shown row counts: y -5 with a height of 20 is visible.
    return y + RowHeightPx(lRow) > 0 && y < viewport()->height();
}

bool FlexGrid::ColIsVisible(int lCol) const {
    CheckCol(lCol);
    if (lCol < m_lFixedCols) return true;
    const int x = columnViewportPosition(lCol);
    return x + ColWidthPx(lCol) > 0 && x < viewport()->width();
}

void FlexGrid::SetScrollTrack(bool bTrack) {
    // Without tracking, the view scrolls only when the scrollbar's thumb is released.
    m_bScrollTrack = bTrack;
    verticalScrollBar()->setTracking(bTrack);
    horizontalScrollBar()->setTracking(bTrack);
}

} // namespace vor
