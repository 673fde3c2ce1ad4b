/*
 * Declares the editable grid widget, which wraps an inner FlexGrid and forwards most properties
 * straight to it. The widget keeps its own state beside the grid: the cell locks, the combo
 * columns, the locked and last-set cell colours, the sort code and the copy-paste switch. The
 * private OnGrid handlers route keys, clicks and the end of an edit to StartEdit, which lays the
 * shared line editor over the current cell, or to ExpandCombo, which opens the column's
 * ComboEditor. Each step asks the host through a signal whose cancel flag can stop it. The edited
 * text then goes back into the grid through SetText or SetTextMatrix.
 */
#pragma once
// The editable grid control: a flex grid with in-place text and combo
// editing, cell locks, clipboard keys and the property surface hosts use.
// Hosts create it through CreateControl("VorEditableGrid_v104.ctlVorEditableGrid").
//
// Rows and columns are numbered from 0 with the fixed rows and columns
// counted; an optional row or column of -1 means the current one. Failures
// (a row or column out of range, an invalid value) throw
// vor::VorEditableGridError. Events that ask the host for permission carry a
// cancel flag by reference, false on entry: connect them directly.
//
// Parameter names of the public members and events are the names hosts know
// them by (lCol and sItem on the lock and combo methods, NewValue and its
// kin on setters, Row and Col on the forwarded members and the events); the
// private members name theirs with a type prefix (lRow, nShift, bBack).

#include "FlexGrid.h"
#include "VorEditableGridExport.h"
#include "core/KeyedCollection.h"
#include "core/VorEditableGridError.h"
#include "core/clsCell.h"
#include "core/clsColumn.h"

#include <QComboBox>
#include <QWidget>

#include <vector>

class QLineEdit;

