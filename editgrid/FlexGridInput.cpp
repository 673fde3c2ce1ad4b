// The flex grid's keyboard and mouse: the events it raises for its host,
// moving the current cell with the keys, selecting by dragging (scrolling
// while the pointer is past an edge), the focus and the mouse pointer.

#include "FlexGrid.h"

#include "FlexGridKeys.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>

#include <algorithm>

namespace vor {

namespace {

// Delay between automatic scroll steps while a drag holds the pointer past the body's edge; each
// tick scrolls at most one step on each axis.
constexpr int kDragScrollIntervalMs = 50;

// Maps the grid's MousePointer codes to Qt cursor shapes; codes 5 and 15 share one shape, and any
// code not listed, 1 among them, gets the plain arrow.
Qt::CursorShape CursorFor(int lPointer) {
    switch (lPointer) {
    case 2:
        return Qt::CrossCursor;
    case 3:
        return Qt::IBeamCursor;
    case 5:
    case 15:
        return Qt::SizeAllCursor;
    case 6:
        return Qt::SizeBDiagCursor;
    case 7:
        return Qt::SizeVerCursor;
    case 8:
        return Qt::SizeFDiagCursor;
    case 9:
        return Qt::SizeHorCursor;
    case 10:
        return Qt::UpArrowCursor;
    case 11:
        return Qt::WaitCursor;
    case 12:
        return Qt::ForbiddenCursor;
    case 13:
        return Qt::BusyCursor;
    case 14:
        return Qt::WhatsThisCursor;
    default:
        return Qt::ArrowCursor;
    }
}

// MouseDown's button code: left 1, right 2, middle 4; any other button gives 0.
short ButtonCode(Qt::MouseButton button) {
    switch (button) {
    case Qt::LeftButton:
        return 1;
    case Qt::RightButton:
        return 2;
    case Qt::MiddleButton:
        return 4;
    default:
        return 0;
    }
}

} // namespace

// Code 0 drops the viewport's own cursor so it shows its parent's; the code is stored as given
// even when CursorFor has no shape for it.
void FlexGrid::SetMousePointer(int lPointer) {
    m_lMousePointer = lPointer;
    if (lPointer == 0)
        viewport()->unsetCursor();
    else
        viewport()->setCursor(CursorFor(lPointer));
}

// ---- keyboard --------------------------------------------------------------------

void FlexGrid::keyPressEvent(QKeyEvent* e) {
    // KeyDown is raised only for keys with a virtual key code; if the code reads 0 after the
    // signal, the key is accepted and neither KeyPress nor navigation sees it.
    const short nOriginal = VirtualKeyFor(*e);
    short nKeyCode = nOriginal;
    short nShift = ShiftStateFor(e->modifiers());
    if (nOriginal != 0) {
        emit KeyDown(nKeyCode, nShift);
        if (nKeyCode == 0) {
            e->accept();
            return;
        }
    }
    // A key that types a character raises KeyPress and stops there, so printable keys never move
    // the current cell; only keys without a character reach Navigate.
    int lChar = CharCodeFor(*e);
    if (lChar != 0) {
        emit KeyPress(lChar);
        e->accept();
        return;
    }
    // Keys Navigate does not handle are ignored so they travel on to the parent widget.
    if (Navigate(nKeyCode, nShift))
        e->accept();
    else
        e->ignore();
}

bool FlexGrid::Navigate(short nKeyCode, short nShift) {
    // With no body rows or columns there is no cell to move to, and the clamps below would get a
    // lower bound above the upper one.
    if (Rows() <= m_lFixedRows || Cols() <= m_lFixedCols) return false;
    const bool bExtend = (nShift & kShiftMask) != 0;
    const bool bCtrl = (nShift & kCtrlMask) != 0;
    // Shift moves the far corner of the selection (RowSel, ColSel) and leaves the current cell as
    // its anchor; without Shift the current cell itself moves.
    int r = bExtend ? m_lRowSel : m_lRow;
    int c = bExtend ? m_lColSel : m_lCol;
    // Page size in rows from the default row height: a 200-pixel viewport with 20-pixel rows gives
    // 200 / 20 - 1 = 9, and never less than 1.
    const int lPage = std::max(1, viewport()->height() / std::max(1, DefaultRowHeightPx()) - 1);
    switch (nKeyCode) {
    case VKey::Up:
        --r;
        break;
    case VKey::Down:
        ++r;
        break;
    case VKey::Left:
        --c;
        break;
    case VKey::Right:
        ++c;
        break;
    case VKey::Prior:
        r -= lPage;
        break;
    case VKey::Next:
        r += lPage;
        break;
    case VKey::Home:
        // Ctrl goes to the first row, else to the first column.
        if (bCtrl)
            r = 0;
        else
            c = 0;
        break;
    case VKey::End:
        if (bCtrl)
            r = Rows() - 1;
        else
            c = Cols() - 1;
        break;
    default:
        return false;
    }
    // Every move lands in the body, so Ctrl+Home's row 0 becomes the first non-fixed row and Page
    // Up past the top stops there.
    r = std::clamp(r, m_lFixedRows, Rows() - 1);
    c = std::clamp(c, m_lFixedCols, Cols() - 1);
    if (bExtend) {
        m_lRowSel = r;
        m_lColSel = c;
        Repaint();
    } else {
        MoveCurrent(r, c);
    }
    EnsureVisible(r, c);
    return true;
}

// ---- mouse -----------------------------------------------------------------------

void FlexGrid::HandlePress(QMouseEvent* e, const QPoint& gridPos) {
    // The press point is kept for MouseRow and MouseCol, in the grid widget's coordinates rather
    // than the viewport's.
    m_mousePos = gridPos;
    setFocus(Qt::MouseFocusReason);
    const auto [lRow, lCol] = HitTest(gridPos);
    const short nShift = ShiftStateFor(e->modifiers());
    // Only a left press on a body cell moves the current cell or, with Shift, the selection end,
    // and starts a drag; presses on fixed cells or outside any cell only raise MouseDown.
    if (e->button() == Qt::LeftButton && lRow >= m_lFixedRows && lCol >= m_lFixedCols) {
        if (nShift & kShiftMask) {
            m_lRowSel = lRow;
            m_lColSel = lCol;
            Repaint();
        } else {
            MoveCurrent(lRow, lCol);
        }
        m_bDragging = true;
    }
    // MouseDown is raised for every button, with the position converted from pixels to twips.
    emit MouseDown(ButtonCode(e->button()), nShift, float(TwipsFromPixels(gridPos.x())),
                   float(TwipsFromPixels(gridPos.y())));
    e->accept();
}

void FlexGrid::TrackMouse(const QPoint& gridPos) {
    m_mousePos = gridPos;
}

void FlexGrid::mousePressEvent(QMouseEvent* e) {
    // Event positions come relative to the viewport; mapping them to the grid widget gives HitTest
    // and the drag code one coordinate space that also covers the fixed area outside the viewport.
    HandlePress(e, viewport()->mapTo(this, e->position().toPoint()));
}

void FlexGrid::mouseMoveEvent(QMouseEvent* e) {
    const QPoint gridPos = viewport()->mapTo(this, e->position().toPoint());
    TrackMouse(gridPos);
    // The drag goes on only while the left button is still held; it was begun by HandlePress.
    if (m_bDragging && (e->buttons() & Qt::LeftButton)) {
        DragSelectionTo(gridPos);
        // Past an edge of the body the view keeps scrolling while the button is
        // held, so a selection can reach rows and columns not yet in view.
        if (viewport()->geometry().contains(gridPos))
            m_dragScroll.stop();
        else if (!m_dragScroll.isActive())
            m_dragScroll.start(kDragScrollIntervalMs, this);
    }
    e->accept();
}

// Without body rows or columns the fallbacks below would name a fixed row or column as the
// selection end.
void FlexGrid::DragSelectionTo(const QPoint& gridPos) {
    if (Rows() <= m_lFixedRows || Cols() <= m_lFixedCols) return;
    // A pointer beyond the body selects up to the cell at that edge.
    const QRect vp = viewport()->geometry();
    // Clamped to the viewport and made relative to it: a pointer 30 pixels above the body reads as
    // y 0, the top visible body row.
    const int y = std::clamp(gridPos.y(), vp.top(), vp.bottom()) - vp.top();
    const int x = std::clamp(gridPos.x(), vp.left(), vp.right()) - vp.left();
    int lRow = rowAt(y);
    int lCol = columnAt(x);
    if (lRow < 0) lRow = Rows() - 1; // below the last row
    if (lCol < 0) lCol = Cols() - 1;
    // Nothing is repainted while the pointer stays over the same cell.
    if (lRow == m_lRowSel && lCol == m_lColSel) return;
    m_lRowSel = lRow;
    m_lColSel = lCol;
    Repaint();
}

void FlexGrid::timerEvent(QTimerEvent* e) {
    // Timers other than the drag-scroll timer belong to the base view.
    if (e->timerId() != m_dragScroll.timerId()) {
        QTableView::timerEvent(e);
        return;
    }
    // A drag that ended between ticks just stops the timer.
    if (!m_bDragging) {
        m_dragScroll.stop();
        return;
    }
    const QRect vp = viewport()->geometry();
    // Scrolls one step towards each edge the stored pointer lies beyond, then reselects at that
    // pointer, whose cell has changed with the scroll.
    if (m_mousePos.y() < vp.top())
        verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepSub);
    else if (m_mousePos.y() > vp.bottom())
        verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    if (m_mousePos.x() < vp.left())
        horizontalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepSub);
    else if (m_mousePos.x() > vp.right())
        horizontalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    DragSelectionTo(m_mousePos);
}

void FlexGrid::mouseReleaseEvent(QMouseEvent* e) {
    // The release of any button ends the drag and its scrolling.
    m_bDragging = false;
    m_dragScroll.stop();
    e->accept();
}

void FlexGrid::mouseDoubleClickEvent(QMouseEvent* e) {
    // Stores the position so MouseRow and MouseCol report the double-clicked cell; DblClick
    // carries no button or shift state.
    m_mousePos = viewport()->mapTo(this, e->position().toPoint());
    emit DblClick();
    e->accept();
}

// ---- focus -----------------------------------------------------------------------

void FlexGrid::focusInEvent(QFocusEvent* e) {
    // Both focus handlers repaint the body after the base handling; only gaining focus raises an
    // event for the host.
    QAbstractScrollArea::focusInEvent(e);
    viewport()->update();
    emit GotFocus();
}

void FlexGrid::focusOutEvent(QFocusEvent* e) {
    QAbstractScrollArea::focusOutEvent(e);
    viewport()->update();
}

} // namespace vor
