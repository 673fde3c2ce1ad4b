#include "FlexGrid.h"

#include "FlexGridDelegate.h"
#include "FlexGridKeys.h"
#include "FlexHeaderView.h"
#include "core/FormatString.h"
#include "core/VorEditableGridError.h"

#include <QFontMetrics>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>

namespace vor {

namespace {

// Room left and right of a cell's text.
constexpr int CellPaddingPx = 3;
constexpr int DefaultColWidthPx = 64;
constexpr int DragScrollIntervalMs = 50;
// Far above any dump the program shows (65,535 bytes take 73,746 cells), yet
// low enough that a wild Rows or Cols is refused instead of taking the machine's
// memory (each cell costs a few dozen bytes before it holds any text).
constexpr long long MaxCells = 4'000'000;

void CheckGridSize(int lRows, int lCols) {
    if (lRows < 0 || lCols < 0) throw VorEditableGridError::InvalidArgument();
    if (static_cast<long long>(std::max(lRows, 1)) * std::max(lCols, 1) > MaxCells)
        throw VorEditableGridError::OutOfMemory();
}

QColor ToQColor(int lColour) {
    return QColor(RedOf(lColour), GreenOf(lColour), BlueOf(lColour));
}
int FromQColor(const QColor& c) {
    return PackColour(c.red(), c.green(), c.blue());
}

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

