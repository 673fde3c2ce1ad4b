/*
 * Presents a vector of CatalogueRow as a flat five-column table. SetRows swaps the whole list
 * inside a model reset, so views drop their old indexes. data maps each role to fields of the row:
 * text per column, a picture or a warning in Name, dimming for hidden files, tooltips for damage
 * or hiding, and the DiskFiles index under FileIndexRole.
 */
#include "CatalogueModel.h"

#include "DiskIcons.h"
#include "FileDamage.h"
#include "QtText.h"

#include <QApplication>
#include <QPalette>
#include <QStyle>

namespace varnex {

void CatalogueModel::SetRows(std::vector<CatalogueRow> rows) {
    beginResetModel();
    m_rows = std::move(rows);
    endResetModel();
}

// Reads the role through the index's own model, so an index from a proxy works too. The blank-disk
// row has no value there and yields nullopt.
std::optional<int> CatalogueModel::FileIndexAt(const QModelIndex& index) {
    const QVariant value = index.data(FileIndexRole);
    if (!value.isValid()) return std::nullopt;
    return value.toInt();
}

// The table is flat: any valid parent, meaning a cell, has no rows beneath it.
int CatalogueModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

int CatalogueModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : kColumnCount;
}

QVariant CatalogueModel::data(const QModelIndex& index, int role) const {
    // An invalid index or a row past the end gets an empty value for every role.
    if (!index.isValid() || index.row() >= static_cast<int>(m_rows.size())) return {};
    const CatalogueRow& row = m_rows[static_cast<std::size_t>(index.row())];
    switch (role) {
    case Qt::DisplayRole:
        switch (index.column()) {
        case 0:
            return ToQString(row.sName);
        case 1:
            return ToQString(row.sType);
        case 2:
            return ToQString(row.sParam1);
        case 3:
            return ToQString(row.sParam2);
        case 4:
            return ToQString(row.sParam3);
        default:
            return {};
        }
    case Qt::DecorationRole:
        // A file with sectors not read whole wears a warning where its
        // kind's icon would be, so damage stays visible after the load's
        // message has gone.
        if (index.column() == 0 && !row.sDamage.empty())
            return QApplication::style()->standardIcon(QStyle::SP_MessageBoxWarning);
        if (index.column() == 0) {
            // One icon object per picture for the whole list.
            static const QIcon icons[kDiskIconCount] = {
                CatalogueIcon(1), CatalogueIcon(2), CatalogueIcon(3), CatalogueIcon(4),
                CatalogueIcon(5), CatalogueIcon(6), CatalogueIcon(7)};
            // An icon number outside 1 to kDiskIconCount, such as 0, falls back to the last
            // picture.
            const int i =
                row.lIcon >= 1 && row.lIcon <= kDiskIconCount ? row.lIcon : kDiskIconCount;
            return icons[i - 1];
        }
        return {};
    case Qt::ForegroundRole:
        // Hidden files are dimmed as a file manager dims hidden files.
        if (row.bHidden) return QPalette().brush(QPalette::Disabled, QPalette::Text);
        return {};
    case Qt::ToolTipRole:
        // Damage is shown on every column and takes precedence over the hidden-file tooltip, which
        // only Name shows.
        if (!row.sDamage.empty()) return ToQString(row.sDamage + " (" + kDiskMapPointer + ")");
        if (row.bHidden && index.column() == 0)
            return QStringLiteral("Hidden from the Spectrum's CAT: its name begins with CHR$ 0");
        return {};
    case FileIndexRole:
        return row.lFileIndex ? QVariant(*row.lFileIndex) : QVariant();
    default:
        return {};
    }
}

QVariant CatalogueModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
    static const char* const kTitles[kColumnCount] = {"Name", "Type", "Parameter 1", "Parameter 2",
                                                      "Parameter 3"};
    // Sections outside the five columns, and any vertical or non-display header, get no title.
    return section >= 0 && section < kColumnCount ? QString(kTitles[section]) : QVariant();
}

} // namespace varnex
