#pragma once
// The inner grid of the editable grid control: a flex grid of text cells over
// a table model. Fixed (header) rows and columns are painted by the two header
// views and a corner so they never scroll; everything else is the table body.
// Rows and columns are numbered from 0 with the fixed ones counted. Sizes and
// positions reach the host in twips. Bad row or column numbers throw
// VorEditableGridError. Events that hand a value by reference must be
// connected directly.

#include "FlexGridModel.h"
#include "VorEditableGridExport.h"

#include <QBasicTimer>
#include <QTableView>

class QPainter;

namespace vor {

class FlexHeaderView;
class FlexCorner;

class VOREDITABLEGRID_EXPORT FlexGrid : public QTableView {
    Q_OBJECT
    Q_PROPERTY(int Rows READ Rows WRITE SetRows)
    Q_PROPERTY(int Cols READ Cols WRITE SetCols)
    Q_PROPERTY(int FixedRows READ FixedRows WRITE SetFixedRows)
    Q_PROPERTY(int FixedCols READ FixedCols WRITE SetFixedCols)
    Q_PROPERTY(int Row READ Row WRITE SetRow)
    Q_PROPERTY(int Col READ Col WRITE SetCol)
    Q_PROPERTY(int RowSel READ RowSel WRITE SetRowSel)
    Q_PROPERTY(int ColSel READ ColSel WRITE SetColSel)
    Q_PROPERTY(int TopRow READ TopRow WRITE SetTopRow)
    Q_PROPERTY(int LeftCol READ LeftCol WRITE SetLeftCol)
    Q_PROPERTY(QString Text READ Text WRITE SetText)
    Q_PROPERTY(QString FormatString READ FormatString WRITE SetFormatString)
    Q_PROPERTY(bool ScrollTrack READ ScrollTrack WRITE SetScrollTrack)
    Q_PROPERTY(int MousePointer READ MousePointer WRITE SetMousePointer)
    Q_PROPERTY(int MouseRow READ MouseRow)
    Q_PROPERTY(int MouseCol READ MouseCol)

public:
    explicit FlexGrid(QWidget* parent = nullptr);
    ~FlexGrid() override;

    FlexGridModel* Model() const { return m_model; }

    int Rows() const { return m_model->Rows(); }
    void SetRows(int lRows);
    int Cols() const { return m_model->Cols(); }
    void SetCols(int lCols);
    int FixedRows() const { return m_lFixedRows; }
    void SetFixedRows(int lFixedRows);
    int FixedCols() const { return m_lFixedCols; }
    void SetFixedCols(int lFixedCols);

    // Setting Row or Col makes the current cell the whole selection; RowSel
    // and ColSel then move the far corner. Leaving a cell raises LeaveCell.
    int Row() const { return m_lRow; }
    void SetRow(int lRow);
    int Col() const { return m_lCol; }
    void SetCol(int lCol);
    int RowSel() const { return m_lRowSel; }
    void SetRowSel(int lRowSel);
    int ColSel() const { return m_lColSel; }
    void SetColSel(int lColSel);
    int TopRow() const;
    void SetTopRow(int lTopRow);
    int LeftCol() const;
    void SetLeftCol(int lLeftCol);

    QString TextMatrix(int lRow, int lCol) const;
    void SetTextMatrix(int lRow, int lCol, const QString& sText);
    QString Text() const;
    void SetText(const QString& sText);
    QString FormatString() const { return m_sFormatString; }
    void SetFormatString(const QString& sFormat);
    void Clear();

    int ColWidth(int lCol) const;
    void SetColWidth(int lCol, int lTwips);
    int RowHeight(int lRow) const;
    void SetRowHeight(int lRow, int lTwips);
    int ColAlignment(int lCol) const;
    void SetColAlignment(int lCol, int lCode);

    // Grid colours, 0x00BBGGRR.
    int BackColor() const;
    void SetBackColor(int lColour);
    int BackColorBkg() const;
    void SetBackColorBkg(int lColour);
    int BackColorFixed() const;
    void SetBackColorFixed(int lColour);
    int BackColorSel() const;
    void SetBackColorSel(int lColour);
    int ForeColor() const;
    void SetForeColor(int lColour);
    int ForeColorFixed() const;
    void SetForeColorFixed(int lColour);
    int ForeColorSel() const;
    void SetForeColorSel(int lColour);

    // The current cell: its colours (its own, else the grid's), font,
    // alignment, rectangle in twips relative to the grid, classification.
    int CellBackColor() const;
    void SetCellBackColor(int lColour);
    int CellForeColor() const;
    void SetCellForeColor(int lColour);
    void ResetCellColors();
    bool CellFontBold() const { return CellFont().bold(); }
    void SetCellFontBold(bool bBold);
    bool CellFontItalic() const { return CellFont().italic(); }
    void SetCellFontItalic(bool bItalic);
    QString CellFontName() const { return CellFont().family(); }
    void SetCellFontName(const QString& sName);
    float CellFontSize() const { return float(CellFont().pointSizeF()); }
    void SetCellFontSize(float fSize);
    bool CellFontStrikeThrough() const { return CellFont().strikeOut(); }
    void SetCellFontStrikeThrough(bool bStrikeThrough);
    bool CellFontUnderLine() const { return CellFont().underline(); }
    void SetCellFontUnderLine(bool bUnderLine);
    QFont CellFont() const { return CellFontAt(m_lRow, m_lCol); }
    int CellAlignment() const;
    void SetCellAlignment(int lCode);
    int CellLeft() const;
    int CellTop() const;
    int CellWidth() const;
    int CellHeight() const;
    int CellType() const;
    // False while the grid has no rows or no columns, so no current cell.
    bool HasCurrentCell() const { return Rows() > 0 && Cols() > 0; }

