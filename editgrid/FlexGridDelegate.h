#pragma once
// Draws the body cells of the flex grid the way the fixed cells are drawn,
// from the grid's own colours and selection rather than the item view's.

#include <QAbstractItemDelegate>

namespace vor {

class FlexGrid;

class FlexGridDelegate : public QAbstractItemDelegate {
    Q_OBJECT
public:
    explicit FlexGridDelegate(FlexGrid* grid);
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    FlexGrid* m_grid;
};

} // namespace vor
