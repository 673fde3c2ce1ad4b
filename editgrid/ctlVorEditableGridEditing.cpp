// In-place editing of ctlVorEditableGrid: the text editor laid over the
// current cell, the combo editors of combo columns, the keys of the grid and
// of the editor, and the right click.

#include "ComboEditor.h"
#include "core/GridRules.h"
#include "ctlVorEditableGrid.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>

namespace vor {

// ---- events of the inner grid ---------------------------------------------------

void ctlVorEditableGrid::OnGridKeyDown(short& nKeyCode, short& nShift) {
    // Copies handed to KeyDown; nothing reads them afterwards, so a handler's changes to them have
    // no effect.
    int lRow = m_grid->Row();
    int lCol = m_grid->Col();
    emit KeyDown(nKeyCode, nShift, lRow, lCol);
    // KeyDown has already gone out; combo columns and grids without a current cell skip the
    // clipboard keys and Shift+F10.
    if (!m_grid->HasCurrentCell() || ColumnIsCombo(-1)) return;

    // Each handled key clears nKeyCode and nShift, which reach the caller by reference, before the
    // action runs.
    switch (ClipboardActionFor(nKeyCode, nShift, m_bAllowCopyPaste)) {
    case ClipboardAction::Paste:
        nKeyCode = nShift = 0;
        PasteBlock();
        return;
    case ClipboardAction::Copy:
        nKeyCode = nShift = 0;
        CopyCell();
        return;
    case ClipboardAction::Cut:
        nKeyCode = nShift = 0;
        CutCell();
        return;
    case ClipboardAction::None:
        break;
    }

    // Any shift bit together with F10 reports a right click on the current cell.
    if (nKeyCode == VKey::F10 && (nShift & kShiftMask)) {
        nKeyCode = nShift = 0;
        RaiseRightClickForKey();
    }
}

void ctlVorEditableGrid::RaiseRightClickForKey() {
    // The cell's centre in the same twips StartEdit gives PixelRect; for example Left 100,
    // CellLeft 300 and CellWidth 1000 give 100 + 300 + 500 = 900.
    const float fX = float(m_grid->Left() + m_grid->CellLeft()) + float(m_grid->CellWidth()) / 2;
    const float fY = float(m_grid->Top() + m_grid->CellTop()) + float(m_grid->CellHeight()) / 2;
    const int lType = CellType(m_grid->Row(), m_grid->Col());
    emit RightClick(0, fX, fY, lType);
}

void ctlVorEditableGrid::OnGridKeyPress(int& lKeyAscii) {
    if (!m_grid->HasCurrentCell()) return;
    // In a combo column only Return does something: it opens the list and clears the key. Any
    // other character is dropped without editing.
    if (ColumnIsCombo(-1)) {
        if (lKeyAscii == VKey::Return) {
            ExpandCombo();
            lKeyAscii = 0;
        }
        return;
    }
    // The typed character decides whether the editor starts from it or from the cell's text.
    StartEdit(lKeyAscii);
}

void ctlVorEditableGrid::OnGridDblClick() {
    if (!m_grid->HasCurrentCell()) return;
    if (ColumnIsCombo(-1))
        ExpandCombo();
    else
        StartEdit(VKey::Space);
}

void ctlVorEditableGrid::OnGridMouseDown(short nButton, short nShift, float fX, float fY) {
    // Only button 2 is handled here; other buttons are left alone.
    if (nButton != 2) return;
    // A right click leaves the current cell where it is, so that cell is
    // reported; a grid without cells reports a cell without data.
    const int lType =
        m_grid->HasCurrentCell() ? CellType(m_grid->Row(), m_grid->Col()) : egrdCellTypeUnpopulated;
    emit RightClick(nShift, fX, fY, lType);
}

// ---- text editing ----------------------------------------------------------------

bool ctlVorEditableGrid::QueryBeforeCellEdit() {
    bool bCancel = false;
    emit BeforeCellEdit(m_grid->Row(), m_grid->Col(), m_grid->Text(), bCancel);
    if (bCancel) {
        m_txtEdit->hide();
        m_grid->SetFocus();
    }
    return bCancel;
}

bool ctlVorEditableGrid::QueryAfterCellEdit() {
    bool bCancel = false;
    emit AfterCellEdit(m_grid->Row(), m_grid->Col(), m_grid->Text(), m_txtEdit->text(), bCancel);
    return bCancel;
}

void ctlVorEditableGrid::ApplyCellFontToEditor(QWidget* editor) const {
    // Name, size, bold, italic, strike-through and underline of the cell.
    editor->setFont(m_grid->CellFont());
}

bool ctlVorEditableGrid::StartEdit(int lCharCode) {
    const int lRow = m_grid->Row();
    const int lCol = m_grid->Col();
    // Asking first means a cancelled edit and a locked cell both return false, and a caller such
    // as ManualStartEdit then restores the selection.
    if (QueryBeforeCellEdit() || CellIsLocked(lRow, lCol)) return false;

    // For Unchanged the editor keeps whatever alignment an earlier edit left.
    switch (EditorAlignmentFor(m_grid->CellAlignment())) {
    case EditorAlign::Left:
        m_txtEdit->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        break;
    case EditorAlign::Centre:
        m_txtEdit->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
        break;
    case EditorAlign::Right:
        m_txtEdit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        break;
    case EditorAlign::Unchanged:
        break;
    }

    // A typed character replaces the text with the cursor after it, and code 0 leaves the editor
    // empty; otherwise the cell's text opens fully selected.
    if (!StartEditKeepsCellText(lCharCode)) {
        m_txtEdit->setText(lCharCode == 0 ? QString() : QString(QChar(lCharCode)));
        QApplication::processEvents();
        m_txtEdit->deselect();
        m_txtEdit->end(false);
    } else {
        m_txtEdit->setText(m_grid->Text());
        QApplication::processEvents();
        m_txtEdit->selectAll();
    }

    ApplyCellFontToEditor(m_txtEdit);
    // For example a cell 1200 by 300 twips gets an editor of 1192 by 292 twips before PixelRect
    // converts it.
    m_txtEdit->setGeometry(PixelRect(m_grid->Left() + m_grid->CellLeft(),
                                     m_grid->Top() + m_grid->CellTop(), m_grid->CellWidth() - 8,
                                     m_grid->CellHeight() - 8));
    m_txtEdit->show();
    m_txtEdit->raise();
    m_txtEdit->setFocus(Qt::OtherFocusReason);
    return true;
}

void ctlVorEditableGrid::OnGridEndEdit() {
    // With the editor hidden nothing is open, so ending an edit twice writes once.
    if (m_txtEdit->isHidden()) return;
    if (!m_grid->HasCurrentCell()) {
        // The host took the cells away under the edit: nothing is left to write to.
        m_txtEdit->hide();
        return;
    }
    // A cancelled edit throws the editor's text away and the cell keeps its old text.
    if (QueryAfterCellEdit()) {
        m_txtEdit->hide();
        m_grid->SetFocus();
        return;
    }
    // Read before hiding, which takes focus from the editor. Focus that has already gone elsewhere
    // is left there.
    const bool bHadFocus = m_txtEdit->hasFocus();
    m_grid->SetText(m_txtEdit->text());
    m_txtEdit->hide();
    if (bHadFocus) m_grid->setFocus(Qt::OtherFocusReason);
}

void ctlVorEditableGrid::ManualStartEdit(bool bEraseCellContents, int lRow, int lCol) {
    // Taken before moving, so that a refused edit puts the user's cell and selection back.
    const Selection saved = SaveSelection();
    if (lRow != -1) m_grid->SetRow(lRow);
    if (lCol != -1) m_grid->SetCol(lCol);
    // An edit that opened stays on the cell it was asked for; moving back
    // would end it at once.
    if (!StartEdit(bEraseCellContents ? 0 : VKey::Space)) RestoreSelection(saved);
}

bool ctlVorEditableGrid::EditorKeyDown(int lKeyCode) {
    switch (lKeyCode) {
    case VKey::Escape:
        // Hidden before focus moves, so a later OnGridEndEdit finds it hidden and writes nothing:
        // Escape discards the text.
        m_txtEdit->hide();
        m_grid->SetFocus();
        return true;
    case VKey::Return:
        // Writes nothing itself; the text reaches the cell only through OnGridEndEdit.
        m_grid->SetFocus();
        return true;
    case VKey::Up:
        m_grid->SetFocus();
        QApplication::processEvents();
        // For example, with FixedRows 1 and Row 1 the row stays where it is.
        if (m_grid->Row() > m_grid->FixedRows()) m_grid->SetRow(m_grid->Row() - 1);
        return true;
    case VKey::Down:
        m_grid->SetFocus();
        QApplication::processEvents();
        if (m_grid->Row() < m_grid->Rows() - 1) m_grid->SetRow(m_grid->Row() + 1);
        return true;
    // Other keys go on to the editor as usual.
    default:
        return false;
    }
}

// ---- combo editing ---------------------------------------------------------------

void ctlVorEditableGrid::ExpandCombo() {
    int lCol = m_grid->Col();
    const int lRow = m_grid->Row();
    const clsColumn* column = FindColumn(lCol);
    // Not a combo column: no event and no list.
    if (!column) return;
    bool bCancel = false;
    emit BeforeExpandCombo(lRow, lCol, m_grid->Text(), bCancel);
    if (bCancel) return;
    ComboEditor* editor = EditorOf(*column);
    if (!editor) return;
    // Left, top and width come from the cell in twips; the height stays the editor's own.
    editor->setGeometry(PixelsFromTwips(m_grid->CellLeft()), PixelsFromTwips(m_grid->CellTop()),
                        PixelsFromTwips(m_grid->CellWidth()), editor->height());
    ApplyCellFontToEditor(editor);
    editor->show();
    editor->raise();
    editor->setFocus(Qt::OtherFocusReason);
    editor->showPopup();
}

void ctlVorEditableGrid::OnComboPicked(ComboEditor* editor, int lIndex) {
    // Read before the editor is hidden, because that can move focus and the current cell.
    const int lRow = m_grid->Row();
    const int lCol = m_grid->Col();
    const QString sNew = editor->currentText();
    editor->hide();
    if (!m_grid->HasCurrentCell()) return; // the cells went away while the list was open
    const int lItemData = editor->itemData(lIndex).toInt();
    bool bCancel = false;
    // The old text is read now, not when the list opened.
    emit AfterComboSelection(lRow, lCol, m_grid->TextMatrix(lRow, lCol), sNew, lItemData, bCancel);
    if (bCancel)
        m_grid->SetFocus();
    else
        m_grid->SetTextMatrix(lRow, lCol, sNew);
}

void ctlVorEditableGrid::CloseCombo(ComboEditor* editor) {
    // Guards against closing twice, which would pull focus to the grid again.
    if (editor->isHidden()) return;
    editor->hide();
    m_grid->setFocus(Qt::OtherFocusReason);
}

bool ctlVorEditableGrid::eventFilter(QObject* watched, QEvent* e) {
    if (watched == m_txtEdit && e->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(e);
        // Only Escape, Return or Enter, Up and Down are translated; any other key keeps code 0 and
        // passes to the editor.
        int lCode = 0;
        switch (key->key()) {
        case Qt::Key_Escape:
            lCode = VKey::Escape;
            break;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            lCode = VKey::Return;
            break;
        case Qt::Key_Up:
            lCode = VKey::Up;
            break;
        case Qt::Key_Down:
            lCode = VKey::Down;
            break;
        default:
            break;
        }
        // EditorKeyDown returns true for all four translated keys, so they never reach the editor.
        return lCode != 0 && EditorKeyDown(lCode);
    }
    for (ComboEditor* editor : m_cboSelect) {
        if (watched != editor) continue;
        if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_Escape) {
            CloseCombo(editor);
            return true;
        }
        // While its list is open the editor only closes with the list.
        if (e->type() == QEvent::FocusOut && !QApplication::activePopupWidget()) editor->hide();
        break;
    }
    // Events of other watched objects, and those the code above lets through, go to the base
    // class.
    return QWidget::eventFilter(watched, e);
}

} // namespace vor
