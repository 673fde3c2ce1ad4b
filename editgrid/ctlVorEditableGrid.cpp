/*
 * Wraps a FlexGrid with a hidden line editor and a pool of combo editors, and keeps the host's
 * cell locks and combo columns in keyed collections beside it. Per-cell properties are applied by
 * moving the grid's current cell, so each such operation holds a SelectionGuard that puts the
 * host's selection back when it ends. Combo columns refer to editors by their index in
 * m_cboSelect; the editor made in the constructor is never removed, so that vector is never empty.
 * Lock colours are painted when a cell is locked and painted again on every locked cell when they
 * change.
 */
#include "ctlVorEditableGrid.h"

#include "ComboEditor.h"
#include "core/GridRules.h"

#include <QFontMetricsF>
#include <QLineEdit>
#include <QResizeEvent>

namespace vor {

QRect ctlVorEditableGrid::PixelRect(int lLeft, int lTop, int lWidth, int lHeight) {
    // Each value is converted on its own: a width of 2115 twips becomes 141 pixels, a height of
    // 1035 becomes 69.
    return {PixelsFromTwips(lLeft), PixelsFromTwips(lTop), PixelsFromTwips(lWidth),
            PixelsFromTwips(lHeight)};
}

ctlVorEditableGrid::ctlVorEditableGrid(QWidget* parent)
    : QWidget(parent), m_grid(new FlexGrid(this)), m_txtEdit(new QLineEdit(this)) {
    m_grid->setGeometry(PixelRect(0, 0, 2115, 1035));
    QFont gridFont(QStringLiteral("MS Sans Serif"));
    gridFont.setPointSizeF(8.25);
    gridFont.setWeight(QFont::Normal);
    m_grid->setFont(gridFont);

    m_txtEdit->setGeometry(PixelRect(0, 780, 795, 255));
    m_txtEdit->setFrame(false);
    m_txtEdit->hide();
    // Key and focus events of the editor pass through this object's eventFilter before reaching
    // it.
    m_txtEdit->installEventFilter(this);

    // The first editor's geometry is the one every later editor copies.
    ComboEditor* first = NewComboEditor();
    first->setGeometry(PixelRect(1020, 720, 1095, 315));

    // Focus given to the control goes to the grid, and the control starts at the grid's size;
    // resizeEvent keeps the grid filling it.
    setFocusProxy(m_grid);
    resize(m_grid->size());

    // Direct connections run each handler inside the grid's own signal emission, before the grid
    // carries on.
    connect(m_grid, &FlexGrid::KeyDown, this, &ctlVorEditableGrid::OnGridKeyDown,
            Qt::DirectConnection);
    connect(m_grid, &FlexGrid::KeyPress, this, &ctlVorEditableGrid::OnGridKeyPress,
            Qt::DirectConnection);
    connect(m_grid, &FlexGrid::DblClick, this, &ctlVorEditableGrid::OnGridDblClick,
            Qt::DirectConnection);
    connect(m_grid, &FlexGrid::GotFocus, this, &ctlVorEditableGrid::OnGridEndEdit,
            Qt::DirectConnection);
    connect(m_grid, &FlexGrid::LeaveCell, this, &ctlVorEditableGrid::OnGridEndEdit,
            Qt::DirectConnection);
    connect(m_grid, &FlexGrid::MouseDown, this, &ctlVorEditableGrid::OnGridMouseDown,
            Qt::DirectConnection);

    // Until the host sets them, locked cells get the grid's current cell colours.
    m_lBackColorLocked = m_grid->CellBackColor();
    m_lForeColorLocked = m_grid->CellForeColor();
    m_lCellBackColor = m_lBackColorLocked;
    m_lCellForeColor = m_lForeColorLocked;
}

ctlVorEditableGrid::~ctlVorEditableGrid() = default;

void ctlVorEditableGrid::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    m_grid->resize(e->size());
}

// ---- saved selection ------------------------------------------------------------

ctlVorEditableGrid::Selection ctlVorEditableGrid::SaveSelection() const {
    // Column first, then row, matching the order RestoreSelection sets them back.
    return {m_grid->Col(), m_grid->Row(), m_grid->ColSel(), m_grid->RowSel()};
}

void ctlVorEditableGrid::RestoreSelection(const Selection& s) {
    m_grid->SetCol(s.lCol);
    m_grid->SetRow(s.lRow);
    m_grid->SetColSel(s.lColSel);
    m_grid->SetRowSel(s.lRowSel);
}