    m_hHeader->setDefaultSectionSize(DefaultColWidthPx);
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
    m_hHeader->viewport()->update();
    m_vHeader->viewport()->update();
    m_corner->update();
    viewport()->update();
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

// ---- row heights and column widths ------------------------------------------

int FlexGrid::DefaultRowHeightPx() const {
    return QFontMetrics(font()).height() + 3;
}

int FlexGrid::RowHeightPx(int lRow) const {
    const int lTwips = m_model->RowHeightTwips(lRow);
    return lTwips < 0 ? DefaultRowHeightPx() : PixelsFromTwips(lTwips);
}

int FlexGrid::ColWidthPx(int lCol) const {
    const int lTwips = m_model->ColWidthTwips(lCol);
    return lTwips < 0 ? DefaultColWidthPx : PixelsFromTwips(lTwips);
}

int FlexGrid::FixedHeightPx() const {
    int h = 0;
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
    for (int r = m_lFixedRows; r < Rows(); ++r)
        if (m_model->RowHeightTwips(r) >= 0) m_vHeader->resizeSection(r, RowHeightPx(r));
}

void FlexGrid::ApplyColSize(int lCol) {
    if (lCol >= m_lFixedCols) m_hHeader->resizeSection(lCol, ColWidthPx(lCol));
}

int FlexGrid::ColWidth(int lCol) const {
    CheckCol(lCol);
    const int lTwips = m_model->ColWidthTwips(lCol);
    return lTwips < 0 ? TwipsFromPixels(DefaultColWidthPx) : lTwips;
}

void FlexGrid::SetColWidth(int lCol, int lTwips) {
    CheckCol(lCol);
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

int FlexGrid::ColAlignment(int lCol) const {
    CheckCol(lCol);
    return m_model->ColAlignment(lCol);
}

void FlexGrid::SetColAlignment(int lCol, int lCode) {
    CheckCol(lCol);
    m_model->SetColAlignment(lCol, lCode);
    Repaint();
}

// ---- current cell and selection --------------------------------------------

void FlexGrid::MoveCurrent(int lRow, int lCol) {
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

int FlexGrid::TopRow() const {
    if (Rows() <= m_lFixedRows) return m_lFixedRows;
    return std::min(m_lFixedRows + verticalScrollBar()->value(), Rows() - 1);
}

void FlexGrid::SetTopRow(int lTopRow) {
    CheckRow(lTopRow);
    executeDelayedItemsLayout();
    updateGeometries();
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
    scrollTo(m_model->index(std::max(lRow, m_lFixedRows), std::max(lCol, m_lFixedCols)));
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
        SetCols(int(columns.size()));
        if (Rows() < 1) SetRows(1);
    }
    // Kept only once the grid could take its columns.
    m_sFormatString = sFormat;
    if (columns.empty()) return;
    const QFontMetrics metrics(font());
    for (int c = 0; c < int(columns.size()); ++c) {
        const QString sHeader = QString::fromStdString(columns[c].sHeader);
        m_model->SetCellText(0, c, sHeader);
        m_model->SetColAlignment(c, AlignmentCodeFor(columns[c].eAlign));
        const int lPx = metrics.horizontalAdvance(sHeader) + 2 * CellPaddingPx + 1;
        m_model->SetColWidthTwips(c, TwipsFromPixels(lPx));
        ApplyColSize(c);
    }
    Relayout();
}

void FlexGrid::Clear() {
    m_model->ClearCells();
    Repaint();
}

// ---- colours -----------------------------------------------------------------

int FlexGrid::BackColor() const {
    return FromQColor(m_backColor);
}
int FlexGrid::BackColorBkg() const {
    return FromQColor(m_backColorBkg);
}
int FlexGrid::BackColorFixed() const {
    return FromQColor(m_backColorFixed);
}
int FlexGrid::BackColorSel() const {
    return FromQColor(m_backColorSel);
}
int FlexGrid::ForeColor() const {
    return FromQColor(m_foreColor);
}
int FlexGrid::ForeColorFixed() const {
    return FromQColor(m_foreColorFixed);
}
int FlexGrid::ForeColorSel() const {
    return FromQColor(m_foreColorSel);
}

void FlexGrid::SetBackColor(int lColour) {
    m_backColor = ToQColor(lColour);
    Repaint();
}

void FlexGrid::SetBackColorBkg(int lColour) {
    m_backColorBkg = ToQColor(lColour);
    QPalette viewPalette = viewport()->palette();
    viewPalette.setColor(QPalette::Base, m_backColorBkg);
    viewport()->setPalette(viewPalette);
    Repaint();
}

void FlexGrid::SetBackColorFixed(int lColour) {
    m_backColorFixed = ToQColor(lColour);
    Repaint();
}

void FlexGrid::SetBackColorSel(int lColour) {
    m_backColorSel = ToQColor(lColour);
    Repaint();
}

void FlexGrid::SetForeColor(int lColour) {
    m_foreColor = ToQColor(lColour);
    Repaint();
}

void FlexGrid::SetForeColorFixed(int lColour) {
    m_foreColorFixed = ToQColor(lColour);
    Repaint();
}

void FlexGrid::SetForeColorSel(int lColour) {
    m_foreColorSel = ToQColor(lColour);
    Repaint();
}

int FlexGrid::CellBackColor() const {
    CheckRow(m_lRow);
    CheckCol(m_lCol);
    const CellStyle* s = m_model->Style(m_lRow, m_lCol);
    if (s && s->back.isValid()) return FromQColor(s->back);
    const bool bFixed = m_lRow < m_lFixedRows || m_lCol < m_lFixedCols;
    return FromQColor(bFixed ? m_backColorFixed : m_backColor);
}

int FlexGrid::CellForeColor() const {
    CheckRow(m_lRow);
    CheckCol(m_lCol);
    const CellStyle* s = m_model->Style(m_lRow, m_lCol);
    if (s && s->fore.isValid()) return FromQColor(s->fore);
    const bool bFixed = m_lRow < m_lFixedRows || m_lCol < m_lFixedCols;
    return FromQColor(bFixed ? m_foreColorFixed : m_foreColor);
}

void FlexGrid::SetCellBackColor(int lColour) {
    CheckRow(m_lRow);
    CheckCol(m_lCol);
    m_model->EditStyle(m_lRow, m_lCol, [&](CellStyle& s) { s.back = ToQColor(lColour); });
    Repaint();
}

void FlexGrid::SetCellForeColor(int lColour) {
    CheckRow(m_lRow);
    CheckCol(m_lCol);
    m_model->EditStyle(m_lRow, m_lCol, [&](CellStyle& s) { s.fore = ToQColor(lColour); });
    Repaint();
}

void FlexGrid::ResetCellColors() {
    CheckRow(m_lRow);
    CheckCol(m_lCol);
    m_model->EditStyle(m_lRow, m_lCol, [](CellStyle& s) {
        s.back = QColor();
        s.fore = QColor();
    });
    Repaint();
}

// ---- fonts -------------------------------------------------------------------

QFont FlexGrid::CellFontAt(int lRow, int lCol) const {
    CheckRow(lRow);
    CheckCol(lCol);
    const CellStyle* s = m_model->Style(lRow, lCol);
    return s && s->font ? *s->font : font();
}

template <typename F> void FlexGrid::EditCellFont(F&& change) {
    QFont f = CellFontAt(m_lRow, m_lCol);
    change(f);
    m_model->EditStyle(m_lRow, m_lCol, [&](CellStyle& s) { s.font = f; });
    Repaint();
}

void FlexGrid::SetCellFontBold(bool b) {
    EditCellFont([&](QFont& f) { f.setBold(b); });
}
void FlexGrid::SetCellFontItalic(bool b) {
    EditCellFont([&](QFont& f) { f.setItalic(b); });
}
void FlexGrid::SetCellFontName(const QString& sName) {
    EditCellFont([&](QFont& f) {
        f.setFamily(sName);
        f.setStyleHint(QFont::AnyStyle);
    });
}
void FlexGrid::SetCellFontSize(float fSize) {
    if (!(fSize > 0)) throw VorEditableGridError::InvalidArgument();
    EditCellFont([&](QFont& f) { f.setPointSizeF(fSize); });
}
void FlexGrid::SetCellFontStrikeThrough(bool b) {
    EditCellFont([&](QFont& f) { f.setStrikeOut(b); });
}
void FlexGrid::SetCellFontUnderLine(bool b) {
    EditCellFont([&](QFont& f) { f.setUnderline(b); });
}

void FlexGrid::SetFontBold(bool b) {
    QFont f = font();
    f.setBold(b);
    setFont(f);
}
void FlexGrid::SetFontItalic(bool b) {
    QFont f = font();
    f.setItalic(b);
    setFont(f);
}
void FlexGrid::SetFontName(const QString& sName) {
    // No style hint: a family that is not installed then falls back to its
    // nearest kind (a typewriter face for "Courier New") rather than to the
    // hint of the previous family.
    QFont f = font();
    f.setFamily(sName);
    f.setStyleHint(QFont::AnyStyle);
    setFont(f);
}
void FlexGrid::SetFontSize(float fSize) {
    if (!(fSize > 0)) throw VorEditableGridError::InvalidArgument();
    QFont f = font();
    f.setPointSizeF(fSize);
    setFont(f);
}
void FlexGrid::SetFontStrikeThrough(bool b) {
    QFont f = font();
    f.setStrikeOut(b);
    setFont(f);
}
void FlexGrid::SetFontUnderLine(bool b) {
    QFont f = font();
    f.setUnderline(b);
    setFont(f);
}

void FlexGrid::changeEvent(QEvent* e) {
    QTableView::changeEvent(e);
    if (e->type() == QEvent::FontChange) {
        ApplyRowSizes();
        Relayout();
    }
}

// ---- the current cell's geometry and kind --------------------------------------

int FlexGrid::CellAlignment() const {
    CheckRow(m_lRow);
    CheckCol(m_lCol);
    const CellStyle* s = m_model->Style(m_lRow, m_lCol);
    return s && s->lAlignment >= 0 ? s->lAlignment : m_model->ColAlignment(m_lCol);
}

void FlexGrid::SetCellAlignment(int lCode) {
    CheckRow(m_lRow);
    CheckCol(m_lCol);
    if (lCode < 0 || lCode > 9) throw VorEditableGridError::InvalidArgument();
    m_model->EditStyle(m_lRow, m_lCol, [&](CellStyle& s) { s.lAlignment = lCode; });
}

QRect FlexGrid::CellRectPx(int lRow, int lCol) const {
    const_cast<FlexGrid*>(this)->executeDelayedItemsLayout();
    const QRect vp = viewport()->geometry();
    int x = 0;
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
    return {x, y, ColWidthPx(lCol), RowHeightPx(lRow)};
}

int FlexGrid::CellLeft() const {
    CheckCol(m_lCol);
    CheckRow(m_lRow);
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

int FlexGrid::CellType() const {
    CheckRow(m_lRow);
    CheckCol(m_lCol);
    return GridCellType(m_lRow, m_lCol, m_lFixedRows, m_lFixedCols);
}

// ---- view state ----------------------------------------------------------------

void FlexGrid::SetScrollTrack(bool b) {
    m_bScrollTrack = b;
    verticalScrollBar()->setTracking(b);
    horizontalScrollBar()->setTracking(b);
}

void FlexGrid::SetMousePointer(int lPointer) {
    m_lMousePointer = lPointer;
    if (lPointer == 0)
        viewport()->unsetCursor();
    else
        viewport()->setCursor(CursorFor(lPointer));
}

std::pair<int, int> FlexGrid::HitTest(const QPoint& gridPos) const {
    const QRect vp = viewport()->geometry();
    int lCol = -1;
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
    if (lRow < 0 || lCol < 0) return {-1, -1};
    return {lRow, lCol};
}

int FlexGrid::MouseRow() const {
    return HitTest(m_mousePos).first;
}
int FlexGrid::MouseCol() const {
    return HitTest(m_mousePos).second;
}

bool FlexGrid::RowIsVisible(int lRow) const {
    CheckRow(lRow);
    if (lRow < m_lFixedRows) return true;
    const int y = rowViewportPosition(lRow);
    return y + RowHeightPx(lRow) > 0 && y < viewport()->height();
}

bool FlexGrid::ColIsVisible(int lCol) const {
    CheckCol(lCol);
    if (lCol < m_lFixedCols) return true;
    const int x = columnViewportPosition(lCol);
    return x + ColWidthPx(lCol) > 0 && x < viewport()->width();
}

bool FlexGrid::MergeRow(int lRow) const {
    CheckRow(lRow);
    return m_model->MergeRow(lRow);
}
void FlexGrid::SetMergeRow(int lRow, bool b) {
    CheckRow(lRow);
    m_model->SetMergeRow(lRow, b);
}
bool FlexGrid::MergeCol(int lCol) const {
    CheckCol(lCol);
    return m_model->MergeCol(lCol);
}
void FlexGrid::SetMergeCol(int lCol, bool b) {
    CheckCol(lCol);
    m_model->SetMergeCol(lCol, b);
}

void FlexGrid::SetSort(short nCode) {
    m_lSort = nCode;
    if (Rows() <= m_lFixedRows) return;
    CellBlock block = OrderedBlock(m_lRow, m_lRowSel, m_lCol, m_lColSel);
    if (m_lRow == m_lRowSel) {
        block.lTop = m_lFixedRows;
        block.lBottom = Rows() - 1;
    }
    block.lTop = std::max(block.lTop, m_lFixedRows);
    m_model->SortRows(block.lTop, block.lBottom, block.lLeft, block.lRight, SortRuleFor(nCode));
    ApplyRowSizes();
    Relayout();
}

void FlexGrid::SetTextStyle(int lStyle) {
    m_lTextStyle = lStyle;
    Repaint();
}

void FlexGrid::SetTextStyleFixed(int lStyle) {
    m_lTextStyleFixed = lStyle;
    Repaint();
}

void FlexGrid::SetFocus() {
    setFocus(Qt::OtherFocusReason);
    // In a window that is not active the focus only lands when the window is
    // activated; announce it now so a pending edit ends at the same point.
    if (!hasFocus()) emit GotFocus();
}

// ---- painting ------------------------------------------------------------------

void FlexGrid::PaintCell(QPainter* painter, const QRect& rect, int lRow, int lCol) const {
    const bool bFixed = lRow < m_lFixedRows || lCol < m_lFixedCols;
    const CellBlock block = OrderedBlock(m_lRow, m_lRowSel, m_lCol, m_lColSel);
    const bool bCurrent = lRow == m_lRow && lCol == m_lCol;
    const bool bSelected = !bFixed && !bCurrent && lRow >= block.lTop && lRow <= block.lBottom &&
                           lCol >= block.lLeft && lCol <= block.lRight;
    const CellStyle* s = m_model->Style(lRow, lCol);

    QColor back = bFixed ? m_backColorFixed : m_backColor;
    QColor fore = bFixed ? m_foreColorFixed : m_foreColor;
    if (s && s->back.isValid()) back = s->back;
    if (s && s->fore.isValid()) fore = s->fore;
    if (bSelected) {
        back = m_backColorSel;
        fore = m_foreColorSel;
    }
    painter->fillRect(rect, back);

    const QString& sText = m_model->CellText(lRow, lCol);
    if (!sText.isEmpty()) {
        painter->setFont(s && s->font ? *s->font : font());
        const int lCode = s && s->lAlignment >= 0 ? s->lAlignment : m_model->ColAlignment(lCol);
        const QRect textRect = rect.adjusted(CellPaddingPx, 0, -CellPaddingPx, 0);
        const int flags = int(QtAlignmentFor(lCode)) | Qt::TextSingleLine;
        const int lStyle = bFixed ? m_lTextStyleFixed : m_lTextStyle;
        if (lStyle >= 1 && lStyle <= 4) {
            // Raised text has its light edge above left, inset text below right.
            const bool bRaised = lStyle == 1 || lStyle == 3;
            const bool bLight = lStyle >= 3;
            painter->setPen(bRaised ? QColor(Qt::white) : back.darker(bLight ? 130 : 200));
            painter->drawText(textRect.translated(bRaised ? -1 : 1, bRaised ? -1 : 1), flags,
                              sText);
        }
        painter->setPen(fore);
        painter->drawText(textRect, flags, sText);
    }

    if (bFixed) {
        painter->setPen(m_backColorFixed.darker(150));
        painter->drawLine(rect.topRight(), rect.bottomRight());
        painter->drawLine(rect.bottomLeft(), rect.bottomRight());
    } else if (bCurrent) {
        QPen pen(fore);
        pen.setStyle(Qt::DotLine);
        painter->setPen(pen);
        painter->drawRect(rect.adjusted(0, 0, -1, -1));
    }
}

// ---- keyboard and mouse --------------------------------------------------------

void FlexGrid::keyPressEvent(QKeyEvent* e) {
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
    int lChar = CharCodeFor(*e);
    if (lChar != 0) {
        emit KeyPress(lChar);
        e->accept();
        return;
    }
    if (Navigate(nKeyCode, nShift))
        e->accept();
    else
        e->ignore();
}

bool FlexGrid::Navigate(short nKeyCode, short nShift) {
    if (Rows() <= m_lFixedRows || Cols() <= m_lFixedCols) return false;
    const bool bExtend = (nShift & ShiftMask) != 0;
    const bool bCtrl = (nShift & CtrlMask) != 0;
    int r = bExtend ? m_lRowSel : m_lRow;
    int c = bExtend ? m_lColSel : m_lCol;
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
        (bCtrl ? r : c) = 0;
        break;
    case VKey::End:
        (bCtrl ? r = Rows() - 1 : c = Cols() - 1);
        break;
    default:
        return false;
    }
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

void FlexGrid::HandlePress(QMouseEvent* e, const QPoint& gridPos) {
    m_mousePos = gridPos;
    setFocus(Qt::MouseFocusReason);
    const auto [lRow, lCol] = HitTest(gridPos);
    const short nShift = ShiftStateFor(e->modifiers());
    if (e->button() == Qt::LeftButton && lRow >= m_lFixedRows && lCol >= m_lFixedCols) {
        if (nShift & ShiftMask) {
            m_lRowSel = lRow;
            m_lColSel = lCol;
            Repaint();
        } else {
            MoveCurrent(lRow, lCol);
        }
        m_bDragging = true;
    }
    emit MouseDown(ButtonCode(e->button()), nShift, float(TwipsFromPixels(gridPos.x())),
                   float(TwipsFromPixels(gridPos.y())));
    e->accept();
}

void FlexGrid::TrackMouse(const QPoint& gridPos) {
    m_mousePos = gridPos;
}

void FlexGrid::mousePressEvent(QMouseEvent* e) {
    HandlePress(e, viewport()->mapTo(this, e->position().toPoint()));
}

void FlexGrid::mouseMoveEvent(QMouseEvent* e) {
    const QPoint gridPos = viewport()->mapTo(this, e->position().toPoint());
    TrackMouse(gridPos);
    if (m_bDragging && (e->buttons() & Qt::LeftButton)) {
        DragSelectionTo(gridPos);
        // Past an edge of the body the view keeps scrolling while the button is
        // held, so a selection can reach rows and columns not yet in view.
        if (viewport()->geometry().contains(gridPos))
            m_dragScroll.stop();
        else if (!m_dragScroll.isActive())
            m_dragScroll.start(DragScrollIntervalMs, this);
    }
    e->accept();
}

void FlexGrid::DragSelectionTo(const QPoint& gridPos) {
    if (Rows() <= m_lFixedRows || Cols() <= m_lFixedCols) return;
    // A pointer beyond the body selects up to the cell at that edge.
    const QRect vp = viewport()->geometry();
    const int y = std::clamp(gridPos.y(), vp.top(), vp.bottom()) - vp.top();
    const int x = std::clamp(gridPos.x(), vp.left(), vp.right()) - vp.left();
    int lRow = rowAt(y);
    int lCol = columnAt(x);
    if (lRow < 0) lRow = Rows() - 1; // below the last row
    if (lCol < 0) lCol = Cols() - 1;
    if (lRow == m_lRowSel && lCol == m_lColSel) return;
    m_lRowSel = lRow;
    m_lColSel = lCol;
    Repaint();
}

void FlexGrid::timerEvent(QTimerEvent* e) {
    if (e->timerId() != m_dragScroll.timerId()) {
        QTableView::timerEvent(e);
        return;
    }
    if (!m_bDragging) {
        m_dragScroll.stop();
        return;
    }
    const QRect vp = viewport()->geometry();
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
    m_bDragging = false;
    m_dragScroll.stop();
    e->accept();
}

void FlexGrid::mouseDoubleClickEvent(QMouseEvent* e) {
    m_mousePos = viewport()->mapTo(this, e->position().toPoint());
    emit DblClick();
    e->accept();
}

void FlexGrid::focusInEvent(QFocusEvent* e) {
    QAbstractScrollArea::focusInEvent(e);
    viewport()->update();
    emit GotFocus();
}

void FlexGrid::focusOutEvent(QFocusEvent* e) {
    QAbstractScrollArea::focusOutEvent(e);
    viewport()->update();
}

} // namespace vor
