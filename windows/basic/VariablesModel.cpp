/*
 * A flat three-column table model over the rows given to SetRows; it shows each row's name, type
 * and contents as Unicode text.
 */
#include "VariablesModel.h"

#include "QtText.h"

namespace varnex {

void VariablesModel::SetRows(std::vector<VariableRow> rows) {
    // The reset signals around the swap tell attached views to drop every row and read them again.
    beginResetModel();
    m_rows = std::move(rows);
    endResetModel();
}

int VariablesModel::rowCount(const QModelIndex& parent) const {
    // A valid parent has no children, which keeps the table flat.
    return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

int VariablesModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : kColumnCount;
}

QVariant VariablesModel::data(const QModelIndex& index, int role) const {
    // Only display text is given; other roles and indexes out of range give an empty value.
    if (role != Qt::DisplayRole || !index.isValid() || index.parent().isValid() ||
        index.row() >= rowCount() || index.column() >= kColumnCount)
        return {};
    const VariableRow& row = m_rows[static_cast<std::size_t>(index.row())];
    switch (index.column()) {
    case 0:
        return ToQString(row.sName);
    case 1:
        return ToQString(row.sType);
    // Column 2 is reached through default, since the range check above leaves no other column.
    default:
        return ToQString(row.sContents);
    }
}

QVariant VariablesModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
    static const char* const kTitles[kColumnCount] = {"Name", "Type", "Contents"};
    return section >= 0 && section < kColumnCount ? QString::fromLatin1(kTitles[section])
                                                  : QVariant();
}

} // namespace varnex
