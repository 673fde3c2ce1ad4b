/*
 * Draws the grid's frozen rows and columns by asking the FlexGrid to paint each cell, with no cell
 * data held here. A horizontal FlexHeaderView paints the fixed rows across each scrolling column,
 * a vertical one paints the fixed columns along each scrolling row, and FlexCorner paints the
 * block that is fixed both ways. Mouse presses and moves are mapped into the grid's own
 * coordinates and passed to its HandlePress and TrackMouse, so all hit-testing and selection stays
 * in the grid.
 */
#include "FlexHeaderView.h"

#include "FlexGrid.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

namespace vor {

FlexHeaderView::FlexHeaderView(Qt::Orientation orientation, FlexGrid* grid)
    : QHeaderView(orientation, grid), m_grid(grid) {
    // Section sizes are set from outside rather than by dragging; a zero minimum lets a
    // hidden-width column shrink to nothing. Mouse tracking is on so moves reach TrackMouse
    // without a button held.
    setSectionResizeMode(QHeaderView::Fixed);
    setMinimumSectionSize(0);
    setSectionsClickable(false);
    setHighlightSections(false);
    setMouseTracking(true);
    setFocusPolicy(Qt::NoFocus);
}

// The thickness is the grid's whole fixed area; the length is left at 0 so the layout decides it.
QSize FlexHeaderView::sizeHint() const {
    return orientation() == Qt::Horizontal ? QSize(0, m_grid->FixedHeightPx())
                                           : QSize(m_grid->FixedWidthPx(), 0);
}

void FlexHeaderView::paintEvent(QPaintEvent* e) {
    QPainter painter(viewport());
    // The background is filled first, so the area past the last section shows the grid's
    // background colour.
    painter.fillRect(e->rect(), m_grid->BackColorBkgQ());
    if (count() == 0) return;
    const bool bHorizontal = orientation() == Qt::Horizontal;
    const QRect area = e->rect();
    // visualIndexAt gives -1 outside every section: a left edge before the first section starts at
    // 0, and a right edge past the last one paints through count() - 1.
    int first = visualIndexAt(bHorizontal ? area.left() : area.top());
    int last = visualIndexAt(bHorizontal ? area.right() : area.bottom());
    if (first < 0) first = 0;
    if (last < 0) last = count() - 1;
    for (int v = first; v <= last; ++v) {
        const int logical = logicalIndex(v);
        if (isSectionHidden(logical)) continue;
        const int pos = sectionViewportPosition(logical);
        const int size = sectionSize(logical);
        const QRect rect = bHorizontal ? QRect(pos, 0, size, viewport()->height())
                                       : QRect(0, pos, viewport()->width(), size);
        paintSection(&painter, rect, logical);
    }
}

void FlexHeaderView::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const {
    if (orientation() == Qt::Horizontal) {
        // The fixed rows are stacked from the top using the grid's row heights, not the section
        // rect's height, and the section index is passed as the column.
        int y = rect.top();
        for (int r = 0; r < m_grid->FixedRows(); ++r) {
            const int h = m_grid->RowHeightPx(r);
            m_grid->PaintCell(painter, QRect(rect.left(), y, rect.width(), h), r, logicalIndex);
            y += h;
        }
    } else {
        int x = rect.left();
        for (int c = 0; c < m_grid->FixedCols(); ++c) {
            const int w = m_grid->ColWidthPx(c);
            m_grid->PaintCell(painter, QRect(x, rect.top(), w, rect.height()), logicalIndex, c);
            x += w;
        }
    }
}

void FlexHeaderView::mousePressEvent(QMouseEvent* e) {
    // Positions are translated from the viewport into grid coordinates so the grid can hit-test as
    // if the press landed on itself.
    m_grid->HandlePress(e, viewport()->mapTo(m_grid, e->position().toPoint()));
}

void FlexHeaderView::mouseMoveEvent(QMouseEvent* e) {
    m_grid->TrackMouse(viewport()->mapTo(m_grid, e->position().toPoint()));
}

void FlexHeaderView::mouseReleaseEvent(QMouseEvent* e) {
    // Accepting without calling the base class keeps QHeaderView's own release and double-click
    // handling from running.
    e->accept();
}

void FlexHeaderView::mouseDoubleClickEvent(QMouseEvent* e) {
    e->accept();
}

FlexCorner::FlexCorner(FlexGrid* grid) : QWidget(grid), m_grid(grid) {
    setMouseTracking(true);
}

// Cell (r, c) is placed at the summed widths of the columns before c and the summed heights of the
// rows before r.
void FlexCorner::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), m_grid->BackColorBkgQ());
    int y = 0;
    for (int r = 0; r < m_grid->FixedRows(); ++r) {
        const int h = m_grid->RowHeightPx(r);
        int x = 0;
        for (int c = 0; c < m_grid->FixedCols(); ++c) {
            const int w = m_grid->ColWidthPx(c);
            m_grid->PaintCell(&painter, QRect(x, y, w, h), r, c);
            x += w;
        }
        y += h;
    }
}

void FlexCorner::mousePressEvent(QMouseEvent* e) {
    m_grid->HandlePress(e, mapTo(m_grid, e->position().toPoint()));
}

void FlexCorner::mouseMoveEvent(QMouseEvent* e) {
    m_grid->TrackMouse(mapTo(m_grid, e->position().toPoint()));
}

} // namespace vor