namespace vor {

class ComboEditor;

// The Q_CLASSINFO pairs below are metadata any host can read through the class's QMetaObject.
class VOREDITABLEGRID_EXPORT ctlVorEditableGrid : public QWidget {
    Q_OBJECT
    Q_CLASSINFO("Library", "VorEditableGrid_v104")
    Q_CLASSINFO("Description", "Vor Editable Grid v1.0.4")
    Q_CLASSINFO("Version", "1.0")
    // Properties of the current cell, the selection, the scroll position and
    // the sort action belong to run time: a form saves none of them.
    Q_PROPERTY(bool AllowCopyPaste READ AllowCopyPaste WRITE SetAllowCopyPaste)
    Q_PROPERTY(bool CellFontBold READ CellFontBold WRITE SetCellFontBold DESIGNABLE false)
    Q_PROPERTY(bool CellFontItalic READ CellFontItalic WRITE SetCellFontItalic DESIGNABLE false)
    Q_PROPERTY(QString CellFontName READ CellFontName WRITE SetCellFontName DESIGNABLE false)
    Q_PROPERTY(double CellFontSize READ CellFontSize WRITE SetCellFontSize DESIGNABLE false)
    Q_PROPERTY(bool CellFontStrikeThrough READ CellFontStrikeThrough WRITE SetCellFontStrikeThrough
                   DESIGNABLE false)
    Q_PROPERTY(
        bool CellFontUnderLine READ CellFontUnderLine WRITE SetCellFontUnderLine DESIGNABLE false)
    Q_PROPERTY(bool FontBold READ FontBold WRITE SetFontBold)
    Q_PROPERTY(bool FontItalic READ FontItalic WRITE SetFontItalic)
    Q_PROPERTY(QString FontName READ FontName WRITE SetFontName)
    Q_PROPERTY(double FontSize READ FontSize WRITE SetFontSize)
    Q_PROPERTY(bool FontStrikeThrough READ FontStrikeThrough WRITE SetFontStrikeThrough)
    Q_PROPERTY(bool FontUnderLine READ FontUnderLine WRITE SetFontUnderLine)
    Q_PROPERTY(QString FormatString READ FormatString WRITE SetFormatString)
    Q_PROPERTY(int FixedCols READ FixedCols WRITE SetFixedCols)
    Q_PROPERTY(int FixedRows READ FixedRows WRITE SetFixedRows)
    Q_PROPERTY(int BackColor READ BackColor WRITE SetBackColor)
    Q_PROPERTY(int BackColorBkg READ BackColorBkg WRITE SetBackColorBkg)
    Q_PROPERTY(int BackColorFixed READ BackColorFixed WRITE SetBackColorFixed)
    Q_PROPERTY(int BackColorLocked READ BackColorLocked WRITE SetBackColorLocked)
    Q_PROPERTY(int BackColorSel READ BackColorSel WRITE SetBackColorSel)
    Q_PROPERTY(int CellBackColor READ CellBackColor WRITE SetCellBackColor DESIGNABLE false)
    Q_PROPERTY(int CellForeColor READ CellForeColor WRITE SetCellForeColor DESIGNABLE false)
    Q_PROPERTY(int Col READ Col WRITE SetCol DESIGNABLE false)
    Q_PROPERTY(int Cols READ Cols WRITE SetCols)
    Q_PROPERTY(int ColSel READ ColSel WRITE SetColSel DESIGNABLE false)
    Q_PROPERTY(int ForeColor READ ForeColor WRITE SetForeColor)
    Q_PROPERTY(int ForeColorFixed READ ForeColorFixed WRITE SetForeColorFixed)
    Q_PROPERTY(int ForeColorLocked READ ForeColorLocked WRITE SetForeColorLocked)
    Q_PROPERTY(int ForeColorSel READ ForeColorSel WRITE SetForeColorSel)
    Q_PROPERTY(int LeftCol READ LeftCol WRITE SetLeftCol DESIGNABLE false)
    Q_PROPERTY(enumVorEditableGridMergeCells MergeCells READ MergeCells WRITE SetMergeCells)
    Q_PROPERTY(int Row READ Row WRITE SetRow DESIGNABLE false)
    Q_PROPERTY(int Rows READ Rows WRITE SetRows)
    Q_PROPERTY(int RowSel READ RowSel WRITE SetRowSel DESIGNABLE false)
    Q_PROPERTY(enumVorEditableGridSort Sort READ Sort WRITE SetSort DESIGNABLE false)
    Q_PROPERTY(QString Text READ Text WRITE SetText DESIGNABLE false)
    Q_PROPERTY(enumVorEditableGridTextStyle TextStyle READ TextStyle WRITE SetTextStyle)
    Q_PROPERTY(
        enumVorEditableGridTextStyle TextStyleFixed READ TextStyleFixed WRITE SetTextStyleFixed)
    Q_PROPERTY(int TopRow READ TopRow WRITE SetTopRow DESIGNABLE false)
    Q_PROPERTY(int MouseCol READ MouseCol)
    Q_PROPERTY(int MouseRow READ MouseRow)

public:
    // Style codes pass to the inner grid unchanged and the getters cast the grid's integer back,
    // so these numbers are exactly what the grid receives.
    enum enumVorEditableGridTextStyle {
        egrdTextFlat = 0,
        egrdTextRaised = 1,
        egrdTextInset = 2,
        egrdTextRaisedLight = 3,
        egrdTextInsetLight = 4,
    };
    Q_ENUM(enumVorEditableGridTextStyle)

    enum enumVorEditableGridSort {
        egrdSortNone = 0,
        egrdSortGenericAscending = 1,
        egrdSortGenericDescending = 2,
        egrdSortNumericAscending = 3,
        egrdSortNumericDescending = 4,
        egrdSortStringNoCaseAsending = 5,
        egrdSortNoCaseDescending = 6,
        egrdSortStringAscending = 7,
        egrdSortStringDescending = 8,
        egrdSortCustom = 9,
    };
    Q_ENUM(enumVorEditableGridSort)

    enum enumVorEditableGridMergeCells {
        egrdMergeNever = 0,
        egrdMergeFree = 1,
        egrdMergeRestrictRows = 2,
        egrdMergeRestrictColumns = 3,
        egrdMergeRestrictBoth = 4,
    };
    Q_ENUM(enumVorEditableGridMergeCells)

