#pragma once
// The BASIC window's table of saved variables: Name, Type and Contents, one
// row per variable as BasicWindowLogic::ShowVariables gives them, the
// program's 8-bit text shown as Unicode.

#include "BasicWindowLogic.h"

#include <QAbstractTableModel>

#include <vector>

namespace varnex {

class VariablesModel : public QAbstractTableModel {
    Q_OBJECT
public:
    static constexpr int kColumnCount = 3;

    using QAbstractTableModel::QAbstractTableModel;

    void SetRows(std::vector<VariableRow> rows);
    const std::vector<VariableRow>& Rows() const { return m_rows; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

private:
    std::vector<VariableRow> m_rows;
};

} // namespace varnex
