// How the flex grid's cells look: the grid's colours and each cell's own,
// the grid font and each cell's own, and the drawing of one cell, shared by
// the body and the two header views.

#include "FlexGrid.h"

#include "core/VorEditableGridError.h"

#include <QEvent>
#include <QPainter>

namespace vor {

namespace {

// Colours cross the grid's interface as packed integers; alpha is dropped both ways, so every
// stored colour is opaque.
QColor ToQColor(int lColour) {
    return QColor(RedOf(lColour), GreenOf(lColour), BlueOf(lColour));
}
int FromQColor(const QColor& c) {
    return PackColour(c.red(), c.green(), c.blue());
}

} // namespace

// ---- the grid's colours ----------------------------------------------------------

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
    // The background colour also becomes the viewport palette's Base colour, which the view paints
    // behind and beyond the cells.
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

// ---- a cell's colours --------------------------------------------------------------

// A selected cell shows the selection colours. Any other cell shows its own
// colours where it has them, else those of the fixed area or of the body.
FlexGrid::CellColours FlexGrid::ColoursAt(int lRow, int lCol, bool bSelected) const {
    // Selection colours win over a cell's own colours; the current cell never arrives here as
    // selected, since PaintCell excludes it.
    if (bSelected) return {m_backColorSel, m_foreColorSel};
    const bool bFixed = lRow < m_lFixedRows || lCol < m_lFixedCols;
    // A cell counts as fixed when its row or its column is fixed, so the corner and both header
    // strips share the fixed colours.
    CellColours colours{bFixed ? m_backColorFixed : m_backColor,
                        bFixed ? m_foreColorFixed : m_foreColor};
    if (const CellStyle* s = m_model->Style(lRow, lCol)) {
        if (s->back.isValid()) colours.back = s->back;
        if (s->fore.isValid()) colours.fore = s->fore;
    }
    return colours;
}

// Reads the current cell's unselected colour: its own where set, else the fixed or body colour it
// inherits, never the selection colour.
int FlexGrid::CellBackColor() const {
    CheckRow(m_lRow);
    CheckCol(m_lCol);
    return FromQColor(ColoursAt(m_lRow, m_lCol, false).back);
}

int FlexGrid::CellForeColor() const {
    CheckRow(m_lRow);
    CheckCol(m_lCol);
    return FromQColor(ColoursAt(m_lRow, m_lCol, false).fore);
}

void FlexGrid::SetCellBackColor(int lColour) {
    CheckRow(m_lRow);
    CheckCol(m_lCol);
    // Stores the colour in the current cell's own style, creating the style if needed; the
    // selection colours still cover it while the cell is selected.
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
    // Clears only the colours; the cell's own style is dropped only if it has no font or alignment
    // either.
    m_model->EditStyle(m_lRow, m_lCol, [](CellStyle& s) {
        s.back = QColor();
        s.fore = QColor();
    });
    Repaint();
}

// ---- fonts -------------------------------------------------------------------

QFont FlexGrid::FontAt(int lRow, int lCol) const {
    const CellStyle* s = m_model->Style(lRow, lCol);
    // A cell's own font, when set, replaces the grid font wholesale.
    return s && s->font ? *s->font : font();
}

QFont FlexGrid::CellFontAt(int lRow, int lCol) const {
    CheckRow(lRow);
    CheckCol(lCol);
    return FontAt(lRow, lCol);
}

template <typename F> void FlexGrid::EditCellFont(F&& change) {
    // Starts from the cell's effective font, so the first change copies the grid font with one
    // attribute altered; from then on the cell holds a whole font of its own and later grid font
    // changes no longer reach it.
    QFont f = CellFontAt(m_lRow, m_lCol);
    change(f);
    m_model->EditStyle(m_lRow, m_lCol, [&](CellStyle& s) { s.font = f; });
    Repaint();
}

template <typename F> void FlexGrid::EditGridFont(F&& change) {
    QFont f = font();
    change(f);
    // setFont raises a FontChange event, which changeEvent answers by resizing rows and redoing
    // the layout.
    setFont(f);
}

namespace {

// No style hint: a family that is not installed then falls back to its
// nearest kind (a typewriter face for "Courier New") rather than to the hint
// of the previous family.
void SetFamily(QFont& f, const QString& sName) {
    f.setFamily(sName);
    f.setStyleHint(QFont::AnyStyle);
}

void CheckFontSize(float fSize) {
    // Written as !(fSize > 0) so NaN is rejected along with zero and negative sizes.
    if (!(fSize > 0)) throw VorEditableGridError::InvalidArgument();
}

} // namespace

void FlexGrid::SetCellFontBold(bool bBold) {
    EditCellFont([&](QFont& f) { f.setBold(bBold); });
}
void FlexGrid::SetCellFontItalic(bool bItalic) {
    EditCellFont([&](QFont& f) { f.setItalic(bItalic); });
}
void FlexGrid::SetCellFontName(const QString& sName) {
    EditCellFont([&](QFont& f) { SetFamily(f, sName); });
}
void FlexGrid::SetCellFontSize(float fSize) {
    // The size is checked before the edit, so a bad size leaves the cell's style untouched.
    CheckFontSize(fSize);
    EditCellFont([&](QFont& f) { f.setPointSizeF(fSize); });
}
void FlexGrid::SetCellFontStrikeThrough(bool bStrikeThrough) {
    EditCellFont([&](QFont& f) { f.setStrikeOut(bStrikeThrough); });
}
void FlexGrid::SetCellFontUnderLine(bool bUnderLine) {
    EditCellFont([&](QFont& f) { f.setUnderline(bUnderLine); });
}

void FlexGrid::SetFontBold(bool bBold) {
    EditGridFont([&](QFont& f) { f.setBold(bBold); });
}
void FlexGrid::SetFontItalic(bool bItalic) {
    EditGridFont([&](QFont& f) { f.setItalic(bItalic); });
}
void FlexGrid::SetFontName(const QString& sName) {
    EditGridFont([&](QFont& f) { SetFamily(f, sName); });
}
void FlexGrid::SetFontSize(float fSize) {
    CheckFontSize(fSize);
    EditGridFont([&](QFont& f) { f.setPointSizeF(fSize); });
}
void FlexGrid::SetFontStrikeThrough(bool bStrikeThrough) {
    EditGridFont([&](QFont& f) { f.setStrikeOut(bStrikeThrough); });
}
void FlexGrid::SetFontUnderLine(bool bUnderLine) {
    EditGridFont([&](QFont& f) { f.setUnderline(bUnderLine); });
}

void FlexGrid::changeEvent(QEvent* e) {
    QTableView::changeEvent(e);
    if (e->type() == QEvent::FontChange) {
        // Rows without a height of their own follow the font's line height, so they are resized
        // before the layout is redone.
        ApplyRowSizes();
        Relayout();
    }
}

// ---- painting ------------------------------------------------------------------

void FlexGrid::PaintCell(QPainter* painter, const QRect& rect, int lRow, int lCol) const {
    const bool bFixed = lRow < m_lFixedRows || lCol < m_lFixedCols;
    // The selection is the block spanned by the current cell and the selection end, put in order
    // so either corner may hold the larger row or column.
    const CellBlock block = OrderedBlock(m_lRow, m_lRowSel, m_lCol, m_lColSel);
    const bool bCurrent = lRow == m_lRow && lCol == m_lCol;
    // Fixed cells and the current cell are never drawn as selected; the current cell gets a dotted
    // frame instead.
    const bool bSelected = !bFixed && !bCurrent && lRow >= block.lTop && lRow <= block.lBottom &&
                           lCol >= block.lLeft && lCol <= block.lRight;
    const CellColours colours = ColoursAt(lRow, lCol, bSelected);
    painter->fillRect(rect, colours.back);

    const QString& sText = m_model->CellText(lRow, lCol);
    if (!sText.isEmpty()) {
        painter->setFont(FontAt(lRow, lCol));
        const QRect textRect = rect.adjusted(kCellPaddingPx, 0, -kCellPaddingPx, 0);
        // The alignment comes from AlignmentAt, the text stays on one line, and kCellPaddingPx
        // trims both sides of the cell.
        const int flags = int(QtAlignmentFor(AlignmentAt(lRow, lCol))) | Qt::TextSingleLine;
        const int lStyle = bFixed ? m_lTextStyleFixed : m_lTextStyle;
        // Styles 1 and 3 draw a white copy of the text one pixel up and left; 2 and 4 draw a copy
        // in the background darkened by 200 or 130 one pixel down and right. Any other style draws
        // flat text.
        if (lStyle >= 1 && lStyle <= 4) {
            // Raised text has its light edge above left, inset text below right.
            const bool bRaised = lStyle == 1 || lStyle == 3;
            const bool bLight = lStyle >= 3;
            painter->setPen(bRaised ? QColor(Qt::white) : colours.back.darker(bLight ? 130 : 200));
            painter->drawText(textRect.translated(bRaised ? -1 : 1, bRaised ? -1 : 1), flags,
                              sText);
        }
        painter->setPen(colours.fore);
        painter->drawText(textRect, flags, sText);
    }

    // Fixed cells get lines on their right and bottom edges only, so neighbouring cells share one
    // line, in a shade of the fixed background.
    if (bFixed) {
        painter->setPen(m_backColorFixed.darker(150));
        painter->drawLine(rect.topRight(), rect.bottomRight());
        painter->drawLine(rect.bottomLeft(), rect.bottomRight());
    } else if (bCurrent) {
        QPen pen(colours.fore);
        pen.setStyle(Qt::DotLine);
        painter->setPen(pen);
        // Shrunk by one pixel because a drawn QRect's outline reaches one pixel past its right and
        // bottom edges; this keeps the frame inside the cell.
        painter->drawRect(rect.adjusted(0, 0, -1, -1));
    }
}

} // namespace vor
