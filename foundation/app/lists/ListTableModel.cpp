/*
 * Overrides how chosen columns are presented: a stored 1 gives a ticked mark, and other values,
 * empty ones included, an unticked one.
 */
#include "foundation/app/lists/ListTableModel.h"
#include "foundation/text/FoundationNamespace.h"

namespace foundation {

QVariant ListTableModel::data(const QModelIndex &index, int role) const
{
    if (!m_checkColumns.contains(index.column()))
        return MemoryTableModel::data(index, role);
    if (role == Qt::CheckStateRole)
        return MemoryTableModel::data(index, Qt::EditRole).toInt() == 1 ? Qt::Checked : Qt::Unchecked;
    // Without this the 0 or 1 would be drawn beside the mark.
    if (role == Qt::DisplayRole)
        return QVariant();
    return MemoryTableModel::data(index, role);
}

} // namespace foundation