    enum enumVorEditableGridCellType {
        egrdCellTypeStandard = 0,
        egrdCellTypeFixed = 1,
        egrdCellTypeHeader = 2,
        egrdCellTypeIndent = 3,
        egrdCellTypeUnpopulated = 4,
        egrdCellTypeLocked = 5,
        egrdCellTypeCombo = 6,
    };
    Q_ENUM(enumVorEditableGridCellType)

    explicit ctlVorEditableGrid(QWidget* parent = nullptr);
    ~ctlVorEditableGrid() override;

    // Combo columns and cell locks.
    Q_INVOKABLE bool ColumnIsCombo(int lCol) const;
    // Cells of a column marked here are edited through ExpandCombo and its list; the text editor
    // never opens on them, and clipboard keys are ignored there.
    Q_INVOKABLE void CreateComboInColumn(int lCol, bool bIsCombo);
    Q_INVOKABLE QComboBox* ComboBox(int lCol) const;
    Q_INVOKABLE void AddItemToCombo(int lCol, const QString& sItem, int lIdx = -1,
                                    int lItemData = 0);
    Q_INVOKABLE void ClearCombo(int lCol);
    Q_INVOKABLE void Clear();
    // StartEdit checks this after asking BeforeCellEdit, so a locked cell still raises that event
    // but never gets the editor.
    Q_INVOKABLE bool CellIsLocked(int lRow = -1, int lCol = -1) const;
    Q_INVOKABLE void SetCellIsLocked(int lRow, int lCol, bool bLockCell);
    // Shorthand for locking or unlocking the current cell, since -1 stands for the current row and
    // column.
    Q_INVOKABLE void SetCellIsLocked(bool bLockCell) { SetCellIsLocked(-1, -1, bLockCell); }
    Q_INVOKABLE void ResetAllCellsLocks();
    Q_INVOKABLE void ResetAllColumnCombos();
    // Erasing passes code 0, which opens the editor empty; otherwise it passes Space, the same
    // code a double click on a text cell uses.
    Q_INVOKABLE void ManualStartEdit(bool bEraseCellContents, int lRow = -1, int lCol = -1);

    // Passed to ClipboardActionFor on every grid key, so with the default false no clipboard key
    // acts.
    bool AllowCopyPaste() const { return m_bAllowCopyPaste; }
    void SetAllowCopyPaste(bool NewState) { m_bAllowCopyPaste = NewState; }

    // The current cell's font; a change also reaches an open text editor.
    bool CellFontBold() const { return m_grid->CellFontBold(); }
    void SetCellFontBold(bool NewState);
    bool CellFontItalic() const { return m_grid->CellFontItalic(); }
    void SetCellFontItalic(bool NewState);
    QString CellFontName() const { return m_grid->CellFontName(); }
    void SetCellFontName(const QString& NewFontName);
    double CellFontSize() const { return m_grid->CellFontSize(); }
    void SetCellFontSize(double NewSize);
    bool CellFontStrikeThrough() const { return m_grid->CellFontStrikeThrough(); }
    void SetCellFontStrikeThrough(bool NewState);
    bool CellFontUnderLine() const { return m_grid->CellFontUnderLine(); }
    void SetCellFontUnderLine(bool NewState);

    // The grid's font; an open editor keeps its own.
    bool FontBold() const { return m_grid->FontBold(); }
    void SetFontBold(bool NewState) { m_grid->SetFontBold(NewState); }
    bool FontItalic() const { return m_grid->FontItalic(); }
    void SetFontItalic(bool NewState) { m_grid->SetFontItalic(NewState); }
    QString FontName() const { return m_grid->FontName(); }
    void SetFontName(const QString& NewFontName) { m_grid->SetFontName(NewFontName); }
    double FontSize() const { return m_grid->FontSize(); }
    // The size is narrowed to float on its way to the grid, so reading it back may give a slightly
    // different double.
    void SetFontSize(double NewSize) { m_grid->SetFontSize(float(NewSize)); }
    bool FontStrikeThrough() const { return m_grid->FontStrikeThrough(); }
    void SetFontStrikeThrough(bool NewState) { m_grid->SetFontStrikeThrough(NewState); }
    bool FontUnderLine() const { return m_grid->FontUnderLine(); }
    void SetFontUnderLine(bool NewState) { m_grid->SetFontUnderLine(NewState); }