ctlVorEditableGrid::SelectionGuard::SelectionGuard(ctlVorEditableGrid& owner)
    : m_owner(owner), m_saved(owner.SaveSelection()) {}

ctlVorEditableGrid::SelectionGuard::~SelectionGuard() {
    try {
        // Restoring can throw when rows or columns were removed while the guard was alive; a
        // destructor must not let that escape.
        m_owner.RestoreSelection(m_saved);
    } catch (const VorEditableGridError&) {
        // The grid shrank under the saved cell; its own clamping stands.
    }
}

// ---- look-ups -----------------------------------------------------------------

clsCell* ctlVorEditableGrid::FindCell(int& lRow, int& lCol) const {
    // -1 means the grid's current row or column, and the resolved value is written back through
    // the reference so the caller goes on with the real position.
    if (lRow == -1) lRow = m_grid->Row();
    if (lCol == -1) lCol = m_grid->Col();
    return m_CellLocks.Find(clsCell::KeyFor(lRow, lCol));
}

clsColumn* ctlVorEditableGrid::FindColumn(int& lCol) const {
    if (lCol == -1) lCol = m_grid->Col();
    return m_ColumnCombos.Find(clsColumn::KeyFor(lCol));
}

ComboEditor* ctlVorEditableGrid::EditorOf(const clsColumn& column) const {
    const int i = column.ComboIndex();
    // An index outside the pool gives nullptr, so callers treat such a column as having no editor.
    return i >= 0 && i < int(m_cboSelect.size()) ? m_cboSelect[std::size_t(i)] : nullptr;
}

// ---- combo columns --------------------------------------------------------------

ComboEditor* ctlVorEditableGrid::NewComboEditor() {
    auto* editor = new ComboEditor(this);
    // The lambdas capture the editor so each handler knows which combo fired; with this as context
    // they stop when either object is destroyed.
    if (!m_cboSelect.empty()) editor->setGeometry(m_cboSelect.front()->geometry());
    editor->installEventFilter(this);
    connect(editor, QOverload<int>::of(&QComboBox::activated), this,
            [this, editor](int lIndex) { OnComboPicked(editor, lIndex); });
    connect(editor, &ComboEditor::PopupClosed, this, [this, editor] { CloseCombo(editor); });
    m_cboSelect.push_back(editor);
    return editor;
}

bool ctlVorEditableGrid::ColumnIsCombo(int lCol) const {
    const clsColumn* column = FindColumn(lCol);
    return column && column->IsCombo();
}

void ctlVorEditableGrid::CreateComboInColumn(int lCol, bool /*bIsCombo*/) {
    // The flag is not consulted: asking for a combo always leaves the column one.
    if (FindColumn(lCol)) return;
    // The column takes index n - 1, an editor that already exists, and the editor just made is
    // kept for the next column: with only the constructor's editor, n is 1, the column gets index
    // 0 and index 1 waits spare.
    const int n = int(m_cboSelect.size());
    NewComboEditor();
    auto column = std::make_unique<clsColumn>();
    column->SetColumn(lCol);
    column->SetComboIndex(n - 1);
    const std::string sKey = column->Key();
    m_ColumnCombos.Add(std::move(column), sKey);
}

QComboBox* ctlVorEditableGrid::ComboBox(int lCol) const {
    const clsColumn* column = FindColumn(lCol);
    return column ? EditorOf(*column) : nullptr;
}

void ctlVorEditableGrid::AddItemToCombo(int lCol, const QString& sItem, int lIdx, int lItemData) {
    const clsColumn* column = FindColumn(lCol);
    ComboEditor* editor = column ? EditorOf(*column) : nullptr;
    if (!editor) return;
    // -1 appends; with 3 items, index 3 also appends and 4 throws. A column with no combo ignores
    // the call.
    if (lIdx < -1 || lIdx > editor->count()) throw VorEditableGridError::InvalidArgument();
    editor->insertItem(lIdx == -1 ? editor->count() : lIdx, sItem, QVariant(lItemData));
}

void ctlVorEditableGrid::ClearCombo(int lCol) {
    const clsColumn* column = FindColumn(lCol);
    if (ComboEditor* editor = column ? EditorOf(*column) : nullptr) editor->clear();
}

