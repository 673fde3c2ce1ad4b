#pragma once
// The catalogue list's rows as a table model: Name (with the file's
// picture), Type and the three parameters. The row key ("3_F", "D") is
// under KeyRole.

#include "DiskWindowLogic.h"

#include <QAbstractTableModel>

#include <vector>

namespace varnex {

class CatalogueModel : public QAbstractTableModel {
    Q_OBJECT
public:
    static constexpr int KeyRole = Qt::UserRole + 1;
    static constexpr int kColumnCount = 5;

    using QAbstractTableModel::QAbstractTableModel;

    void SetRows(std::vector<CatalogueRow> rows);
    const std::vector<CatalogueRow>& Rows() const { return m_rows; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

private:
    std::vector<CatalogueRow> m_rows;
};

} // namespace varnex
