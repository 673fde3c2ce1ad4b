/*
 * Hands the item view's painting and sizing of each body cell back to the grid: PaintCell draws
 * the cell, and ColWidthPx and RowHeightPx give its size hint.
 */
#include "FlexGridDelegate.h"

#include "FlexGrid.h"

namespace vor {

FlexGridDelegate::FlexGridDelegate(FlexGrid* grid) : QAbstractItemDelegate(grid), m_grid(grid) {}

void FlexGridDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                             const QModelIndex& index) const {
    m_grid->PaintCell(painter, option.rect, index.row(), index.column());
}

QSize FlexGridDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex& index) const {
    return {m_grid->ColWidthPx(index.column()), m_grid->RowHeightPx(index.row())};
}

} // namespace vor
