#pragma once
// A list held in memory whose 0/1 columns are shown as check marks.

#include "foundation/text/FoundationNamespace.h"
#include "platform/grid/MemoryTableModel.h"

#include <QSet>

namespace foundation {

class ListTableModel : public MemoryTableModel
{
public:
    using MemoryTableModel::MemoryTableModel;
    void setCheckColumns(const QSet<int> &columns) { m_checkColumns = columns; }
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

private:
    QSet<int> m_checkColumns;
};

} // namespace foundation