    // Reads and writes here go straight to the grid: no lock check and no edit events, unlike an
    // edit through the editor.
    Q_INVOKABLE QString TextMatrix(int Row, int Col) const { return m_grid->TextMatrix(Row, Col); }
    Q_INVOKABLE void SetTextMatrix(int Row, int Col, const QString& NewValue) {
        m_grid->SetTextMatrix(Row, Col, NewValue);
    }
    QString FormatString() const { return m_grid->FormatString(); }
    void SetFormatString(const QString& NewFormatString) {
        m_grid->SetFormatString(NewFormatString);
    }
    int FixedCols() const { return m_grid->FixedCols(); }
    void SetFixedCols(int NewValue) { m_grid->SetFixedCols(NewValue); }
    // EditorKeyDown will not move the current row up into these fixed rows.
    int FixedRows() const { return m_grid->FixedRows(); }
    void SetFixedRows(int NewValue) { m_grid->SetFixedRows(NewValue); }

    int BackColor() const { return m_grid->BackColor(); }
    void SetBackColor(int NewBackColor) { m_grid->SetBackColor(NewBackColor); }
    int BackColorBkg() const { return m_grid->BackColorBkg(); }
    void SetBackColorBkg(int NewBackColorBkg) { m_grid->SetBackColorBkg(NewBackColorBkg); }
    int BackColorFixed() const { return m_grid->BackColorFixed(); }
    void SetBackColorFixed(int NewBackColorFixed) { m_grid->SetBackColorFixed(NewBackColorFixed); }
    // Kept in the control rather than the grid, so the value read is the last one set here.
    int BackColorLocked() const { return m_lBackColorLocked; }
    void SetBackColorLocked(int NewBackColorLocked);
    int BackColorSel() const { return m_grid->BackColorSel(); }
    void SetBackColorSel(int NewBackColorSel) { m_grid->SetBackColorSel(NewBackColorSel); }
    // Reads the value last set through the control, wherever the current cell is.
    int CellBackColor() const { return m_lCellBackColor; }
    void SetCellBackColor(int NewCellBackColor);
    int CellForeColor() const { return m_lCellForeColor; }
    void SetCellForeColor(int NewCellForeColor);

    // Not const, and -1 for either argument means the current row or column, as in the other
    // members.
    Q_INVOKABLE int CellType(int Row = -1, int Col = -1);