void ctlVorEditableGrid::ResetAllColumnCombos() {
    m_ColumnCombos.Clear();
    // Every editor but the first is removed; deleteLater defers the deletion to the event loop, so
    // an editor whose signal is still being handled is not destroyed under it. The first one is
    // kept hidden and empty for the next combo column to reuse.
    while (m_cboSelect.size() > 1) {
        ComboEditor* editor = m_cboSelect.back();
        m_cboSelect.pop_back();
        editor->hide();
        editor->deleteLater();
    }
    m_cboSelect.front()->hide();
    m_cboSelect.front()->clear();
}

// ---- cell locks -----------------------------------------------------------------

bool ctlVorEditableGrid::CellIsLocked(int lRow, int lCol) const {
    // -1 for row or column checks the current cell.
    const clsCell* cell = FindCell(lRow, lCol);
    return cell && cell->Locked();
}

// The range check runs only when a new record is made; an existing record is relocked or unlocked
// without it.
void ctlVorEditableGrid::SetCellIsLocked(int lRow, int lCol, bool bLockCell) {
    clsCell* cell = FindCell(lRow, lCol);
    if (!cell) {
        // A record for a cell the grid does not have would fail every later
        // recolouring, so the position is checked before it is kept.
        if (lRow < 0 || lRow >= m_grid->Rows() || lCol < 0 || lCol >= m_grid->Cols())
            throw VorEditableGridError::OutOfRange();
        auto record = std::make_unique<clsCell>();
        record->SetPosition(lRow, lCol);
        const std::string sKey = record->Key();
        cell = &m_CellLocks.Add(std::move(record), sKey);
    }
    cell->SetLocked(bLockCell);

    // The cell is made current only to set its colours; the guard restores the selection after the
    // colour calls.
    SelectionGuard guard(*this);
    m_grid->SetCol(lCol);
    m_grid->SetRow(lRow);
    if (bLockCell) {
        m_grid->SetCellBackColor(m_lBackColorLocked);
        m_grid->SetCellForeColor(m_lForeColorLocked);
    } else {
        m_grid->ResetCellColors();
    }
}

void ctlVorEditableGrid::ResetAllCellsLocks() {
    // Only the records go; colours already set on the grid are not changed here.
    m_CellLocks.Clear();
}

// A cell beyond the grid's present row or column count is skipped, so locks kept across a shrink
// are not painted.
void ctlVorEditableGrid::RecolourLockedCells(bool bBack, int lColour) {
    SelectionGuard guard(*this);
    m_CellLocks.ForEach([&](const clsCell& cell) {
        if (!cell.Locked() || cell.CellRow() >= m_grid->Rows() ||
            cell.CellColumn() >= m_grid->Cols())
            return;
        m_grid->SetCol(cell.CellColumn());
        m_grid->SetRow(cell.CellRow());
        if (bBack)
            m_grid->SetCellBackColor(lColour);
        else
            m_grid->SetCellForeColor(lColour);
    });
}

void ctlVorEditableGrid::SetBackColorLocked(int NewBackColorLocked) {
    m_lBackColorLocked = NewBackColorLocked;
    RecolourLockedCells(true, NewBackColorLocked);
}

void ctlVorEditableGrid::SetForeColorLocked(int NewForeColorLocked) {
    m_lForeColorLocked = NewForeColorLocked;
    RecolourLockedCells(false, NewForeColorLocked);
}

void ctlVorEditableGrid::Clear() {
    // Locks and combo columns are dropped before the grid's content is cleared.
    ResetAllCellsLocks();
    ResetAllColumnCombos();
    m_grid->Clear();
}

int ctlVorEditableGrid::CellType(int Row, int Col) {
    // -1 means row or column 0 here, not the current cell as in FindCell.
    if (Row == -1) Row = 0;
    if (Col == -1) Col = 0;
    const bool bCombo = ColumnIsCombo(Col);
    // The lock is looked up only for a non-combo column, because a combo column outranks a lock.
    const bool bLocked = !bCombo && CellIsLocked(Row, Col);
    if (bCombo || bLocked) return ClassifyCell(bCombo, bLocked, kCellTypeStandard);
    // Only a plain cell needs the grid, which reports the type of the selected cell, so the
    // selection is narrowed to that one cell inside the guard.
    SelectionGuard guard(*this);
    m_grid->SetCol(Col);
    m_grid->SetRow(Row);
    m_grid->SetColSel(Col);
    m_grid->SetRowSel(Row);
    return m_grid->CellType();
}

