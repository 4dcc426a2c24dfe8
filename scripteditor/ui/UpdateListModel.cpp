/*
 * Holds a copy of the update rows and serves them to a table view as display text. New contents
 * arrive only through setRows, which replaces the whole list inside a model reset, so references
 * from row() do not outlast the next call.
 */
#include "scripteditor/ui/UpdateListModel.h"
#include "scripteditor/data/FoundationNamespaces.h"

namespace rostavel {

void UpdateListModel::setRows(const QList<UpdateRow> &rows)
{
    // The reset makes attached views drop their current index and selection; a caller wanting to
    // keep the position must note it beforehand.
    beginResetModel();
    m_rows = rows;
    endResetModel();
}

int UpdateListModel::indexOf(qint64 id) const
{
    for (int i = 0; i < m_rows.size(); ++i)
        if (m_rows[i].id == id)
            return i;
    return -1;
}

int UpdateListModel::rowCount(const QModelIndex &parent) const
{
    // A valid parent is a cell, and cells in a flat table have no children.
    return parent.isValid() ? 0 : int(m_rows.size());
}

int UpdateListModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant UpdateListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
    const UpdateRow &r = m_rows[index.row()];
    if (role == Qt::TextAlignmentRole) {
        if (index.column() == SqlText)
            return QVariant::fromValue(Qt::AlignLeft | Qt::AlignTop); // drawn left to right
        return QVariant::fromValue(Qt::AlignLeading | Qt::AlignTop);
    }
    if (role != Qt::DisplayRole)
        return {};
    switch (index.column()) {
    case Id:
        return QString::number(r.id);
    case DBVer:
        return versionText(r.DBVer);
    case AppVer:
        return r.AppVer;
    case Date:
        return r.Date;
    case Comment:
        return r.Comment;
    case SqlText:
        return r.SqlText;
    default:
        return {};
    }
}

QVariant UpdateListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    switch (section) {
    case Id:
        return QStringLiteral("شماره");
    case DBVer:
        return QStringLiteral("ورژن پایگاه داده");
    case AppVer:
        return QStringLiteral("ورژن نرم افزار");
    case Date:
        return QStringLiteral("تاریخ ویرایش");
    case Comment:
        return QStringLiteral("توضیحات");
    case SqlText:
        return QStringLiteral("کد تغییر");
    default:
        return {};
    }
}

QString versionText(double value)
{
    // Fifteen significant digits keep large versions readable: 12345678 stays as it is, where the
    // default six would give 1.23457e+07.
    return QString::number(value, 'g', 15);
}

} // namespace rostavel