    int Col() const { return m_grid->Col(); }
    void SetCol(int NewValue) { m_grid->SetCol(NewValue); }
    Q_INVOKABLE bool ColIsVisible(int Col) const { return m_grid->ColIsVisible(Col); }
    int Cols() const { return m_grid->Cols(); }
    void SetCols(int NewValue) { m_grid->SetCols(NewValue); }
    int ColSel() const { return m_grid->ColSel(); }
    void SetColSel(int NewValue) { m_grid->SetColSel(NewValue); }
    int ForeColor() const { return m_grid->ForeColor(); }
    void SetForeColor(int NewForeColor) { m_grid->SetForeColor(NewForeColor); }
    int ForeColorFixed() const { return m_grid->ForeColorFixed(); }
    void SetForeColorFixed(int NewForeColorFixed) { m_grid->SetForeColorFixed(NewForeColorFixed); }
    int ForeColorLocked() const { return m_lForeColorLocked; }
    void SetForeColorLocked(int NewForeColorLocked);
    int ForeColorSel() const { return m_grid->ForeColorSel(); }
    void SetForeColorSel(int NewForeColorSel) { m_grid->SetForeColorSel(NewForeColorSel); }
    int LeftCol() const { return m_grid->LeftCol(); }
    void SetLeftCol(int NewLeftCol) { m_grid->SetLeftCol(NewLeftCol); }
    enumVorEditableGridMergeCells MergeCells() const {
        return enumVorEditableGridMergeCells(m_grid->MergeCells());
    }
    void SetMergeCells(enumVorEditableGridMergeCells NewValue) { m_grid->SetMergeCells(NewValue); }
    Q_INVOKABLE bool MergeCol(int ColumnNumber) const { return m_grid->MergeCol(ColumnNumber); }
    Q_INVOKABLE void SetMergeCol(int ColumnNumber, bool NewValue) {
        m_grid->SetMergeCol(ColumnNumber, NewValue);
    }
    Q_INVOKABLE bool MergeRow(int RowNumber) const { return m_grid->MergeRow(RowNumber); }
    Q_INVOKABLE void SetMergeRow(int RowNumber, bool NewValue) {
        m_grid->SetMergeRow(RowNumber, NewValue);
    }
    int Row() const { return m_grid->Row(); }
    void SetRow(int NewValue) { m_grid->SetRow(NewValue); }
    Q_INVOKABLE bool RowIsVisible(int Row) const { return m_grid->RowIsVisible(Row); }
    // The Down key in the editor stops at row Rows() - 1.
    int Rows() const { return m_grid->Rows(); }
    void SetRows(int NewValue) { m_grid->SetRows(NewValue); }
    int RowSel() const { return m_grid->RowSel(); }
    void SetRowSel(int NewValue) { m_grid->SetRowSel(NewValue); }
    // Reads the code last set (1 until then), whether or not rows were sorted.
    enumVorEditableGridSort Sort() const { return enumVorEditableGridSort(m_lSort); }
    void SetSort(enumVorEditableGridSort NewValue);
    QString Text() const { return m_grid->Text(); }
    // CutCell and OnGridEndEdit write into the current cell through this same call.
    void SetText(const QString& NewValue) { m_grid->SetText(NewValue); }
    enumVorEditableGridTextStyle TextStyle() const {
        return enumVorEditableGridTextStyle(m_grid->TextStyle());
    }
    void SetTextStyle(enumVorEditableGridTextStyle NewStyle) { m_grid->SetTextStyle(NewStyle); }
    enumVorEditableGridTextStyle TextStyleFixed() const {
        return enumVorEditableGridTextStyle(m_grid->TextStyleFixed());
    }
    void SetTextStyleFixed(enumVorEditableGridTextStyle NewStyle) {
        m_grid->SetTextStyleFixed(NewStyle);
    }
    int TopRow() const { return m_grid->TopRow(); }
    void SetTopRow(int NewTopRow) { m_grid->SetTopRow(NewTopRow); }
    int MouseCol() const { return m_grid->MouseCol(); }
    int MouseRow() const { return m_grid->MouseRow(); }

    // Changes made through the returned grid bypass the locks and raise none of this control's
    // events.
    Q_INVOKABLE vor::FlexGrid* Grid() const { return m_grid; }
    // Widest text (plus one "W") of a column, or tallest text of a row, in
    // twips; the column or row is given that size.
    Q_INVOKABLE int AutoSizeCol(int lCol = -1);
    Q_INVOKABLE int AutoSizeRow(int lRow = -1);