// ---- current cell colours and fonts ----------------------------------------------

void ctlVorEditableGrid::SetCellBackColor(int NewCellBackColor) {
    // The value is kept here as well as set on the grid's current cell.
    m_lCellBackColor = NewCellBackColor;
    m_grid->SetCellBackColor(NewCellBackColor);
}

void ctlVorEditableGrid::SetCellForeColor(int NewCellForeColor) {
    m_lCellForeColor = NewCellForeColor;
    m_grid->SetCellForeColor(NewCellForeColor);
}

// Each cell font setter changes the inner grid's cell font, then hands the
// whole cell font to the text editor, so an edit in progress follows it.
void ctlVorEditableGrid::SetCellFontBold(bool NewState) {
    m_grid->SetCellFontBold(NewState);
    ApplyCellFontToEditor(m_txtEdit);
}

void ctlVorEditableGrid::SetCellFontItalic(bool NewState) {
    m_grid->SetCellFontItalic(NewState);
    ApplyCellFontToEditor(m_txtEdit);
}

void ctlVorEditableGrid::SetCellFontName(const QString& NewFontName) {
    m_grid->SetCellFontName(NewFontName);
    ApplyCellFontToEditor(m_txtEdit);
}

void ctlVorEditableGrid::SetCellFontSize(double NewSize) {
    m_grid->SetCellFontSize(float(NewSize));
    ApplyCellFontToEditor(m_txtEdit);
}

void ctlVorEditableGrid::SetCellFontStrikeThrough(bool NewState) {
    m_grid->SetCellFontStrikeThrough(NewState);
    ApplyCellFontToEditor(m_txtEdit);
}

void ctlVorEditableGrid::SetCellFontUnderLine(bool NewState) {
    m_grid->SetCellFontUnderLine(NewState);
    ApplyCellFontToEditor(m_txtEdit);
}

void ctlVorEditableGrid::SetSort(enumVorEditableGridSort NewValue) {
    // The grid is set first, so the stored value changes only if that call returns normally.
    m_grid->SetSort(static_cast<short>(NewValue));
    m_lSort = NewValue;
}

// ---- sizing -----------------------------------------------------------------------

namespace {

// The font the text of a cell is measured in: name, weight, slant and size.
QFont MeasuringFont(const FlexGrid& grid) {
    // Underline and strike-out do not change a text's advance or height, so they are cleared
    // before measuring.
    QFont f = grid.CellFont();
    f.setUnderline(false);
    f.setStrikeOut(false);
    return f;
}

} // namespace

int ctlVorEditableGrid::AutoSizeCol(int lCol) {
    SelectionGuard guard(*this);
    if (lCol == -1) lCol = m_grid->Col();
    long lMax = 0;
    for (int r = 0; r < m_grid->Rows(); ++r) {
        // Each row's cell is made current so Text and CellFont refer to it. The extra "W" adds
        // margin; an advance of 40.5 px is 607.5 twips and rounds to 608. Fixed rows are measured
        // too, and the result is in twips.
        m_grid->SetCol(lCol);
        m_grid->SetRow(r);
        const QFontMetricsF metrics(MeasuringFont(*m_grid));
        const double dPx = metrics.horizontalAdvance(m_grid->Text() + QLatin1Char('W'));
        lMax = std::max(lMax, RoundHalfEven(dPx * kTwipsPerPixel));
    }
    m_grid->SetColWidth(lCol, int(lMax));
    return int(lMax);
}

int ctlVorEditableGrid::AutoSizeRow(int lRow) {
    SelectionGuard guard(*this);
    if (lRow == -1) lRow = m_grid->Row();
    long lMax = 0;
    for (int c = 0; c < m_grid->Cols(); ++c) {
        m_grid->SetCol(c);
        m_grid->SetRow(lRow);
        const QFontMetricsF metrics(MeasuringFont(*m_grid));
        // Lines are counted as newlines plus one: a 13 px font height with "a\nb" gives 2 lines
        // and 390 twips.
        const int lLines = int(m_grid->Text().count(QLatin1Char('\n'))) + 1;
        lMax = std::max(lMax, RoundHalfEven(metrics.height() * lLines * kTwipsPerPixel));
    }
    m_grid->SetRowHeight(lRow, int(lMax));
    return int(lMax);
}

} // namespace vor
