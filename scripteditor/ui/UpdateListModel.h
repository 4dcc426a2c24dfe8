#pragma once
// The list page's rows: id, DBVer, AppVer, Date, Comment and the script, newest first.

#include "scripteditor/data/FoundationNamespaces.h"
#include "scripteditor/data/UpdateRow.h"

#include <QAbstractTableModel>
#include <QList>

namespace rostavel {

class UpdateListModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    enum Column { Id, DBVer, AppVer, Date, Comment, SqlText, ColumnCount };

    using QAbstractTableModel::QAbstractTableModel;

    void setRows(const QList<UpdateRow> &rows);
    const UpdateRow &row(int index) const { return m_rows.at(index); }
    // Index of the row with the key, -1 when absent.
    int indexOf(qint64 id) const;

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    QList<UpdateRow> m_rows;
};

// DBVer as the user types it: "5", or "2.5" for a fraction left by hand.
QString versionText(double value);

} // namespace rostavel