    // The grid font.
    bool FontBold() const { return font().bold(); }
    void SetFontBold(bool bBold);
    bool FontItalic() const { return font().italic(); }
    void SetFontItalic(bool bItalic);
    QString FontName() const { return font().family(); }
    void SetFontName(const QString& sName);
    float FontSize() const { return float(font().pointSizeF()); }
    void SetFontSize(float fSize);
    bool FontStrikeThrough() const { return font().strikeOut(); }
    void SetFontStrikeThrough(bool bStrikeThrough);
    bool FontUnderLine() const { return font().underline(); }
    void SetFontUnderLine(bool bUnderLine);

    bool ScrollTrack() const { return m_bScrollTrack; }
    void SetScrollTrack(bool bTrack);
    int MousePointer() const { return m_lMousePointer; }
    void SetMousePointer(int lPointer);
    int MouseRow() const;
    int MouseCol() const;
    bool RowIsVisible(int lRow) const;
    bool ColIsVisible(int lCol) const;

    // Kept and handed back; the grid draws no merged cells.
    int MergeCells() const { return m_lMergeCells; }
    void SetMergeCells(int lCode) { m_lMergeCells = lCode; }
    bool MergeRow(int lRow) const;
    void SetMergeRow(int lRow, bool bMerge);
    bool MergeCol(int lCol) const;
    void SetMergeCol(int lCol, bool bMerge);

    // Sorts the selected rows (all movable rows when one row is selected) by
    // the selected columns, left to right; 0 and 9 leave the rows alone.
    int Sort() const { return m_lSort; }
    void SetSort(short nCode);
    int TextStyle() const { return m_lTextStyle; }
    void SetTextStyle(int lStyle);
    int TextStyleFixed() const { return m_lTextStyleFixed; }
    void SetTextStyleFixed(int lStyle);

    void SetFocus();
    int Left() const { return TwipsFromPixels(x()); }
    int Top() const { return TwipsFromPixels(y()); }

    // Drawing and layout shared with the header views.
    void PaintCell(QPainter* painter, const QRect& rect, int lRow, int lCol) const;
    int RowHeightPx(int lRow) const;
    int ColWidthPx(int lCol) const;
    int FixedHeightPx() const;
    int FixedWidthPx() const;
    QRect CellRectPx(int lRow, int lCol) const;
    QColor BackColorBkgQ() const { return m_backColorBkg; }
    void HandlePress(QMouseEvent* e, const QPoint& gridPos);
    void TrackMouse(const QPoint& gridPos);

signals:
    void KeyDown(short& KeyCode, short& Shift);
    void KeyPress(int& KeyAscii);
    void DblClick();
    void GotFocus();
    void LeaveCell();
    void MouseDown(short Button, short Shift, float X, float Y);

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void timerEvent(QTimerEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void changeEvent(QEvent* e) override;
    void updateGeometries() override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;

private:
    // Room left and right of a cell's text.
    static constexpr int kCellPaddingPx = 3;
    static constexpr int kDefaultColWidthPx = 64;

    struct CellColours {
        QColor back;
        QColor fore;
    };

    void CheckRow(int lRow) const;
    void CheckCol(int lCol) const;
    void MoveCurrent(int lRow, int lCol);
    bool Navigate(short nKeyCode, short nShift);
    void EnsureVisible(int lRow, int lCol);
    void DragSelectionTo(const QPoint& gridPos);
    void ApplyFixed(int lOldFixedRows, int lOldFixedCols);
    void ApplyRowSizes();
    void ApplyColSize(int lCol);
    void Relayout();
    void Repaint();
    void ClampCurrent();
    // What a cell shows, for a cell known to exist.
    CellColours ColoursAt(int lRow, int lCol, bool bSelected) const;
    QFont FontAt(int lRow, int lCol) const;
    int AlignmentAt(int lRow, int lCol) const;
    QFont CellFontAt(int lRow, int lCol) const;
    template <typename F> void EditCellFont(F&& change);
    template <typename F> void EditGridFont(F&& change);
    std::pair<int, int> HitTest(const QPoint& gridPos) const;
    int DefaultRowHeightPx() const;

    FlexGridModel* m_model;
    FlexHeaderView* m_hHeader;
    FlexHeaderView* m_vHeader;
    FlexCorner* m_corner;
    int m_lFixedRows = 0;
    int m_lFixedCols = 0;
    int m_lRow = 0;
    int m_lCol = 0;
    int m_lRowSel = 0;
    int m_lColSel = 0;
    QString m_sFormatString;
    QColor m_backColor;
    QColor m_backColorBkg;
    QColor m_backColorFixed;
    QColor m_backColorSel;
    QColor m_foreColor;
    QColor m_foreColorFixed;
    QColor m_foreColorSel;
    bool m_bScrollTrack = false;
    int m_lMousePointer = 0;
    QPoint m_mousePos{-1, -1};
    bool m_bDragging = false;
    QBasicTimer m_dragScroll;
    int m_lMergeCells = 0;
    int m_lSort = 0;
    int m_lTextStyle = 0;
    int m_lTextStyleFixed = 0;
};

} // namespace vor
