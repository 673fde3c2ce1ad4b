#pragma once
// The fixed rows (horizontal) or fixed columns (vertical) of the flex grid.
// Each section stands for one scrolling column or row and draws the fixed
// cells stacked in it, so the fixed area scrolls with the body in one
// direction only. FlexCorner draws the cells that are fixed both ways.

#include <QHeaderView>
#include <QWidget>

namespace vor {

class FlexGrid;

class FlexHeaderView : public QHeaderView {
    Q_OBJECT
public:
    FlexHeaderView(Qt::Orientation orientation, FlexGrid* grid);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* e) override;
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;

private:
    FlexGrid* m_grid;
};

class FlexCorner : public QWidget {
    Q_OBJECT
public:
    explicit FlexCorner(FlexGrid* grid);

protected:
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;

private:
    FlexGrid* m_grid;
};

} // namespace vor
