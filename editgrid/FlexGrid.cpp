// The flex grid's construction, its size (rows, columns, fixed rows and
// columns) and the refresh of its three drawing areas. Sizes and scrolling
// are in FlexGridSizes.cpp, the current cell and texts in FlexGridCells.cpp,
// colours, fonts and painting in FlexGridLook.cpp, keys and mouse in
// FlexGridInput.cpp.

#include "FlexGrid.h"

#include "FlexGridDelegate.h"
#include "FlexHeaderView.h"
#include "core/VorEditableGridError.h"

#include <algorithm>

namespace vor {

namespace {

// Far above any dump the program shows (65,535 bytes take 73,746 cells), yet
// low enough that a wild Rows or Cols is refused instead of taking the machine's
// memory (each cell costs a few dozen bytes before it holds any text).
constexpr long long kMaxCells = 4'000'000;

void CheckGridSize(int lRows, int lCols) {
    if (lRows < 0 || lCols < 0) throw VorEditableGridError::InvalidArgument();
    if (static_cast<long long>(std::max(lRows, 1)) * std::max(lCols, 1) > kMaxCells)
        throw VorEditableGridError::OutOfMemory();
}

} // namespace

FlexGrid::FlexGrid(QWidget* parent)
    : QTableView(parent), m_model(new FlexGridModel(this)),
      m_hHeader(new FlexHeaderView(Qt::Horizontal, this)),
      m_vHeader(new FlexHeaderView(Qt::Vertical, this)), m_corner(new FlexCorner(this)) {
    setHorizontalHeader(m_hHeader);
    setVerticalHeader(m_vHeader);
    setModel(m_model);
    setItemDelegate(new FlexGridDelegate(this));
    setSelectionMode(QAbstractItemView::NoSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setTabKeyNavigation(false);
    setAutoScroll(false);
    setCornerButtonEnabled(false);
    setWordWrap(false);
    setMouseTracking(true);
    viewport()->setMouseTracking(true);

    const QPalette pal = palette();
    m_backColor = Qt::white;
    m_foreColor = Qt::black;
    m_backColorFixed = pal.color(QPalette::Button);
    m_foreColorFixed = pal.color(QPalette::ButtonText);
    m_backColorSel = pal.color(QPalette::Highlight);
    m_foreColorSel = pal.color(QPalette::HighlightedText);
    m_backColorBkg = QColor(0xA0, 0xA0, 0xA0);
    QPalette viewPalette = viewport()->palette();
    viewPalette.setColor(QPalette::Base, m_backColorBkg);
    viewport()->setPalette(viewPalette);

    m_hHeader->setDefaultSectionSize(kDefaultColWidthPx);
    m_vHeader->setDefaultSectionSize(DefaultRowHeightPx());
    SetScrollTrack(false);

    m_model->SetCols(2);
    m_model->SetRows(2);
    SetFixedRows(1);
    SetFixedCols(1);
    m_lRow = m_lRowSel = 1;
    m_lCol = m_lColSel = 1;
}

FlexGrid::~FlexGrid() = default;

void FlexGrid::CheckRow(int lRow) const {
    if (lRow < 0 || lRow >= Rows()) throw VorEditableGridError::OutOfRange();
}

void FlexGrid::CheckCol(int lCol) const {
    if (lCol < 0 || lCol >= Cols()) throw VorEditableGridError::OutOfRange();
}

// ---- size of the grid -------------------------------------------------------

void FlexGrid::SetRows(int lRows) {
    CheckGridSize(lRows, Cols());
    // The current cell is about to go: leave it while it still exists, so an
    // edit on it ends there and not in the cell that becomes current.
    if (m_lRow >= lRows) emit LeaveCell();
    const int lOld = Rows();
    m_model->SetRows(lRows);
    if (m_lFixedRows > lRows) {
        SetFixedRows(lRows);
    } else if (lOld < m_lFixedRows || lRows < lOld) {
        ApplyFixed(m_lFixedRows, m_lFixedCols);
    }
    ClampCurrent();
}

void FlexGrid::SetCols(int lCols) {
    CheckGridSize(Rows(), lCols);
    if (m_lCol >= lCols) emit LeaveCell();
    const int lOld = Cols();
    m_model->SetCols(lCols);
    if (m_lFixedCols > lCols) {
        SetFixedCols(lCols);
    } else {
        ApplyFixed(m_lFixedRows, m_lFixedCols);
        for (int c = lOld; c < lCols; ++c)
            ApplyColSize(c);
    }
    ClampCurrent();
}

void FlexGrid::SetFixedRows(int lFixedRows) {
    if (lFixedRows < 0 || lFixedRows > Rows()) throw VorEditableGridError::InvalidArgument();
    const int lOld = m_lFixedRows;
    m_lFixedRows = lFixedRows;
    ApplyFixed(lOld, m_lFixedCols);
    if (m_lRow < m_lFixedRows && m_lFixedRows < Rows()) m_lRow = m_lRowSel = m_lFixedRows;
}

void FlexGrid::SetFixedCols(int lFixedCols) {
    if (lFixedCols < 0 || lFixedCols > Cols()) throw VorEditableGridError::InvalidArgument();
    const int lOld = m_lFixedCols;
    m_lFixedCols = lFixedCols;
    ApplyFixed(m_lFixedRows, lOld);
    if (m_lCol < m_lFixedCols && m_lFixedCols < Cols()) m_lCol = m_lColSel = m_lFixedCols;
}

void FlexGrid::ApplyFixed(int lOldFixedRows, int lOldFixedCols) {
    // The fixed rows and columns are drawn by the headers, so the body hides them.
    const int lRows = Rows();
    for (int r = 0; r < std::min(std::max(lOldFixedRows, m_lFixedRows), lRows); ++r)
        m_vHeader->setSectionHidden(r, r < m_lFixedRows);
    const int lCols = Cols();
    for (int c = 0; c < std::min(std::max(lOldFixedCols, m_lFixedCols), lCols); ++c) {
        m_hHeader->setSectionHidden(c, c < m_lFixedCols);
        if (c >= m_lFixedCols) ApplyColSize(c);
    }
    ApplyRowSizes();
    m_hHeader->setVisible(m_lFixedRows > 0);
    m_vHeader->setVisible(m_lFixedCols > 0);
    Relayout();
}

void FlexGrid::ClampCurrent() {
    const int lLastRow = std::max(0, Rows() - 1);
    const int lLastCol = std::max(0, Cols() - 1);
    m_lRow = std::min(m_lRow, lLastRow);
    m_lRowSel = std::min(m_lRowSel, lLastRow);
    m_lCol = std::min(m_lCol, lLastCol);
    m_lColSel = std::min(m_lColSel, lLastCol);
}

// ---- refreshing the body, the two header views and the corner ----------------

void FlexGrid::Repaint() {
    m_hHeader->viewport()->update();
    m_vHeader->viewport()->update();
    m_corner->update();
    viewport()->update();
}

void FlexGrid::Relayout() {
    m_hHeader->updateGeometry();
    m_vHeader->updateGeometry();
    updateGeometries();
    Repaint();
}

void FlexGrid::updateGeometries() {
    QTableView::updateGeometries();
    const bool bCorner = m_lFixedRows > 0 && m_lFixedCols > 0;
    m_corner->setVisible(bCorner);
    if (bCorner) {
        const QRect vp = viewport()->geometry();
        m_corner->setGeometry(vp.left() - m_vHeader->width(), vp.top() - m_hHeader->height(),
                              m_vHeader->width(), m_hHeader->height());
        m_corner->raise();
    }
}

void FlexGrid::currentChanged(const QModelIndex&, const QModelIndex&) {
    // The grid keeps its own current cell; the view's is not used.
}

} // namespace vor
