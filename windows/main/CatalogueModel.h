#pragma once
// The catalogue list's rows as a table model: Name (with the file's
// picture), Type and the three parameters. The file's element of DiskFiles
// is an int under FileIndexRole; the blank-disk row has none there.

#include "DiskWindowLogic.h"

#include <QAbstractTableModel>

#include <optional>
#include <vector>

namespace varnex {

class CatalogueModel : public QAbstractTableModel {
    Q_OBJECT
public:
    static constexpr int FileIndexRole = Qt::UserRole + 1;
    static constexpr int kColumnCount = 5;

    using QAbstractTableModel::QAbstractTableModel;

    void SetRows(std::vector<CatalogueRow> rows);
    const std::vector<CatalogueRow>& Rows() const { return m_rows; }

    // The DiskFiles element of the row of index, in this model or a proxy over it.
    static std::optional<int> FileIndexAt(const QModelIndex& index);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

private:
    std::vector<CatalogueRow> m_rows;
};

} // namespace varnex
