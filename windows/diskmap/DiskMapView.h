#pragma once
// The disk map itself, painted: for each side a grid of cylinders across
// and sectors down, each cell in the colour of its shade, the cells of one
// file outlined, the cell under the mouse explained in its tooltip. A click
// on a cell asks for its file to be outlined.

#include "DiskMapContents.h"

#include <QWidget>

#include <optional>

namespace varnex {

class DiskMapView : public QWidget {
    Q_OBJECT
public:
    static constexpr int kCellPitch = 13; // a 12-pixel cell and a 1-pixel gap
    static constexpr int kCellSize = 12;

    // `contents` must outlive the view (the window owns both).
    explicit DiskMapView(const DiskMapContents& contents, QWidget* parent = nullptr);

    // Outlines the cells of file lFileIndex (1 and up; 0 outlines none).
    void SetOutlinedFile(std::size_t lFileIndex);
    std::size_t OutlinedFile() const { return m_lOutlined; }

    // Where cell lCell is drawn (its coloured square), and the cell at a
    // point of the widget.
    QRect CellRect(std::size_t lCell) const;
    std::optional<std::size_t> CellAtPoint(const QPoint& point) const;
    // The tooltip of the cell at a point; empty off the grid.
    QString ToolTipAt(const QPoint& point) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

signals:
    void CellClicked(std::size_t lCell);

protected:
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    QPoint GridOrigin(int lHead) const;
    int SideHeight() const;

    const DiskMapContents& m_contents;
    std::vector<bool> m_outlined; // one a cell
    std::size_t m_lOutlined = 0;
    int m_lLabelWidth = 0;
    int m_lLabelHeight = 0;
};

} // namespace varnex