    // The in-place text editor, for hosts and tests that look at an edit.
    QLineEdit* TextEditor() const { return m_txtEdit; }

signals:
    // OldCellText is the grid's text and NewCellText the editor's. Cancelling hides the editor and
    // leaves the cell unchanged.
    void AfterCellEdit(int EditRow, int EditCol, const QString& OldCellText,
                       const QString& NewCellText, bool& CancelEdit);
    // Raised after the list has been hidden. OldCellText is the cell's text at that moment, and
    // ItemData is the picked entry's item data read as an int. Cancelling keeps the old text and
    // sends focus back to the grid.
    void AfterComboSelection(int EditRow, int EditCol, const QString& OldCellText,
                             const QString& NewCellText, int ItemData, bool& CancelSelection);
    // Raised before the lock check, so it fires for locked cells as well. Cancelling hides the
    // editor and gives focus to the grid.
    void BeforeCellEdit(int EditRow, int EditCol, const QString& CellText, bool& CancelEdit);
    // Cancelling leaves the clipboard as it was; otherwise CellText is what goes onto it.
    void BeforeCopy(int Row, int RowSel, int Col, int ColSel, const QString& CellText,
                    bool& CancelCopy);
    // After the handler returns, the cell text is read again, put on the clipboard, and then the
    // cell is emptied.
    void BeforeCut(int Row, int RowSel, int Col, int ColSel, const QString& CellText,
                   bool& CancelCut);
    // Raised only when FindColumn finds the current column among the combo columns.
    void BeforeExpandCombo(int EditRow, int EditCol, const QString& OldCellText,
                           bool& CancelExpand);
    // NewCellText is the clipboard text when this is raised; the paste reads the clipboard again
    // afterwards, so a handler can change what gets pasted.
    void BeforePaste(int Row, int RowSel, int Col, int ColSel, const QString& NewCellText,
                     bool& CancelPaste);
    // Raised before any clipboard or Shift+F10 handling. A handler may change KeyCode and Shift
    // and the rest of OnGridKeyDown acts on the changed values, but Row and Col are copies whose
    // changes are dropped.
    void KeyDown(short& KeyCode, short& Shift, int& Row, int& Col);
    // From a mouse the position is the mouse's. From Shift+F10 it is the current cell's centre
    // with Shift 0.
    void RightClick(short Shift, float X, float Y, int eCellType);

protected:
    void resizeEvent(QResizeEvent* e) override;
    // Filters key and focus events of m_txtEdit and of each editor in m_cboSelect.
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    struct Selection {
        int lCol, lRow, lColSel, lRowSel;
    };
    // Puts the user's current cell and selection back however the work between ends.
    class SelectionGuard {
    public:
        explicit SelectionGuard(ctlVorEditableGrid& owner);
        ~SelectionGuard();
        SelectionGuard(const SelectionGuard&) = delete;
        SelectionGuard& operator=(const SelectionGuard&) = delete;

    private:
        ctlVorEditableGrid& m_owner;
        Selection m_saved;
    };

    // A child's place given in twips, as the layout and the grid's cell rectangle give it.
    static QRect PixelRect(int lLeft, int lTop, int lWidth, int lHeight);
    // ManualStartEdit saves the current selection with this and restores it only when the edit
    // does not open.
    Selection SaveSelection() const;
    void RestoreSelection(const Selection& s);
    clsCell* FindCell(int& lRow, int& lCol) const;
    // The column number is passed by reference, and ExpandCombo reports whatever value it holds
    // after the call.
    clsColumn* FindColumn(int& lCol) const;
    // ExpandCombo does nothing more when this returns null.
    ComboEditor* EditorOf(const clsColumn& column) const;
    ComboEditor* NewComboEditor();
    void RecolourLockedCells(bool bBack, int lColour);

    // Editing.
    void OnGridKeyDown(short& nKeyCode, short& nShift);
    void OnGridKeyPress(int& lKeyAscii);
    void OnGridDblClick();
    void OnGridEndEdit();
    void OnGridMouseDown(short nButton, short nShift, float fX, float fY);
    bool StartEdit(int lCharCode);
    bool QueryBeforeCellEdit();
    bool QueryAfterCellEdit();
    void ExpandCombo();
    void OnComboPicked(ComboEditor* editor, int lIndex);
    void CloseCombo(ComboEditor* editor);
    bool EditorKeyDown(int lKeyCode);
    void ApplyCellFontToEditor(QWidget* editor) const;
    void RaiseRightClickForKey();

    // Clipboard.
    void CopyCell();
    void CutCell();
    void PasteBlock();

    // The inner grid that every forwarder above reads and writes.
    FlexGrid* m_grid;
    // One editor is shared by every text cell; while it is hidden no edit is open, which
    // OnGridEndEdit checks first.
    QLineEdit* m_txtEdit;
    // eventFilter walks this list to recognise a combo editor's events.
    std::vector<ComboEditor*> m_cboSelect;
    KeyedCollection<clsCell> m_CellLocks;
    KeyedCollection<clsColumn> m_ColumnCombos;
    bool m_bAllowCopyPaste = false;
    // Starts at 1, which is what Sort reports until a code is set.
    int m_lSort = egrdSortGenericAscending;
    int m_lBackColorLocked = 0;
    int m_lForeColorLocked = 0;
    int m_lCellBackColor = 0;
    int m_lCellForeColor = 0;
};

} // namespace vor
